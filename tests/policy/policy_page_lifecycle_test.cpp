#include "policy_page_lifecycle.h"

#include <QTimer>
#include <functional>
#include <vector>

#include "policy_central_fixture.h"

namespace kestran {
namespace {

using test::PolicyCentralTest;
constexpr int kPart = PolicyPageLifecycle::kPageTableRows;

// A paged table of 620 data rows (621 grid rows with the header) in parts of 250: rows 1-250,
// 251-500, 501-620; "Previous" from the first part stays there, and a table that shrank under a
// later part shows its last part.
TEST(PolicyPageLifecycle, APagedTableStepsByWholePartsAndStaysInsideTheTable) {
    ASSERT_EQ(kPart, 250);
    ASSERT_EQ(first_page_rows().last(621), 100);
    const struct {
        const char* steps;  // n next, p previous
        int grid_rows;
        int first;
        int last;
    } cases[] = {
        {"", 621, 1, 250},     {"n", 621, 251, 500},   {"nn", 621, 501, 620},
        {"p", 621, 1, 250},    {"nnp", 621, 251, 500}, {"nnn", 621, 501, 620},
        {"nn", 301, 251, 300}, {"", 1, 1, 0},          {"", 11, 1, 10},
    };
    for (const auto& c : cases) {
        PolicyPageLifecycle pages;
        for (const char* s = c.steps; *s; ++s)
            *s == 'n' ? pages.next_rows() : pages.previous_rows();
        const RowSpan shown = pages.paged_rows(c.grid_rows);
        EXPECT_EQ(shown.first, c.first) << c.steps << " " << c.grid_rows;
        EXPECT_EQ(shown.last(c.grid_rows), c.last) << c.steps << " " << c.grid_rows;
        pages.show_first_rows();
        EXPECT_EQ(pages.paged_rows(c.grid_rows).first, 1);
    }
}

const QString kWaiting = QStringLiteral("file:///program/results.htm");
const QString kLong = QStringLiteral("file:///program/long.htm");

// The renderer stops: reloaded once, then explained; a page asked for anew is reloaded once
// again; each browser counts for itself. An explained page is no longer waited for.
TEST(PolicyPageLifecycle, AStoppedRendererReloadsOnceAPageThenExplains) {
    using Answer = PolicyPageLifecycle::RendererAnswer;
    PolicyPageLifecycle pages;
    pages.page_requested(0, kWaiting);
    EXPECT_EQ(pages.renderer_stopped(0), Answer::Reload);
    EXPECT_TRUE(pages.loading(0));
    EXPECT_EQ(pages.renderer_stopped(1), Answer::Reload);
    EXPECT_EQ(pages.renderer_stopped(0), Answer::Explain);
    EXPECT_FALSE(pages.loading(0));
    EXPECT_TRUE(pages.wait_for(0, PolicyPageLifecycle::PageWait::Drawn, QDeadlineTimer(0)));
    EXPECT_EQ(pages.renderer_stopped(0), Answer::Explain);
    pages.page_requested(0, kWaiting);
    EXPECT_EQ(pages.renderer_stopped(0), Answer::Reload);
    EXPECT_EQ(pages.renderer_stopped(1), Answer::Explain);
}

// What the browser reports while a wait runs, in order; each report is one turn of the events.
struct Report {
    enum Kind { Finished, Drawn, Stopped } kind;
    QString url;
    bool ok = true;
};

// Sends the reports one a turn and notes in `seen` how many had come when the wait returned.
int reports_before_return(PolicyPageLifecycle& pages, PolicyPageLifecycle::PageWait wait,
                          const std::vector<Report>& reports) {
    int sent = 0;
    QObject context;
    std::function<void()> next = [&] {
        if (sent == static_cast<int>(reports.size())) return;
        const Report& r = reports[static_cast<std::size_t>(sent++)];
        if (r.kind == Report::Finished) pages.load_finished(0, r.url, r.ok);
        if (r.kind == Report::Drawn) pages.page_drawn(0);
        if (r.kind == Report::Stopped) pages.renderer_stopped(0);
        QTimer::singleShot(0, &context, next);
    };
    QTimer::singleShot(0, &context, next);
    EXPECT_TRUE(pages.wait_for(0, wait, QDeadlineTimer(QDeadlineTimer::Forever)));
    return sent;
}

// A results click on a busy machine: the stale page's pane waits for the waiting page through
// the stopped long page's end, the waiting page's own stopped-looking end and a reload after
// its renderer stopped, and the calculation starts only once the waiting page has drawn.
TEST(PolicyPageLifecycle, TheWaitingPageIsWaitedForUntilItHasLoadedAndDrawn) {
    using Wait = PolicyPageLifecycle::PageWait;
    PolicyPageLifecycle pages;
    pages.page_requested(0, kLong);
    pages.load_finished(0, kLong, true);
    EXPECT_FALSE(pages.loading(0));
    pages.calculation_started();
    EXPECT_TRUE(pages.loading(0)) << "the page shown before the click is stale";
    pages.page_requested(0, kWaiting);
    const std::vector<Report> loads = {
        {Report::Finished, kLong, false},
        {Report::Finished, kWaiting, false},
        {Report::Drawn, {}},
        {Report::Stopped, {}},
        {Report::Finished, kLong, true},
        {Report::Finished, kWaiting, true},
        {Report::Drawn, {}},
    };
    EXPECT_EQ(reports_before_return(pages, Wait::Loaded, loads), 6);
    EXPECT_FALSE(pages.loading(0));
    EXPECT_EQ(reports_before_return(pages, Wait::Drawn, {{Report::Drawn, {}}}), 1);
    EXPECT_FALSE(pages.calculation_ended());

    // A page to print is printed once loaded; a click that asked for no page leaves the pane
    // to the page shown before.
    pages.page_requested(0, kLong);
    EXPECT_EQ(reports_before_return(
                  pages, Wait::Printed,
                  {{Report::Finished, kWaiting, true}, {Report::Finished, kLong, true}}),
              2);
    pages.calculation_started();
    EXPECT_TRUE(pages.loading(0));
    pages.calculation_ended();
    EXPECT_FALSE(pages.loading(0));
}

// A page that never says it has loaded or drawn (a renderer that hangs, a script that does not
// run): every wait ends at its limit and says so, letting the window's other events run
// meanwhile; a page already drawn ends the wait at once.
TEST(PolicyPageLifecycle, AWaitForAPageThatNeverComesEndsAtItsLimit) {
    using Wait = PolicyPageLifecycle::PageWait;
    for (const Wait wait : {Wait::Loaded, Wait::Drawn, Wait::Printed}) {
        SCOPED_TRACE(static_cast<int>(wait));
        PolicyPageLifecycle pages;
        pages.page_requested(0, kWaiting);
        if (wait == Wait::Drawn) pages.load_finished(0, kWaiting, true);
        QObject context;
        bool ran = false;
        QTimer::singleShot(0, &context, [&] { ran = true; });
        EXPECT_FALSE(pages.wait_for(0, wait, QDeadlineTimer(200)));
        EXPECT_TRUE(ran);
        pages.load_finished(0, kWaiting, true);
        pages.page_drawn(0);
        EXPECT_TRUE(pages.wait_for(0, wait, QDeadlineTimer(0)));
    }
}

// The pane back on the page browser after another panel: covered until the browser's page has
// drawn in view, through a page loaded meanwhile (drawn reports while it loads do not count, nor
// the other browser's), or until the pane explains a renderer that stopped twice.
TEST(PolicyPageLifecycle, TheBrowserShownAgainIsCoveredUntilItsPageHasDrawn) {
    using Wait = PolicyPageLifecycle::PageWait;
    PolicyPageLifecycle pages;
    pages.page_requested(0, kLong);
    pages.load_finished(0, kLong, true);
    pages.page_drawn(0);
    EXPECT_FALSE(pages.browser_covered());

    pages.browser_shown_again();
    EXPECT_TRUE(pages.browser_covered());
    pages.page_drawn(1);
    EXPECT_TRUE(pages.browser_covered());
    EXPECT_EQ(reports_before_return(pages, Wait::Drawn, {{Report::Drawn, {}}}), 1);
    EXPECT_FALSE(pages.browser_covered());

    pages.browser_shown_again();
    pages.page_requested(0, kWaiting);
    pages.page_drawn(0);
    EXPECT_TRUE(pages.browser_covered()) << "a drawn report of the page before";
    EXPECT_EQ(reports_before_return(pages, Wait::Drawn,
                                    {{Report::Finished, kWaiting, true}, {Report::Drawn, {}}}),
              2);
    EXPECT_FALSE(pages.browser_covered());

    pages.browser_shown_again();
    pages.renderer_stopped(0);
    EXPECT_TRUE(pages.browser_covered());
    pages.renderer_stopped(0);
    EXPECT_FALSE(pages.browser_covered());
}

// A close request while a results click runs is held, once, and handed back at its end; at
// other times it is not held.
TEST(PolicyPageLifecycle, ACloseRequestDuringACalculationIsHeldToItsEnd) {
    PolicyPageLifecycle pages;
    EXPECT_FALSE(pages.hold_close());
    pages.calculation_started();
    EXPECT_TRUE(pages.hold_close());
    EXPECT_TRUE(pages.hold_close());
    EXPECT_TRUE(pages.calculation_ended());
    EXPECT_FALSE(pages.hold_close());
    pages.calculation_started();
    EXPECT_FALSE(pages.calculation_ended());
}

QString page_text(const QString& path) {
    return QFileInfo::exists(path) ? QString::fromUtf8(test::read_all(path)) : QString();
}

// Enter after Enter in data cells writes no page; Print on the Data page writes the data
// grid's print page first (with the values typed) and prints it, and a second Print does not
// write it again; Print on the Policy page prints the summary without writing it.
TEST_F(PolicyCentralTest, AClosedCellEditorLeavesThePrintPageToThePrint) {
    opened();
    model().option_click(QStringLiteral("3"));
    model().select_node(QStringLiteral("D1"));
    ASSERT_EQ(model().window.panel, PolicyPanel::Data);
    QFile::remove(core.file_path(QStringLiteral("data_grid.htm")));
    view.shown.clear();
    for (const char* value : {"4.5", "7", "12"}) {
        model().cell_edited(1, 1, QString::fromLatin1(value));
        model().editor_closed(1, 1, QString::fromLatin1(value));
    }
    EXPECT_EQ(model().project.FixedModsData.TextMatrix(1, 1), QStringLiteral("12"));
    EXPECT_TRUE(view.shown.isEmpty());
    EXPECT_TRUE(page_text(core.file_path(QStringLiteral("data_grid.htm"))).isEmpty());

    model().print(PrintCommand::Print);
    EXPECT_EQ(view.shown, (QStringList{"1 data_grid.htm"}));
    EXPECT_EQ(view.printed, (QStringList{"1 0"}));
    EXPECT_TRUE(page_text(core.file_path(QStringLiteral("data_grid.htm")))
                    .contains(QStringLiteral(">12<")));
    model().print(PrintCommand::Preview);
    EXPECT_EQ(view.shown.size(), 1);
    EXPECT_EQ(view.printed, (QStringList{"1 0", "1 1"}));

    model().cell_edited(2, 2, QStringLiteral("3"));
    model().editor_closed(2, 2, QStringLiteral("3"));
    model().select_node(QStringLiteral("Y1"));
    model().print(PrintCommand::Print);
    EXPECT_EQ(view.shown.size(), 1);
    EXPECT_EQ(view.printed.last(), QStringLiteral("2 0"));
}

// Calc with a close request arriving while it calculates: the window is asked to close once,
// after the click has ended, and not before.
TEST_F(PolicyCentralTest, ACloseDuringTheCalculationIsCarriedOutAfterIt) {
    opened();
    int held_requests = 0;
    calculation.on_click = [&] {
        if (view.pages.hold_close()) ++held_requests;
        EXPECT_EQ(view.close_requests, 0);
    };
    model().toolbar_click(QStringLiteral("Calc"));
    EXPECT_EQ(held_requests, 1);
    EXPECT_EQ(view.close_requests, 1);
    calculation.on_click = nullptr;
    model().select_node(QStringLiteral("R2"));
    model().select_node(QStringLiteral("D1"));
    EXPECT_EQ(view.close_requests, 1);
}

}  // namespace
}  // namespace kestran
