// The search window's sorted lists (components, variable modifiers, bookmarks and the class menu)
// in the one alphabetical order, under every locale, with letters that carry accents and strokes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "alphabetical_names.h"
#include "bookmark_store.h"
#include "case_blind_windows.h"
#include "reference_editor_dialog.h"
#include "report_test_pages.h"
#include "search_window_dialog.h"
#include "user_database_files.h"

namespace kestran {
namespace {

// The search fixture with the names as second-level components 21..25, variable modifiers
// 21..25 and classes 121..125 of modifier 1 "Feed", which component 10 has.
struct AlphabeticalSearchCore : test::CaseBlindCore {
    AlphabeticalSearchCore()
        : CaseBlindCore(QStringLiteral("database_search_fixture.sql"),
                        QStringLiteral("INSERT INTO [Components] VALUES (%1, '%2', 1, 2, 0);"
                                       "INSERT INTO [Modifiers] VALUES (%1, '%2', 2, 2);"
                                       "INSERT INTO [Modifier Classes] VALUES "
                                       "(%1 + 100, '%2', 1, 2, '0', '0');"),
                        test::alphabetical_names_as_stored()) {}
};

struct SearchWindowOnAlphabeticalNames : ::testing::Test {
    AlphabeticalSearchCore core;
    SettingsStore settings;
    std::vector<QStringList> menus;
    int files = 0;

    std::unique_ptr<SearchWindowDialog> open_window() {
        SearchWindowDialog::Setup setup;
        setup.state = &core.state;
        setup.dialogs = &core.dialogs;
        setup.settings = &settings;
        setup.folder = QFileInfo(core.db.path()).path();
        setup.stamp = test::fixed_stamp();
        setup.chooser = [this](const QStringList& classes) {
            menus.push_back(classes);
            return -1;
        };
        setup.open_web = [](const QString&) {};
        auto window = std::make_unique<SearchWindowDialog>(std::move(setup));
        window->load();
        window->show();
        return window;
    }
    // A new bookmark file holding bookmarks of `names`, in that order, as the open one.
    void bookmark_file(const QStringList& names) {
        core.state.current_bookmark_path =
            core.db.file_path(QStringLiteral("marks %1.kbf").arg(++files));
        create_bookmark_db(core.state.current_bookmark_path);
        for (const QString& name : names)
            ASSERT_EQ(store_bookmark(core.state.current_bookmark_path, name, {{10, 0, 0}}),
                      BookmarkStore::Stored);
    }
};

// Component 10 "Cows <b> & 'calves'" chosen in the component list, whose first parameter row is
// the modifier "Feed".
void select_cows(QListWidget& components) {
    for (int i = 0; i < components.count(); ++i)
        if (components.item(i)->text().startsWith(QLatin1String("Cows")))
            components.setCurrentRow(i);
}

// "Bookmark data currently displayed", named `name` in the dialog it opens.
void bookmark_shown_data(QWidget& window, const QString& name) {
    QTimer::singleShot(0, [name] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        test::type_into(test::child_named<QLineEdit>(*dialog, "Text1"), name, false);
        test::child_named<QPushButton>(*dialog, "Command1").click();
    });
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->text() == QLatin1String("Bookmark data currently displayed")) button->click();
}

// Database tab: the component list, and the variable modifiers shown by "Refine list with
// variable modifiers"; the class menu of the parameter row of modifier "Feed".
TEST_F(SearchWindowOnAlphabeticalNames, TheDatabaseTabsListsAndTheClassMenuAreAlphabetical) {
    test::expect_alphabetical_lists([&] {
        menus.clear();
        auto window = open_window();
        for (QCheckBox* box : window->findChildren<QCheckBox*>())
            if (box->text() == QLatin1String("Refine list with variable modifiers")) box->click();
        auto& components = test::child_named<QListWidget>(*window, "List1");
        select_cows(components);
        window->logic().accept_navigation(QStringLiteral("1.xxx"));
        EXPECT_EQ(menus.size(), 1u);
        return test::ShownLists{
            {"components", test::rows_of(components)},
            {"variable modifiers", test::rows_of(test::child_named<QListWidget>(*window, "List4"))},
            {"class menu", menus.empty() ? QStringList() : menus.front()}};
    });
}

// Bookmarks tab: the list, and after each new bookmark the first bookmark in that order is the
// one selected: "ähnlich" once it is added, and still when "Alpha" is added after it.
TEST_F(SearchWindowOnAlphabeticalNames, BookmarksListAlphabeticallyAndANewOneSelectsTheFirst) {
    test::expect_alphabetical_lists([&] {
        bookmark_file({QStringLiteral("zebra"), QStringLiteral("Écart"), QStringLiteral("Ørsted")});
        auto window = open_window();
        auto& components = test::child_named<QListWidget>(*window, "List1");
        select_cows(components);
        auto& bookmarks = test::child_named<QListWidget>(*window, "List3");
        QStringList selected;
        for (const char* name : {"ähnlich", "Alpha"}) {
            bookmark_shown_data(*window, QString::fromUtf8(name));
            selected << (bookmarks.currentItem() ? bookmarks.currentItem()->text() : QString());
        }
        EXPECT_EQ(selected, (QStringList{"ähnlich", "ähnlich"}));
        return test::ShownLists{{"bookmarks", test::rows_of(bookmarks)}};
    });
}

// The reference editor's "Sort" after a click on a cell of the "Short ref" column: the rows by
// their short references, the names stored as references 21..25.
TEST(ReferenceEditorOnAlphabeticalNames, SortOrdersTheShortReferencesAlphabetically) {
    test::expect_alphabetical_lists([] {
        test::CaseBlindCore core{
            QStringLiteral("database_search_fixture.sql"),
            QStringLiteral("INSERT INTO [References] VALUES (%1, '%2', 'Long %2', NULL);"),
            test::alphabetical_names_as_stored()};
        ReferenceEditorDialog editor(core.state, core.dialogs);
        editor.show();
        auto& grid = test::child_named<QTableWidget>(editor, "MSFlexGrid1");
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualItemRect(grid.item(0, 1)).center());
        for (QPushButton* button : editor.findChildren<QPushButton*>())
            if (button->text() == QLatin1String("Sort")) button->click();
        QStringList shorts;
        for (int r = 0; r < grid.rowCount(); ++r)
            if (const QTableWidgetItem* cell = grid.item(r, 1)) shorts << cell->text();
        return test::ShownLists{{"short references", shorts}};
    });
}

}  // namespace
}  // namespace kestran
