#include "search_window_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include "event_waits.h"
#include "print_onto_full_disk.h"
#include "report_test_pages.h"
#include "shipped_run.h"
#include "web_page_script.h"

namespace kestran {
namespace {

struct SearchWindowOnShippedDatabase : ::testing::Test {
    QTemporaryDir dir;
    ProgramState state = test::shipped_run_state(dir);
    ScriptedDialogService dialogs;
    SettingsStore settings;
    std::vector<QStringList> menus;
    QStringList opened;
    std::unique_ptr<SearchWindowDialog> window;

    void SetUp() override {
        SearchWindowDialog::Setup setup;
        setup.state = &state;
        setup.dialogs = &dialogs;
        setup.settings = &settings;
        setup.folder = dir.path();
        setup.stamp = test::fixed_stamp();
        // The class menu answers "No additive", the last of the four in name order.
        setup.chooser = [this](const QStringList& classes) {
            menus.push_back(classes);
            return static_cast<int>(classes.size()) - 1;
        };
        setup.open_web = [this](const QString& url) { opened << url; };
        window = std::make_unique<SearchWindowDialog>(std::move(setup));
        window->load();
        window->show();
    }

    QWebEngineView& pane(const char* name) {
        return *window->findChild<QWebEngineView*>(QLatin1String(name));
    }
    void select_component(long long id) {
        const ListModel& list = window->logic().controls.List1;
        auto* view = window->findChild<QListWidget*>(QStringLiteral("List1"));
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.ItemData(i) == id) view->setCurrentRow(i);
    }
};

TEST_F(SearchWindowOnShippedDatabase, ClassLinkChangesTheResultsAndWebLinksStayOutside) {
    select_component(12);  // Dairy cows: enteric fermentation
    QWebEngineView& upper = pane("WebBrowser1");
    QWebEngineView& lower = pane("WebBrowser2");
    ASSERT_TRUE(
        test::wait_until([&] { return test::page_text(upper).contains(QLatin1String("3-NOP")); }));
    ASSERT_TRUE(
        test::wait_until([&] { return test::page_text(lower).contains(QLatin1String("0.0819")); }));

    test::run_script(upper, QStringLiteral("document.querySelector('a[href=\"1.xxx\"]').click()"));
    ASSERT_TRUE(
        test::wait_until([&] { return test::page_text(lower).contains(QLatin1String("0.117")); }));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].size(), 4);
    EXPECT_EQ(menus[0].back(), QStringLiteral("No additive"));
    EXPECT_EQ(window->logic().controls.MSFlexGrid1.TextMatrix(1, 1), QStringLiteral("No additive"));
    EXPECT_TRUE(test::wait_until(
        [&] { return test::page_text(upper).contains(QLatin1String("No additive")); }));

    const QUrl before = upper.url();
    test::click_new_link(upper, QStringLiteral("http://example.invalid/page.xx1"));
    ASSERT_TRUE(test::wait_until([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://example.invalid/page.xx1")});
    EXPECT_EQ(upper.url(), before);
    EXPECT_TRUE(test::page_text(upper).contains(QLatin1String("No additive")));
    EXPECT_EQ(menus.size(), 1u);
}

// File > Print of the search results onto a full disk, to a new PDF file and over an earlier
// one (the table of `expect_print_onto_full_disk_told`).
TEST_F(SearchWindowOnShippedDatabase, APrintOntoAFullDiskIsToldAndKeepsTheEarlierFile) {
    select_component(12);  // Dairy cows: enteric fermentation
    ASSERT_TRUE(test::wait_until(
        [&] { return test::page_text(pane("WebBrowser2")).contains(QLatin1String("0.0819")); }));
    test::expect_print_onto_full_disk_told(
        [&] { window->findChild<QAction*>(QStringLiteral("mnuFilePrint"))->trigger(); }, dialogs,
        {QStringLiteral("print dialog")});
}

// The component list and the modifier list, driven by the mouse and the keys on several
// entries each. Each click searches from inside the list's own signal; the list keeps its items
// through that (a refinement refills the component list, not the modifier list clicked), for a
// list rebuilt there would go on reading the item it was handling after it was freed. After
// each step the window is up and shows the entry chosen.
TEST_F(SearchWindowOnShippedDatabase, TheListsTakeClicksAndKeysOnEveryEntry) {
    SearchControls& controls = window->logic().controls;
    const auto click_row = [](QListWidget& list, int row) {
        list.scrollToItem(list.item(row));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualItemRect(list.item(row)).center());
    };
    auto* components = window->findChild<QListWidget*>(QStringLiteral("List1"));
    ASSERT_GT(components->count(), 4);
    for (int row : {3, 0, 4, 1}) {
        SCOPED_TRACE(row);
        click_row(*components, row);
        ASSERT_TRUE(window->isVisible());
        EXPECT_EQ(controls.List1.ListIndex(), row);
        EXPECT_EQ(components->currentRow(), row);
    }
    QTest::keyClick(components, Qt::Key_Down);
    EXPECT_EQ(controls.List1.ListIndex(), 2);

    QCheckBox* refine = nullptr;
    for (QCheckBox* box : window->findChildren<QCheckBox*>())
        if (box->text() == u"Refine list with variable modifiers") refine = box;
    ASSERT_TRUE(refine);
    QTest::mouseClick(refine, Qt::LeftButton);
    auto* modifiers = window->findChild<QListWidget*>(QStringLiteral("List4"));
    ASSERT_TRUE(modifiers->isVisible());
    ASSERT_GT(modifiers->count(), 2);
    const int count = modifiers->count();
    for (int row : {2, 0, 1}) {
        SCOPED_TRACE(row);
        click_row(*modifiers, row);
        ASSERT_TRUE(window->isVisible());
        EXPECT_EQ(controls.List4.ListIndex(), row);
        EXPECT_EQ(modifiers->currentRow(), row);
        EXPECT_EQ(modifiers->count(), count);
        EXPECT_EQ(components->count(), controls.List1.ListCount());
    }
    QTest::keyClick(modifiers, Qt::Key_Down);
    EXPECT_EQ(controls.List4.ListIndex(), 2);
}

}  // namespace
}  // namespace kestran
