#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <algorithm>

class QEventLoop;

#include "table_format.h"

namespace kestran {

class PageWriter;

// The life of the policy window's pages: which is stale, when it is written, how much of a grid
// it shows, what follows when the browser's renderer stops, and whether a close request waits
// for a calculation. Headless; the window and the page writers consult it.
//
// A grid of tens of thousands of rows written whole makes a page of 60 MB or more, which the
// page browser's renderer cannot hold: every table of a page shows at most `kPageTableRows`
// rows (`kFirstRows` where it shows the first only). The project page, the data print page and the
// "Results" page show the first of them with a note saying how many there are and where the whole
// table is; the "By Circumstances" and "By Components" pages show the whole table a part at a time,
// with links to the next and previous rows.
class PolicyPageLifecycle {
  public:
    // Measured in the page browser (BM_RendererLoadsBreakdownRows): a breakdown table of 250
    // rows loads in 0.3 s on a busy machine with the renderer at 123 MB; 1,000 rows took 1.7 s
    // and 223 MB, 5,000 rows 11 s and 800 MB. A page holds up to three such tables. Even, so
    // that a part of a breakdown table starts on a baseline row.
    static constexpr int kPageTableRows = 250;
    // The first rows the project, data print and "Results" pages show of each of their tables:
    // the project page holds three, the data grid's of 26 columns among them.
    static constexpr int kFirstRows = 100;

    // Data grid print page ("data_grid.htm"). A closed cell editor makes it stale; it is
    // written when the Data node is chosen and before it is printed, never per keystroke.
    void data_grid_changed() { data_grid_page_stale_ = true; }
    void data_grid_page_written() { data_grid_page_stale_ = false; }
    bool data_grid_page_stale() const { return data_grid_page_stale_; }

    // The part of a paged results table shown: from the first rows at each choice of its node,
    // a part on or back with the page's links.
    void show_first_rows() { first_row_ = 1; }
    void next_rows() { first_row_ += kPageTableRows; }
    void previous_rows() { first_row_ = std::max(1, first_row_ - kPageTableRows); }
    // The rows of a paged table of `rows` grid rows (header included) to write now; past the
    // end (the table shrank) the last part.
    RowSpan paged_rows(int rows) const;

    // The page loads of browser `browser` (0 `WebBrowser1`, 1 `WebBrowser2`). The browser says
    // it is loading only some turns after a load is asked for, and a load stopped by the next
    // one reports its end (not ok) after the next address is set: the page asked for is loading
    // until the browser reports that very address loaded.
    void page_requested(int browser, const QString& url);
    void load_finished(int browser, const QString& url, bool ok);
    // True while the page last asked of the browser is still to show. Meanwhile the window's
    // pane keeps what it showed before: the browser would draw its earlier page.
    bool loading(int browser) const { return load(browser).loading; }
    // The address last asked of the browser, which its own address follows only some turns later.
    const QString& page_asked(int browser) const { return load(browser).url; }
    // The page asked of the browser has drawn a frame in view.
    void page_drawn(int browser);
    // The pane shows `WebBrowser1` again after another panel. A browser kept out of view draws
    // nothing, and shown again it puts up the last frame it drew in view, an earlier page, until
    // its page has drawn: the pane covers it until then.
    void browser_shown_again();
    bool browser_covered() const { return covered_; }

    // What a wait for the page last asked of a browser waits for. A page to be printed is waited
    // for until it has loaded, at most `kPrintedPageLimitMs`; Print then prints what the browser
    // shows.
    enum class PageWait { Loaded, Drawn, Printed };
    static constexpr int kPrintedPageLimitMs = 30000;
    // A page that has loaded under the pane's cover but never says it is drawn (its script not
    // run, a renderer that hangs) is uncovered after this long, rather than leaving the pane
    // blank. A test of what the pane shows sets a limit no load reaches, so that its answer does
    // not depend on the machine.
    static constexpr int kUndrawnPageLimitMs = 5000;
    int undrawn_page_limit_ms = kUndrawnPageLimitMs;
    // Returns true once the wait is over, false once `limit` has passed first, letting every
    // event but the user's input run meanwhile.
    bool wait_for(int browser, PageWait wait, QDeadlineTimer limit);

    // The renderer of the browser stopped while showing a page: the first time since that page
    // was asked for it is loaded again; after that the pane explains in words, and the page is
    // no longer waited for.
    enum class RendererAnswer { Reload, Explain };
    RendererAnswer renderer_stopped(int browser);

    // A results click runs the calculation with the window's events let through now and then;
    // a close request meanwhile is held and carried out when the click has ended. The page
    // `WebBrowser1` showed before the click is stale from then on: the pane shows the browser
    // again only with a page asked for since.
    void calculation_started();
    // True when a close request came while it ran.
    bool calculation_ended();
    bool calculating() const { return calculating_; }
    // True when the request is held; false when the window may close now.
    bool hold_close();

  private:
    struct PageLoad {
        QString url;
        bool loading = false;
        bool drawn = false;
        bool reloaded = false;
    };
    PageLoad& load(int browser) { return loads_[browser != 0]; }
    const PageLoad& load(int browser) const { return loads_[browser != 0]; }
    bool wait_over(int browser, PageWait wait) const;
    void ended_wait();

    bool data_grid_page_stale_ = true;
    int first_row_ = 1;
    PageLoad loads_[2];
    QEventLoop* wait_ = nullptr;
    bool calculating_ = false;
    bool close_held_ = false;
    bool covered_ = false;
};

// The first rows of a grid a page that is not paged shows.
RowSpan first_page_rows();

// What the notes under a table count: its grid rows, or the circumstances or components of a
// results breakdown table, each of which has a baseline and a future row.
enum class CountedRows { Rows, Circumstances, Components };

// After a table: when `shown` leaves rows out, the line saying which rows of how many are shown
// and, in `where`, where the whole table is. Nothing when every row is shown.
void write_rows_note(PageWriter& page, RowSpan shown, int rows, const QString& where,
                     CountedRows counted = CountedRows::Rows);

// After a paged table: which rows of how many are shown, with links to the previous and next
// rows where there are any. Nothing when the whole table fits one part.
void write_paging_links(PageWriter& page, RowSpan shown, int rows, CountedRows counted);

// The link targets of the paging links.
inline const QString kNextRowsLink = QStringLiteral("function.xx7");
inline const QString kPreviousRowsLink = QStringLiteral("function.xx8");

// The text the page pane shows when the renderer stopped twice on a page.
QString renderer_stopped_page();

}  // namespace kestran
