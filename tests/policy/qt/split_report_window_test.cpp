/*
 * Drives a real SplitReportWindow with Qt WebEngine panes and checks what each pane shows after
 * links and step buttons are used. The fixture writes two farm save databases and builds the
 * window from a Setup that holds shared program state, scripted dialogs, a temporary folder, a
 * fixed page stamp and a callback that records outside web addresses. Each test first waits for
 * page text to appear, because loading is asynchronous, and only then acts on the panes or reads
 * the window's logic.
 */
#include "split_report_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QWebEngineView>

#include "core_test_db.h"
#include "database.h"
#include "event_waits.h"
#include "user_database_files.h"
#include "web_page_script.h"

namespace kestran {
namespace {

// The empty save database has to exist before the script runs, because the inserts need its
// tables.
void make_farm(const QString& path, const QString& sql) {
    create_farm_save_db(path);
    Database::open(path).exec_script(sql);
}

struct SplitReportWindowTest : ::testing::Test {
    test::TempCoreDatabase core{QStringLiteral("split_report_fixture.sql")};
    // The program state is tied to the test core database, so the window reads the fixture data.
    ProgramState state = test::state_on(core);
    ScriptedDialogService dialogs;
    QTemporaryDir folder;
    // Collects each address passed to open_web, in order, so a test can tell which links left the
    // window.
    QList<QUrl> opened;
    std::unique_ptr<SplitReportWindow> window;
    // Both farm files are kept inside the core database's folder.
    QString baseline = core.file_path(QStringLiteral("Baseline herd.kmd"));
    QString future = core.file_path(QStringLiteral("Future herd.kmd"));

    void SetUp() override {
        make_farm(baseline,
                  QStringLiteral("INSERT INTO [XSave Items] VALUES ('E1'), ('S30'), ('N9'), ('N12');"
                                 "INSERT INTO [XSave Data] VALUES (3, 40);"
                                 "INSERT INTO [XSave Results Data] VALUES (6, 1, 0, '30'),"
                                 " (6, 1, 6, '100');"));
        make_farm(future,
                  QStringLiteral("INSERT INTO [XSave Items] VALUES ('E1'), ('S30'), ('N16'), ('N12');"
                                 "INSERT INTO [XSave Data] VALUES (3, 38);"
                                 "INSERT INTO [XSave Results Data] VALUES (6, 1, 0, '30'),"
                                 " (6, 1, 6, '90');"));
        SplitReportWindow::Setup setup;
        setup.state = &state;
        setup.dialogs = &dialogs;
        setup.folder = folder.path();
        // A fixed date and the C locale keep the page stamp the same on every day and system.
        setup.stamp = PageStamp{QStringLiteral("KESTRAN: Beta Version 1.2.3"),
                                [] { return QDate(2026, 3, 4); }, QLocale::c()};
        setup.open_web = [this](const QUrl& url) { opened << url; };
        window = std::make_unique<SplitReportWindow>(std::move(setup));
        // The window is shown so the panes load their starting pages.
        window->showMaximized();
    }

    // Panes and buttons are found by object name, so renaming a widget breaks these lookups.
    QWebEngineView& pane(const char* name) {
        return *window->findChild<QWebEngineView*>(QLatin1String(name));
    }
    QPushButton& command(const char* name) {
        return *window->findChild<QPushButton*>(QLatin1String(name));
    }
};

TEST_F(SplitReportWindowTest, LinksOpenBothPanesAndWebAddressesStayOutside) {
    QWebEngineView& left = pane("WebBrowser1");
    QWebEngineView& right = pane("WebBrowser2");
    EXPECT_EQ(left.contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(right.contextMenuPolicy(), Qt::NoContextMenu);
    // Links are clicked only after both starting pages have loaded; a click on a page still
    // loading could be lost.
    ASSERT_TRUE(test::wait_until(
        [&] { return test::page_text(left).contains(QLatin1String("Baseline Scenario")); }));
    ASSERT_TRUE(test::wait_until(
        [&] { return test::page_text(right).contains(QLatin1String("Future Scenario")); }));

    // The file dialog answer is queued before the click, because the function link opens that
    // dialog and panel 1 takes the chosen file.
    dialogs.answer_file(baseline);
    test::click_new_link(left, QStringLiteral("function.xx1"));
    ASSERT_TRUE(test::wait_until(
        [&] { return test::page_text(left).contains(QLatin1String("Baseline herd")); }));
    const QString shown = test::page_text(left);
    EXPECT_TRUE(shown.contains(QLatin1String("Suckler herd")));
    EXPECT_TRUE(shown.contains(QLatin1String("Housing: Cubicle house")));
    EXPECT_TRUE(shown.contains(QLatin1String("Herd size")));
    // Once a herd is loaded, the left pane no longer offers "Create".
    EXPECT_FALSE(shown.contains(QLatin1String("Create")));
    EXPECT_EQ(window->logic().panel(1), baseline);

    dialogs.answer_file(future);
    // The upper-case form of the same link also opens a file, here for panel 2.
    test::click_new_link(right, QStringLiteral("function.XX1"));
    ASSERT_TRUE(test::wait_until(
        [&] { return test::page_text(right).contains(QLatin1String("Future herd")); }));
    EXPECT_EQ(window->logic().panel(2), future);
    const auto* panels = window->findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    // The status bar keeps exactly two labels, one for each panel.
    EXPECT_EQ(panels->findChildren<QLabel*>().size(), 2);

    const QUrl before = right.url();
    const auto asked = dialogs.asked().size();
    // An http link goes to open_web only: the pane keeps its address and no dialog is raised.
    test::click_new_link(right, QStringLiteral("http://example.invalid/page.xx1"));
    ASSERT_TRUE(test::wait_until([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("http://example.invalid/page.xx1"))});
    EXPECT_EQ(right.url(), before);
    EXPECT_EQ(dialogs.asked().size(), asked);
}

TEST_F(SplitReportWindowTest, StepButtonsFillTheRightPane) {
    // Files are opened through the logic directly, which needs no dialog answers.
    ASSERT_TRUE(window->logic().open_scenario_file(1, baseline));
    ASSERT_TRUE(window->logic().open_scenario_file(2, future));
    // The step buttons are pressed in the order 11, 13, 12, and the test expects the right pane to
    // show the combined breed and housing text afterwards.
    command("Command11").click();
    command("Command13").click();
    command("Command12").click();
    QWebEngineView& right = pane("WebBrowser2");
    ASSERT_TRUE(test::wait_until([&] {
        return test::page_text(right).contains(
            QLatin1String("Breed: Hereford Housing: Slatted shed"));
    }));
    const auto* bar = window->findChild<QProgressBar*>(QStringLiteral("ProgressBar2"));
    // After the steps, the progress bar is full: maximum and value are both 12.
    EXPECT_EQ(bar->maximum(), 12);
    EXPECT_EQ(bar->value(), 12);
    EXPECT_TRUE(command("Command15").isEnabled());
    EXPECT_FALSE(command("Command2").isEnabled());
    EXPECT_FALSE(command("Command5").isEnabled());
}

}  // namespace
}  // namespace kestran
