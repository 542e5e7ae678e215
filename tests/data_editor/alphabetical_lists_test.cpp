// Data Input's, the data item window's and the case study window's sorted lists in the one
// alphabetical order, under every locale, with names whose first letters carry accents and
// strokes.

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "alphabetical_names.h"
#include "case1_window.h"
#include "case_blind_windows.h"
#include "data3_window.h"
#include "data_items_window.h"
#include "settings_store.h"

namespace kestran {
namespace {

// The names as first-level components 21..25 and second-level ones 31..35, modifiers 121..125
// (125 "Alpha" with the names as its classes 221..225), crops, units, data items 521..525,
// enterprises, case studies of "NZ" and mitigation options of case study 1.
struct AlphabeticalEditorCore : test::CaseBlindCore {
    AlphabeticalEditorCore()
        : CaseBlindCore(
              QStringLiteral("data_editor_fixture.sql"),
              QStringLiteral(
                  "INSERT INTO [Components] VALUES (%1, '%2', 1, 1, 0), (%1 + 10, '%2', 1, 2, 0);"
                  "INSERT INTO [Modifiers] VALUES (%1 + 100, '%2', 2, 1);"
                  "INSERT INTO [Modifier Classes] VALUES (%1 + 200, '%2', 125, 2, '', '');"
                  "INSERT INTO [Crop List] VALUES (%1, '%2');"
                  "INSERT INTO [Units] VALUES (%1, '%2', '%2');"
                  "INSERT INTO [Data Items] ([Data ID], [Description]) VALUES (%1 + 500, '%2');"
                  "INSERT INTO [Typology] VALUES (%1, 'Enterprise (EID)', '%2', %1 + 100);"
                  "INSERT INTO [Case Studies] ([CS ID], [CS Name], [Country]) "
                  "VALUES (%1, '%2', 'NZ');"
                  "INSERT INTO [Case Studies Mitigation] ([MO ID], [CS ID], [MO Name], "
                  "[Description]) VALUES (%1 + 100, 1, '%2', '%2');"),
              test::alphabetical_names_as_stored()) {}
};

// A choice in a drop-down list, as the user makes it.
void choose(QComboBox& box, const QString& text) {
    box.setCurrentIndex(box.findText(text));
    emit box.activated(box.currentIndex());
}

// Data Input: the components of the tree, the modifier box, and a Unit cell's list, opened as
// the user opens it on "Alpha herd"'s first row (a click on the cell, "t" typed).
TEST(AlphabeticalDataEditorLists, DataInput) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    test::expect_alphabetical_lists([] {
        AlphabeticalEditorCore core;
        Data3Memory memory;
        SettingsStore settings;
        Data3Window window(core.state, memory, settings, core.dialogs);
        window.show();
        auto& tree = test::child_named<QTreeWidget>(window, "TreeView1");
        const QList<QTreeWidgetItem*> herd =
            tree.findItems(QStringLiteral("Alpha herd"), Qt::MatchExactly);
        EXPECT_EQ(herd.size(), 1);
        if (!herd.isEmpty())
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                              tree.visualItemRect(herd.front()).center());
        auto& grid = test::child_named<QTableView>(window, "MSFlexGrid1");
        const QModelIndex unit = grid.model()->index(0, 5);
        grid.setCurrentIndex(unit);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(unit).center());
        QTest::keyClick(&grid, Qt::Key_T);
        return test::ShownLists{
            {"components", test::roots_of(tree)},
            {"modifiers", test::entries_of(test::child_named<QComboBox>(window, "Combo2"))},
            {"units", test::rows_of(test::child_named<QListWidget>(window, "List5"))}};
    });
}

// The data item window: the items, the modifiers and the classes of the one chosen, the
// enterprises, the components and the crops.
TEST(AlphabeticalDataEditorLists, DataItems) {
    test::expect_alphabetical_lists([] {
        AlphabeticalEditorCore core;
        DataItemsWindow window(core.state, core.dialogs, CreateByName{});
        window.show();
        auto& modifiers = test::child_named<QComboBox>(window, "Combo1");
        choose(modifiers, QStringLiteral("Alpha"));
        return test::ShownLists{
            {"data items", test::rows_of(test::child_named<QListWidget>(window, "List1"))},
            {"modifiers", test::entries_of(modifiers)},
            {"classes", test::entries_of(test::child_named<QComboBox>(window, "Combo2"))},
            {"enterprises", test::entries_of(test::child_named<QComboBox>(window, "Combo3"))},
            {"components", test::rows_of(test::child_named<QListWidget>(window, "List2"))},
            {"crops", test::rows_of(test::child_named<QListWidget>(window, "List3"))}};
    });
}

// The case study window: the case studies, every mitigation option ("Show All MOs"), and the
// picker's "Selected" list of options given in another order.
TEST(AlphabeticalDataEditorLists, CaseStudies) {
    test::expect_alphabetical_lists([] {
        AlphabeticalEditorCore core;
        Case1Window window(core.state, core.dialogs, CreateByName{});
        window.show();
        QTest::mouseClick(&test::child_named<QCheckBox>(window, "Check1"), Qt::LeftButton);
        test::ShownLists shown{
            {"case studies", test::rows_of(test::child_named<QListWidget>(window, "List1"))},
            {"mitigation options", test::rows_of(test::child_named<QListWidget>(window, "List2"))}};
        core.state.id_list_buffer = QStringLiteral("121, 122, 123, 124, 125");
        window.start_picker();
        shown.emplace_back("selected options",
                           test::rows_of(test::child_named<QListWidget>(window, "List3")));
        return shown;
    });
}

}  // namespace
}  // namespace kestran
