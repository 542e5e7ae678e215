#include "report_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "dairy_report.h"
#include "enter_in_boxes.h"
#include "event_waits.h"
#include "file_bytes.h"
#include "grid_titles.h"
#include "held_key.h"
#include "one_field_lookups.h"
#include "qt_print.h"
#include "small_disk.h"
#include "web_page_script.h"

namespace kestran {
namespace {

using test::wait_until;

// The report window over the dairy farm's pages, shown offscreen.
class ReportWindow : public testing::Test {
  protected:
    void SetUp() override {
        report = test::dairy_report();
        ASSERT_TRUE(report);
    }
    std::unique_ptr<Report1> open() {
        auto window = std::make_unique<Report1>(ReportWindowInputs{
            report->state, report->zoom, report->store, dialogs, report->grids(), report->TreeView3,
            report->folder(), [this](const QUrl& url) { opened << url; }});
        window->show();
        EXPECT_TRUE(wait_for_page(*window, "report1.htm"));
        return window;
    }
    // Waits for `page` to be shown and loaded whole.
    bool wait_for_page(Report1& window, const QString& page) {
        return wait_until([&] {
            return window.WebBrowser1()->url().fileName() == page &&
                   js(window, "document.readyState").toString() == "complete";
        });
    }
    QVariant js(Report1& window, const QString& script) {
        return test::run_script(*window.WebBrowser1(), script);
    }
    // An option's class for each modifier the options page lists, by modifier: options of
    // different modifiers go into the basket without a question.
    std::map<long long, long long> an_option_per_modifier() const {
        const Grid& options = report->ctx.miti.MitPotMain;
        std::map<long long, long long> class_of_modifier;
        for (int row = 1; row < options.Rows(); ++row) {
            const long long id = options.TextMatrix(row, MitPotMainCol::ClassId).toLongLong();
            class_of_modifier.emplace(
                get_class_modifier_id(*report->state.core_lookup_tables(), id), id);
        }
        return class_of_modifier;
    }
    std::unique_ptr<test::DairyReport> report;
    ScriptedDialogService dialogs;
    QList<QUrl> opened;
};

TEST_F(ReportWindow, OpensOnTheOverviewWithItsTabsAndStatus) {
    auto window = open();
    EXPECT_EQ(window->windowTitle(), "Report");
    auto* tabs = window->findChild<QTabBar*>("TabStrip1");
    ASSERT_EQ(tabs->count(), 5);
    EXPECT_EQ(tabs->tabText(3), "Mitigation Options (practices)");
    EXPECT_TRUE(
        js(*window, "document.body.innerText")
            .toString()
            .contains(
                "Overview: Emissions, sequestration, other impacts and mitigation potential"));
    EXPECT_FALSE(window->findChild<QWidget*>("Frame4")->isVisible());
    EXPECT_FALSE(window->findChild<QMenu*>("mnuSort")->menuAction()->isEnabled());

    tabs->setCurrentIndex(3);
    EXPECT_TRUE(wait_for_page(*window, "report3a.htm"));
    EXPECT_TRUE(window->findChild<QMenu*>("mnuSort")->menuAction()->isEnabled());
    window->findChild<QAction*>("mnuSortCost")->trigger();
    EXPECT_TRUE(wait_for_page(*window, "report3b.htm"));
}

TEST_F(ReportWindow, TheEmissionsBarChartIsDrawn) {
    auto window = open();
    window->select_tab(ReportWindowModel::Tab::Charts);
    ASSERT_TRUE(wait_for_page(*window, "chart1.htm"));
    EXPECT_TRUE(window->findChild<QWidget*>("Frame4")->isVisible());
    // One bar per parent component with emissions, drawn by the chart script.
    int positive = 0;
    const Grid& parents = report->ctx.comp.ParentGridDisplay;
    for (int row = 1; row < parents.Rows() - 1; ++row)
        positive += parents.Number(row, ParentCol::CO2e) > 0;
    ASSERT_GT(positive, 0);
    EXPECT_TRUE(wait_until([&] {
        return js(*window,
                  "document.querySelectorAll('.highcharts-series-0 .highcharts-point')"
                  ".length")
                   .toInt() == positive;
    })) << js(*window, "document.body.innerHTML").toString().toStdString();

    window->findChild<QRadioButton*>("Option5")->click();
    EXPECT_TRUE(wait_for_page(*window, "chart5.htm"));
    EXPECT_FALSE(window->findChild<QRadioButton*>("Option3")->isEnabled());
}

TEST_F(ReportWindow, ASelectLinkPutsItsOptionIntoTheBasket) {
    auto window = open();
    window->select_tab(ReportWindowModel::Tab::MitigationPractices);
    ASSERT_TRUE(wait_for_page(*window, "report3a.htm"));
    const QString href =
        js(*window, "document.querySelector('a[href$=\".xxx\"]').getAttribute('href')").toString();
    ASSERT_TRUE(href.endsWith(".xxx")) << href.toStdString();
    js(*window, "document.querySelector('a[href$=\".xxx\"]').click()");
    ASSERT_TRUE(wait_until([&] { return window->basket().List1().ListCount() == 1; }));
    const long long id = href.chopped(4).toLongLong();
    EXPECT_EQ(window->basket().List1().ItemData(0), id);
    EXPECT_TRUE(window->findChild<QWidget*>("Frame2")->isVisible());
    EXPECT_EQ(window->findChild<QListWidget*>("List1")->count(), 1);
    // The command did not navigate: the options page is still shown.
    EXPECT_EQ(window->WebBrowser1()->url().fileName(), "report3a.htm");

    // Apply ticks the class under its modifier and closes the window asking for a new run.
    const long long modifier = get_class_modifier_id(*report->state.core_lookup_tables(), id);
    const int m = report->TreeView3.Add(0, QStringLiteral("1-M%1").arg(modifier), "");
    const int chosen = report->TreeView3.Add(m, QStringLiteral("2-N%1").arg(id), "");
    const int other = report->TreeView3.Add(m, QStringLiteral("3-N%1").arg(id + 100000), "");
    report->TreeView3.node(other).Checked = true;
    window->findChild<QPushButton*>("Command4")->click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(report->state.rerun_requested, 1);
    EXPECT_TRUE(report->TreeView3.node(chosen).Checked);
    EXPECT_FALSE(report->TreeView3.node(other).Checked);
}

TEST_F(ReportWindow, AWebLinkOpensOutsideAndTheWindowStays) {
    auto window = open();
    js(*window,
       "var a = document.createElement('a'); a.href = 'https://example.org/57.xxx';"
       "a.id = 'web'; document.body.appendChild(a); a.click();");
    ASSERT_TRUE(wait_until([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://example.org/57.xxx")});
    QCoreApplication::processEvents();
    EXPECT_EQ(window->WebBrowser1()->url().fileName(), "report1.htm");
    EXPECT_EQ(window->basket().List1().ListCount(), 0);
}

TEST_F(ReportWindow, ALocalLinkForANewWindowOpensInThisOne) {
    auto window = open();
    js(*window,
       "var a = document.createElement('a'); a.href = 'report2.htm'; a.target = '_blank';"
       "document.body.appendChild(a); a.click();");
    EXPECT_TRUE(wait_for_page(*window, "report2.htm"));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ReportWindow, ATextSizeChosenHoldsInTheNextWindow) {
    {
        auto window = open();
        EXPECT_EQ(report->zoom.report_zoom, 2);
        window->findChild<QAction*>("mnuViewTsize4")->trigger();
        EXPECT_DOUBLE_EQ(window->WebBrowser1()->zoomFactor(), report_zoom_factor(4));
    }
    auto window = open();
    EXPECT_EQ(report->zoom.report_zoom, 4);
    EXPECT_TRUE(window->findChild<QAction*>("mnuViewTsize4")->isChecked());
    EXPECT_DOUBLE_EQ(window->WebBrowser1()->zoomFactor(), report_zoom_factor(4));
}

// Enter in the basket's list runs none of the basket's buttons: the panel stays open with its
// option, nothing is applied and the window stays. On a button with the focus Enter presses it.
TEST_F(ReportWindow, EnterInTheBasketListRunsNothingAndPressesAFocusedButton) {
    auto window = open();
    const long long id =
        report->ctx.miti.MitPotMain.TextMatrix(1, MitPotMainCol::ClassId).toLongLong();
    window->run_link(QUrl::fromLocalFile(report->folder() + QStringLiteral("/%1.xxx").arg(id)));
    auto* panel = window->findChild<QWidget*>("Frame2");
    ASSERT_TRUE(panel->isVisible());
    const QSize open_size = panel->size();
    test::expect_enter_does_nothing(*window, {"List1"});
    EXPECT_EQ(window->basket().List1().ListCount(), 1);
    EXPECT_EQ(panel->size(), open_size);
    EXPECT_EQ(window->result(), 0);
    EXPECT_EQ(report->state.rerun_requested, 0);
    test::expect_focused_buttons_take_enter(*window);
}

TEST_F(ReportWindow, TheBasketPanelCollapsesToItsPictureAndHidesWhenEmpty) {
    auto window = open();
    auto* panel = window->findChild<QWidget*>("Frame2");
    auto* list = window->findChild<QListWidget*>("List1");
    const auto button = [&](const char* name) { window->findChild<QPushButton*>(name)->click(); };
    // Two options of different modifiers, so that no question is asked.
    const std::map<long long, long long> class_of_modifier = an_option_per_modifier();
    ASSERT_GE(class_of_modifier.size(), 2u);
    const QSize expanded = panel->size();
    for (auto it = class_of_modifier.begin(); it != std::next(class_of_modifier.begin(), 2); ++it)
        window->run_link(
            QUrl::fromLocalFile(report->folder() + QStringLiteral("/%1.xxx").arg(it->second)));
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(window->basket().List1().ListCount(), 2);
    EXPECT_EQ(list->count(), 2);
    // The icon's flight ends by selecting the entry it brought.
    ASSERT_TRUE(wait_until([&] { return list->currentRow() == 1; }));
    button("Command6");  // Delete the selected last entry: the one before is selected
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(list->currentRow(), 0);

    button("Command3");  // Close while it holds options: only the picture stays, top right
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->size(), QSize(48, 48));
    EXPECT_EQ(panel->geometry().right(), window->width() - 16 - 1);
    auto* picture = window->findChild<QLabel*>("Image2");
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5),
                        picture->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(picture, &release);
    EXPECT_EQ(panel->size(), expanded);

    button("Command5");  // Clear
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(picture->isVisible());
    button("Command3");  // Close on an empty basket hides it
    EXPECT_FALSE(panel->isVisible());
}

// Each key held, as X sends it, on the basket's "Delete", which asks nothing: one option goes,
// the one chosen, though the list then chooses the one before it.
TEST_F(ReportWindow, AKeyHeldOnTheBasketsDeleteRemovesOneOption) {
    auto window = open();
    auto* list = window->findChild<QListWidget*>("List1");
    // Options of different modifiers, so that no question is asked.
    const std::map<long long, long long> class_of_modifier = an_option_per_modifier();
    ASSERT_GE(class_of_modifier.size(), 3u);
    const auto fill_basket = [&] {
        for (const auto& [modifier, id] : class_of_modifier) {
            bool there = false;
            for (int i = 0; i < window->basket().List1().ListCount(); ++i)
                there = there || window->basket().List1().ItemData(i) == id;
            if (!there)
                window->run_link(
                    QUrl::fromLocalFile(report->folder() + QStringLiteral("/%1.xxx").arg(id)));
        }
        return wait_until([&] {
            return list->count() == static_cast<int>(class_of_modifier.size()) &&
                   list->currentRow() == list->count() - 1;
        });
    };
    for (const test::ButtonKey& k : test::kButtonKeys) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(fill_basket());
        QStringList left;
        for (int row = 0; row < list->count(); ++row) left << list->item(row)->text();
        list->setCurrentRow(1);
        left.removeAt(1);
        test::Hold hold;
        hold.modifiers = k.modifiers;
        const test::HeldKey held =
            test::hold_key(*window->findChild<QPushButton*>("Command6"), k.key, hold);
        EXPECT_EQ(held.questions, QStringList());
        QStringList shown;
        for (int row = 0; row < list->count(); ++row) shown << list->item(row)->text();
        EXPECT_EQ(shown, left);
        EXPECT_EQ(window->basket().List1().ListCount(), left.size());
    }
    EXPECT_EQ(window->result(), 0);
    EXPECT_EQ(report->state.rerun_requested, 0);
}

// The chart menu, offline: it offers the four downloads, and each, chosen from the menu as a
// user does, asks for a place through the program's save dialog (proposing a name from the
// chart's title in the folder last used) and saves the chart there as that kind of file;
// nothing goes to the system's browser. A file the page could not make is told in the window's
// own message. A cancelled dialog writes nothing. A download that cannot be saved, into a folder
// that is gone or over an earlier file on a full disk, is told in one message naming the file
// and why; the earlier file keeps its bytes and nothing else is left.
TEST_F(ReportWindow, TheChartMenuDownloadsItsFilesWithinTheProgram) {
    auto window = open();
    window->select_tab(ReportWindowModel::Tab::Charts);
    ASSERT_TRUE(wait_for_page(*window, "chart1.htm"));
    ASSERT_TRUE(wait_until([&] {
        return js(*window, "document.querySelectorAll('.highcharts-contextbutton').length")
                   .toInt() == 1;
    }));
    // Opens the chart menu and picks `item`; the items the menu offers.
    const auto choose = [&](const QString& item) {
        return js(*window,
                  QStringLiteral("(() => { document.querySelector('.highcharts-contextbutton')"
                                 ".dispatchEvent(new MouseEvent('click', {bubbles: true}));"
                                 "const items = [...document.querySelectorAll("
                                 "'.highcharts-contextmenu .highcharts-menu-item')];"
                                 "const chosen = items.find(li => li.textContent == '%1');"
                                 "if (chosen) chosen.click();"
                                 "return items.map(li => li.textContent); })()")
                      .arg(item))
            .toStringList();
    };
    const QStringList offered{"Download PNG image", "Download JPEG image", "Download PDF document",
                              "Download SVG vector image"};
    const struct {
        const char* item;
        const char* proposed;
        QByteArray begins;
    } downloads[] = {
        {"Download PNG image", "results-for-home-farm.png", QByteArray("\x89PNG\r\n\x1a\n")},
        {"Download JPEG image", "results-for-home-farm.jpeg", QByteArray("\xff\xd8\xff")},
        {"Download PDF document", "results-for-home-farm.pdf", QByteArray("%PDF-")},
        {"Download SVG vector image", "results-for-home-farm.svg", QByteArray("<svg")},
    };
    QTemporaryDir out;
    report->state.last_path = out.path();
    for (const auto& download : downloads) {
        SCOPED_TRACE(download.item);
        const QString path = out.filePath(QLatin1String(download.proposed));
        const size_t asked = dialogs.asked().size();
        dialogs.answer_file(path);
        EXPECT_EQ(choose(QLatin1String(download.item)), offered);
        ASSERT_TRUE(wait_until([&] { return QFile(path).size() > 0; }));
        ASSERT_EQ(dialogs.asked().size(), asked + 1);
        EXPECT_EQ(dialogs.asked().back().kind, "save_file");
        EXPECT_EQ(dialogs.asked().back().prompt, out.path());
        EXPECT_EQ(dialogs.asked().back().file_name, QLatin1String(download.proposed));
        EXPECT_TRUE(test::read_all(path).startsWith(download.begins));
    }
    EXPECT_TRUE(opened.isEmpty());
    {
        SCOPED_TRACE("the picture could not be made in the page");
        dialogs.answer_msgbox(msgbox::OK);
        const size_t asked = dialogs.asked().size();
        js(*window,
           "Highcharts.charts.find(c => c).options.exporting.error("
           "{}, new Error('the canvas was refused'))");
        ASSERT_TRUE(wait_until([&] { return dialogs.asked().size() == asked + 1; }));
        EXPECT_EQ(dialogs.asked().back().kind, "MsgBox");
        EXPECT_EQ(dialogs.asked().back().prompt,
                  "The chart could not be made into a file: the canvas was refused");
    }

    const QStringList saved = QDir(out.path()).entryList(QDir::Files | QDir::Hidden);
    const QByteArray picture =
        test::read_all(out.filePath(QStringLiteral("results-for-home-farm.png")));
    // Downloads the PNG picture into `path` with the message answered; what it said.
    const auto download_failing = [&](const QString& path) {
        dialogs.answer_file(path);
        dialogs.answer_msgbox(msgbox::OK);
        const size_t asked = dialogs.asked().size();
        choose(QStringLiteral("Download PNG image"));
        EXPECT_TRUE(wait_until([&] { return dialogs.asked().size() == asked + 2; }));
        EXPECT_EQ(dialogs.asked().back().kind, "MsgBox");
        return dialogs.asked().back().prompt;
    };
    {
        SCOPED_TRACE("cancelled");
        dialogs.answer_file(QString());
        const size_t asked = dialogs.asked().size();
        choose(QStringLiteral("Download PNG image"));
        // The download is cancelled while the question is answered.
        ASSERT_TRUE(wait_until([&] { return dialogs.asked().size() == asked + 1; }));
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), saved);
    }
    {
        SCOPED_TRACE("into a folder that is gone");
        const QString path = out.filePath(QStringLiteral("gone/chart.png"));
        const QString said = download_failing(path);
        EXPECT_TRUE(said.contains(path)) << said.toStdString();
        EXPECT_EQ(QDir(out.path())
                      .entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot),
                  saved);
    }
    // A size limit on files would stop the browser's own shared memory too: a disk of its own.
    test::SmallDisk disk(256 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.why_not().toStdString();
    {
        SCOPED_TRACE("onto a full disk, over an earlier picture");
        const QString path = disk.filePath(QStringLiteral("chart.png"));
        test::write_all(path, picture);
        disk.fill();
        const QString said = download_failing(path);
        EXPECT_TRUE(said.contains(path)) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("No space left on device"))) << said.toStdString();
        EXPECT_EQ(test::read_all(path), picture);
        EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList({QStringLiteral(".filler"), QStringLiteral("chart.png")}));
    }
}

TEST_F(ReportWindow, WithoutMitigationThreeTabs) {
    report->state.no_mitigation = 1;
    auto window = open();
    EXPECT_EQ(window->findChild<QTabBar*>("TabStrip1")->count(), 3);
    EXPECT_FALSE(window->findChild<QRadioButton*>("Option5")->isEnabled());
}

}  // namespace
}  // namespace kestran
