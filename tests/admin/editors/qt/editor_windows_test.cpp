#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>

#include "case_blind_windows.h"
#include "comp_add_dialog.h"
#include "comp_man_dialog.h"
#include "editors_test_fixture.h"
#include "enter_in_boxes.h"
#include "link_tree_dialog.h"
#include "typology_dialog.h"
#include "units_dialog.h"

namespace kestran::test {
namespace {

template <typename W>
W* control(QWidget& form, const char* name) {
    auto* found = form.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

class EditorWindowsTest : public EditorsTest {};

TEST_F(EditorWindowsTest, CompManSavesWhatTheUserTyped) {
    CompManDialog window(state, dialogs, {});
    window.show();
    auto* list = control<QListWidget>(window, "List1");
    EXPECT_EQ(list->count(), 9);
    EXPECT_FALSE(control<QPushButton>(window, "Command1")->isEnabled());
    EXPECT_FALSE(control<QGroupBox>(window, "Frame1")->isVisible());
    list->setCurrentRow(2);  // Dairy herd
    EXPECT_EQ(control<QLineEdit>(window, "Text2")->text(), QStringLiteral("Dairy herd"));
    control<QLineEdit>(window, "Text2")->setText(QStringLiteral("Dairy herd (milking)"));
    auto* links = control<QListWidget>(window, "List3");
    links->item(0)->setCheckState(Qt::Checked);  // Dairy cows
    QTest::mouseClick(control<QPushButton>(window, "Command2"), Qt::LeftButton);
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Dairy herd (milking)"));
    EXPECT_EQ(rows(QStringLiteral("Component Links"),
                   {QStringLiteral("Component ID1"), QStringLiteral("Component ID2")}),
              (std::vector<QString>{QStringLiteral("1|5"), QStringLiteral("8|9")}));
    QTest::mouseClick(control<QPushButton>(window, "Command3"), Qt::LeftButton);
    EXPECT_TRUE(control<QGroupBox>(window, "Frame1")->isVisible());
}

TEST_F(EditorWindowsTest, CompAddAddsOnEnterAndCloses) {
    CompAddDialog dialog(state, dialogs);
    dialog.show();
    QTest::keyClicks(control<QLineEdit>(dialog, "Text1"), QStringLiteral("Orchard"));
    QTest::keyClick(control<QLineEdit>(dialog, "Text1"), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(count(QStringLiteral("Components")), 10);
}

// The names of `case_blind_names` as second-level components 21..24 of category 1.
const QString kCaseBlindComponents =
    QStringLiteral("INSERT INTO [Components] VALUES (%1, '%2', 1, 2, 0);");

// Administration > Data Components: the search box and the component list.
TEST(CaseBlindEditorWindows, TheComponentSearchIgnoresTheCaseOfEveryLetter) {
    CaseBlindCore core{QStringLiteral("core_fixture.sql"), kCaseBlindComponents};
    CompManDialog window(core.state, core.dialogs, {});
    window.show();
    expect_case_blind_filter(
        [&](const QString& typed) { type_into(*control<QLineEdit>(window, "Text1"), typed); },
        [&] { return rows_of(*control<QListWidget>(window, "List1")); });
}

// The add-component dialog refuses a name held in other letters' case.
TEST(CaseBlindEditorWindows, AddingAComponentRefusesANameHeldInOtherLettersCase) {
    expect_case_blind_name_check([] {
        auto core = std::make_shared<CaseBlindCore>(QStringLiteral("core_fixture.sql"),
                                                    kCaseBlindComponents);
        return [core](const QString& typed) {
            CompAddDialog dialog(core->state, core->dialogs);
            dialog.show();
            for (int i = 0; i < 3; ++i) core->dialogs.answer_msgbox(msgbox::OK);
            type_into(*control<QLineEdit>(dialog, "Text1"), typed);
            return told(core->dialogs, "already exists");
        };
    });
}

TEST_F(EditorWindowsTest, CompStructureShowsTheTreeAndSavesTheAutoCheck) {
    CompStructure editor(state, dialogs);
    LinkTreeDialog window(editor, &editor, QStringLiteral("Component Structure"));
    window.show();
    auto* tree = control<QTreeWidget>(window, "TreeView1");
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Arable land"));
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 3);
    QTreeWidgetItem* cows = tree->topLevelItem(1)->child(0);
    tree->expandItem(tree->topLevelItem(1));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(cows).center());
    EXPECT_EQ(editor.TreeView1.SelectedItem(), 6);
    control<QCheckBox>(window, "Check1")->setChecked(true);
    QTest::mouseClick(control<QPushButton>(window, "Command4"), Qt::LeftButton);
    EXPECT_EQ(
        rows(QStringLiteral("Component Structure"),
             {QStringLiteral("Parent ID"), QStringLiteral("Child ID"), QStringLiteral("Autocheck")})
            .front(),
        QStringLiteral("1|5|1"));
}

TEST_F(EditorWindowsTest, EntMapHidesItsCheckButton) {
    EntMap editor(state, dialogs);
    LinkTreeDialog window(editor, nullptr, QStringLiteral("Enterprise Component Structure"));
    window.show();
    EXPECT_FALSE(control<QPushButton>(window, "Command4")->isVisible());
    EXPECT_EQ(window.findChild<QCheckBox*>(QStringLiteral("Check1")), nullptr);
    EXPECT_EQ(control<QTreeWidget>(window, "TreeView1")->topLevelItemCount(), 3);
}

TEST_F(EditorWindowsTest, UnitsOffersSaveAndDeleteOnlyWithAUnit) {
    {
        UnitsDialog window(state, dialogs, {});
        window.show();
        EXPECT_EQ(control<QLineEdit>(window, "Text1")->text(), QStringLiteral("Head of livestock"));
        EXPECT_TRUE(control<QPushButton>(window, "Command2")->isEnabled());
        EXPECT_FALSE(control<QPushButton>(window, "Command1")->isEnabled());
        control<QLineEdit>(window, "Text2")->setText(QStringLiteral("hd"));
        QTest::mouseClick(control<QPushButton>(window, "Command2"), Qt::LeftButton);
        EXPECT_EQ(rows(QStringLiteral("Units"), {QStringLiteral("Unit_short")}).front(),
                  QStringLiteral("ha"));
        EXPECT_EQ(control<QLineEdit>(window, "Text2")->text(), QStringLiteral("hd"));
    }
    db.exec(QStringLiteral("DELETE FROM [Units]"));
    UnitsDialog window(state, dialogs, {});
    window.show();
    EXPECT_FALSE(control<QPushButton>(window, "Command2")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(window, "Command4")->isEnabled());
}

TEST_F(EditorWindowsTest, TypologyAddsFromTheBoxesAndTheLevelChoice) {
    TypologyDialog window(state, dialogs);
    window.show();
    control<QLineEdit>(window, "Text1")->setText(QStringLiteral("Orchards"));
    control<QLineEdit>(window, "Text2")->setText(QStringLiteral("7"));
    control<QComboBox>(window, "Combo1")->setCurrentIndex(4);
    QTest::mouseClick(control<QPushButton>(window, "Command1"), Qt::LeftButton);
    auto* list = control<QListWidget>(window, "List1");
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->item(3)->text(), QStringLiteral("Enterprise (EID): Orchards"));
}

// Enter in each box of the editors does only what its form gives the key there: the components
// editor's search box searches and the add-component dialog's name box adds (both above); in
// every other box it runs no button and drops nothing typed, and so stores nothing.
TEST_F(EditorWindowsTest, EnterInAnyOtherBoxRunsNothing) {
    {
        UnitsDialog window(state, dialogs, {});
        window.show();
        expect_enter_does_nothing(window, {"Text1", "Text2", "List1"});
        const std::vector<QString> units =
            rows(QStringLiteral("Units"), {QStringLiteral("Unit_text")});
        EXPECT_NE(std::find(units.begin(), units.end(), QStringLiteral("Head of livestock")),
                  units.end());
    }
    {
        TypologyDialog window(state, dialogs);
        window.show();
        const int types = count(QStringLiteral("Typology"));
        expect_enter_does_nothing(window, {"Text1", "Text2", "Combo1", "List1"});
        EXPECT_EQ(count(QStringLiteral("Typology")), types);
    }
    {
        CompManDialog window(state, dialogs, {});
        window.show();
        control<QListWidget>(window, "List1")->setCurrentRow(2);                      // Dairy herd
        QTest::mouseClick(control<QPushButton>(window, "Command3"), Qt::LeftButton);  // New crop
        expect_enter_does_nothing(window, {"Text2", "Combo1", "Combo2", "Option1", "Option2",
                                           "List1", "List2", "List3", "Text3", "Text4"});
        EXPECT_EQ(control<QLineEdit>(window, "Text2")->text(), QStringLiteral("Dairy herd12"));
        const std::vector<QString> names =
            rows(QStringLiteral("Components"), {QStringLiteral("Component Name")});
        EXPECT_EQ(names.size(), 9u);
        EXPECT_NE(std::find(names.begin(), names.end(), QStringLiteral("Dairy herd")), names.end());
    }
    {
        CompAddDialog dialog(state, dialogs);
        dialog.show();
        QTest::keyClicks(control<QLineEdit>(dialog, "Text1"), QStringLiteral("Orchard"));
        expect_enter_does_nothing(dialog, {"Option1", "Option2", "Combo1", "Combo2"});
        EXPECT_EQ(control<QLineEdit>(dialog, "Text1")->text(), QStringLiteral("Orchard"));
        EXPECT_EQ(count(QStringLiteral("Components")), 9);
    }
    {
        CompStructure editor(state, dialogs);
        LinkTreeDialog window(editor, &editor, QStringLiteral("Component Structure"));
        window.show();
        const int links = count(QStringLiteral("Component Structure"));
        expect_enter_does_nothing(window, {"TreeView1", "List1", "Check1"});
        EXPECT_EQ(count(QStringLiteral("Component Structure")), links);
    }
}

}  // namespace
}  // namespace kestran::test
