#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "bookmark_store.h"
#include "case_blind_windows.h"
#include "enter_in_boxes.h"
#include "reference_editor_dialog.h"
#include "reference_picker_dialog.h"
#include "report_test_pages.h"
#include "search_window_dialog.h"
#include "user_database_files.h"

namespace kestran {
namespace {

using test::CaseBlindCore;

// The search fixture with the names of `case_blind_names` as second-level components 21..24
// and as references 21..24, short and long.
struct SearchCore : CaseBlindCore {
    SearchCore()
        : CaseBlindCore(
              QStringLiteral("database_search_fixture.sql"),
              QStringLiteral("INSERT INTO [Components] VALUES (%1, '%2', 1, 2, 0);"
                             "INSERT INTO [References] VALUES (%1, '%2', '%2', NULL);")) {}
};

struct SearchWindowOnCaseBlindNames : ::testing::Test {
    SearchCore core;
    SettingsStore settings;
    std::unique_ptr<SearchWindowDialog> window;

    void SetUp() override {
        // A bookmark file holding a bookmark of each name.
        core.state.current_bookmark_path = core.db.file_path(QStringLiteral("marks.kbf"));
        create_bookmark_db(core.state.current_bookmark_path);
        for (const QString& name : test::case_blind_names())
            ASSERT_EQ(store_bookmark(core.state.current_bookmark_path, name, {{11, 0, 0}}),
                      BookmarkStore::Stored);
        SearchWindowDialog::Setup setup;
        setup.state = &core.state;
        setup.dialogs = &core.dialogs;
        setup.settings = &settings;
        setup.folder = QFileInfo(core.db.path()).path();
        setup.stamp = test::fixed_stamp();
        setup.chooser = [](const QStringList&) { return 0; };
        setup.open_web = [](const QString&) {};
        window = std::make_unique<SearchWindowDialog>(std::move(setup));
        window->load();
        window->show();
    }
    template <class T>
    T& control(const char* name) {
        T* found = window->findChild<T*>(QLatin1String(name));
        if (!found) throw std::logic_error(std::string("no control ") + name);
        return *found;
    }
};

// Database Search, Bookmarks tab: the filter box and its list.
TEST_F(SearchWindowOnCaseBlindNames, TheBookmarkFilterIgnoresTheCaseOfEveryLetter) {
    window->select_tab(2);
    test::expect_case_blind_filter(
        [&](const QString& typed) { test::type_into(control<QLineEdit>("Text2"), typed); },
        [&] { return test::rows_of(control<QListWidget>("List3")); });
}

// Database Search, Database tab: the component filter and the component list.
TEST_F(SearchWindowOnCaseBlindNames, TheComponentFilterIgnoresTheCaseOfEveryLetter) {
    test::expect_case_blind_filter(
        [&](const QString& typed) { test::type_into(control<QLineEdit>("Text1"), typed); },
        [&] { return test::rows_of(control<QListWidget>("List1")); });
}

// Enter in the search window's lists runs no button; its two filter boxes (above) are the
// ones it acts in.
TEST_F(SearchWindowOnCaseBlindNames, EnterInTheListsRunsNothingAndPressesAFocusedButton) {
    const QStringList components = test::rows_of(control<QListWidget>("List1"));
    test::expect_enter_does_nothing(*window, {"List1"});
    EXPECT_EQ(test::rows_of(control<QListWidget>("List1")), components);
    EXPECT_TRUE(core.dialogs.asked().empty());
    test::expect_focused_buttons_take_enter(*window);
    window->select_tab(2);
    const QStringList bookmarks = test::rows_of(control<QListWidget>("List3"));
    test::expect_enter_does_nothing(*window, {"List3"});
    EXPECT_EQ(test::rows_of(control<QListWidget>("List3")), bookmarks);
    EXPECT_TRUE(core.dialogs.asked().empty());
    test::expect_focused_buttons_take_enter(*window);
}

// The reference picker's search box, on the short and on the long references.
TEST(ReferencePickerOnCaseBlindNames, TheSearchIgnoresTheCaseOfEveryLetter) {
    SearchCore core;
    for (const bool long_refs : {false, true}) {
        SCOPED_TRACE(long_refs ? "long references" : "short references");
        ReferencePickerDialog picker{core.state, core.dialogs, QString()};
        picker.show();
        if (long_refs)
            for (QRadioButton* option : picker.findChildren<QRadioButton*>())
                if (option->text() == QLatin1String("Long ref")) option->click();
        test::expect_case_blind_filter(
            [&](const QString& typed) {
                test::type_into(*picker.findChild<QLineEdit*>(QStringLiteral("Text1")), typed);
            },
            [&] {
                return test::cells_of(
                    *picker.findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1")));
            });
    }
}

// The reference editor's Add: a short or a long reference already held in other letters' case
// is refused.
TEST(ReferenceEditorOnCaseBlindNames, AddRefusesAReferenceHeldInOtherLettersCase) {
    for (const char* box : {"Text1", "Text2"}) {
        SCOPED_TRACE(box);
        test::expect_case_blind_name_check([box] {
            auto core = std::make_shared<SearchCore>();
            return [core, box](const QString& typed) {
                ReferenceEditorDialog editor(core->state, core->dialogs);
                editor.show();
                // The short reference's line and the long reference's box.
                editor.findChild<QLineEdit*>(QStringLiteral("Text1"))->clear();
                editor.findChild<QPlainTextEdit*>(QStringLiteral("Text2"))->clear();
                for (const char* other : {"Text1", "Text2"})
                    test::type_keys(*editor.findChild<QWidget*>(QLatin1String(other)),
                                    QLatin1String(box) == QLatin1String(other)
                                        ? typed
                                        : QStringLiteral("Unused %1").arg(QLatin1String(other)));
                core->dialogs.answer_msgbox(msgbox::OK);
                for (QPushButton* b : editor.findChildren<QPushButton*>())
                    if (b->text() == QLatin1String("Add")) b->click();
                return test::told(core->dialogs, "is already used");
            };
        });
    }
}

}  // namespace
}  // namespace kestran
