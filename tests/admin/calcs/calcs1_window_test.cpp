#include "calcs1_window.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "core_test_db.h"
#include "next_free_id.h"

namespace kestran {
namespace {

template <typename W>
W* child(QWidget& window, const char* name) {
    W* widget = window.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

void click(QWidget& window, const char* name) { child<QPushButton>(window, name)->click(); }

void click_node(QWidget& window, const QString& text) {
    auto* tree = child<QTreeWidget>(window, "TreeView1");
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == text) {
            emit tree->itemClicked(*it, 0);
            return;
        }
    ADD_FAILURE() << "no node " << text.toStdString();
}

void choose_calculation(QWidget& window, const QString& text) {
    auto* list = child<QListWidget>(window, "List1");
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found[0]);
}

// Adds a row, opens the picker on it in a mode and picks an entry (or types a value).
void add_token(QWidget& window, const char* option, const QString& entry) {
    click(window, "Command3");
    child<QRadioButton>(window, option)->click();
    auto* grid = child<QTableView>(window, "MSFlexGrid1");
    emit grid->doubleClicked(grid->currentIndex());
    ASSERT_TRUE(child<QWidget>(window, "Frame4")->isVisible());
    if (QLatin1String(option) == QLatin1String("Option4")) {
        auto* box = child<QLineEdit>(window, "Text5");
        box->setText(entry);
        emit box->textEdited(entry);
        emit box->returnPressed();
    } else {
        auto* list = child<QListWidget>(window, "List5");
        const QList<QListWidgetItem*> found = list->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << entry.toStdString();
        emit list->itemClicked(found[0]);
    }
    EXPECT_FALSE(child<QWidget>(window, "Frame4")->isVisible());
}

QStringList grid_texts(QWidget& window) {
    QAbstractItemModel* model = child<QTableView>(window, "MSFlexGrid1")->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString() + QLatin1Char('|') +
                     model->index(row, 1).data().toString() + QLatin1Char('|') +
                     model->index(row, 2).data().toString();
    return texts;
}

TEST(Calcs1Window, ACalculationComposedWithThePickerReopensWithTheSameTokens) {
    test::TempCoreDatabase db;
    ProgramState state = test::state_on(db);
    ScriptedDialogService dialogs;
    Calcs1Windows windows;
    windows.units_add = [&state](const NewCalculationRequest& request) {
        Database core = Database::open(state.core_db_path);
        core.execute(QStringLiteral("INSERT INTO [Calculations] ([Calc ID], [Component ID], "
                                    "[Mod Class], [Type], [Description]) VALUES (?, ?, ?, 1, ?)"),
                     {next_calculation_id(state), request.component_id.toLongLong(),
                      request.class_id.toLongLong(), QStringLiteral("Milk methane")});
    };
    QStringList composed;
    {
        Calcs1Window window(state, dialogs, windows);
        window.show();
        click(window, "Command13");
        click_node(window, QStringLiteral("Dairy cows"));
        EXPECT_TRUE(child<QPushButton>(window, "Command4")->isEnabled());
        click(window, "Command4");
        choose_calculation(window, QStringLiteral("Milk methane"));
        EXPECT_TRUE(grid_texts(window).isEmpty());
        add_token(window, "Option1", QStringLiteral("Milk produced"));
        add_token(window, "Option2", QStringLiteral("*"));
        add_token(window, "Option3", QStringLiteral("CH4"));
        add_token(window, "Option2", QStringLiteral("/"));
        add_token(window, "Option4", QStringLiteral("2"));
        composed = grid_texts(window);
        EXPECT_EQ(composed,
                  QStringList({"Milk produced|2|1", "*|1|2", "CH4|2|3", "/|4|2", "2|0|4"}));
        // A new calculation shows "CO2"; a methane equation is saved as CH4, with its Calc Type.
        auto* calc_type = child<QComboBox>(window, "Combo2");
        EXPECT_EQ(calc_type->currentText(), "CO2");
        calc_type->setCurrentIndex(calc_type->findText(QStringLiteral("CH4")));
        Q_EMIT calc_type->activated(calc_type->currentIndex());
        click(window, "Command2");
        window.accept();
    }
    Calcs1Window reopened(state, dialogs, windows);
    reopened.show();
    click(reopened, "Command13");
    click_node(reopened, QStringLiteral("Dairy cows"));
    choose_calculation(reopened, QStringLiteral("Milk methane"));
    EXPECT_EQ(grid_texts(reopened), composed);
    EXPECT_TRUE(dialogs.asked().empty());
    Database core = Database::open(state.core_db_path);
    Recordset rs = core.OpenRecordset(
        Select(QStringLiteral("Calculations"))
            .where(Condition::eq(QStringLiteral("Description"), QStringLiteral("Milk methane"))));
    EXPECT_EQ(rs.text(QStringLiteral("Equation")), "~2~*CH4/2");
    EXPECT_EQ(rs.whole(QStringLiteral("Calc Type")), 3);
}

// Enter in the search box searches once: the message that nothing matched is closed by its own
// Enter and does not come back, as it did when the dialog's default button took the search
// box's Enter after it.
TEST(Calcs1Window, EnterInTheSearchBoxSearchesOnce) {
    test::TempCoreDatabase db;
    ProgramState state = test::state_on(db);
    ScriptedDialogService dialogs;
    Calcs1Window window(state, dialogs, {});
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* search = child<QPushButton>(window, "Command13");
    // The search button clicked once before, as a user who searched with it has.
    QTest::mouseClick(search, Qt::LeftButton);
    auto* box = child<QLineEdit>(window, "Text3");
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(box, QStringLiteral("zzz"));
    const std::size_t before = dialogs.asked().size();
    dialogs.answer_msgbox(msgbox::OK);
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.asked().size(), before + 1);
    EXPECT_EQ(dialogs.asked().back().prompt,
              QStringLiteral("No 1st level component has \"zzz\" in its name."));
}

TEST(Calcs1Window, ARightClickOnTheGridPopsUpTheModeMenu) {
    test::TempCoreDatabase db;
    ProgramState state = test::state_on(db);
    ScriptedDialogService dialogs;
    Calcs1Window window(state, dialogs, {});
    window.show();
    auto* grid = child<QTableView>(window, "MSFlexGrid1");
    EXPECT_EQ(grid->contextMenuPolicy(), Qt::CustomContextMenu);
    auto* menu = window.findChild<QMenu*>(QStringLiteral("mnuMode"));
    ASSERT_NE(menu, nullptr);
    emit grid->customContextMenuRequested(QPoint(10, 10));
    EXPECT_TRUE(menu->isVisible());
    menu->close();
    EXPECT_EQ(menu->actions().size(), 4);
}

TEST(Calcs1Window, ALayoutSmallerThanTheDesignShrinksNothingBelowNothing) {
    test::TempCoreDatabase db;
    ProgramState state = test::state_on(db);
    ScriptedDialogService dialogs;
    Calcs1Window window(state, dialogs, {});
    window.show();
    auto* grid = child<QTableView>(window, "MSFlexGrid1");
    auto* tree = child<QTreeWidget>(window, "TreeView1");
    const int designed_grid = grid->height();
    window.resize(window.width() + 200, window.height() + 100);
    QCoreApplication::processEvents();
    window.Sizecontrols();
    EXPECT_EQ(grid->height(), designed_grid + 100);
    window.resize(60, 60);
    QCoreApplication::processEvents();
    window.Sizecontrols();
    EXPECT_GE(grid->height(), 0);
    EXPECT_GE(grid->width(), 0);
    EXPECT_GE(tree->height(), 0);
}

}  // namespace
}  // namespace kestran
