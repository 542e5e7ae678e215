#pragma once

#include <QString>

#include "left_out_block.h"
#include "page_writer.h"
#include "policy_page_lifecycle.h"
#include "policy_project.h"

namespace kestran {

struct ProgramState;

// Where the policy window shows its pages: `WebBrowser1` or `WebBrowser2`, given the written
// page's path. The window loads the page; tests record what would be shown.
class PolicyPageView {
  public:
    enum class Browser { WebBrowser1, WebBrowser2 };
    virtual ~PolicyPageView() = default;
    virtual void show_page(Browser browser, const QString& path) = 0;
    // Shows a page that must be seen while the caller keeps the window's thread busy: returns
    // once the browser has loaded it.
    virtual void show_waiting_page(Browser browser, const QString& path) {
        show_page(browser, path);
    }

    // Which page is stale, how much of a grid the pages show, and the rest of their life.
    PolicyPageLifecycle pages;
};

// What writing a page needs: the program folder the pages go into, the writer (with its stamp)
// and the view that shows them.
struct PolicyPageContext {
    QString program_folder;
    PageWriter& writer;
    PolicyPageView& view;
};

// The coloured title table of the policy pages.
void html_policy_header(PageWriter& page, const QString& title, const QString& colour);

// "policy_welcome.htm", "policy_project.htm", "policy.htm" and "data_grid.htm", each written
// from the project's current state and then shown; of the data grid and the result breakdowns
// they show the first rows (PolicyPageLifecycle). Texts from users, files and the
// database are escaped, so no note or name can add markup or a link command. False when the
// page could not be written; the view then shows nothing new.
bool html_intro(const PolicyPageContext& context);
bool html_policy_project(PolicyProject& project, const ProgramState& state,
                         const PolicyPageContext& context);
bool show_html_policy(const PolicyProject& project, const PolicyPageContext& context);
bool print_data_grid(const PolicyProject& project, const PolicyPageContext& context);

// A breakdown table of the results (`PolicyRep2Grid` or `PolicyRep3Grid`) on a page that shows
// its first rows only, with the note of how many there are and which page shows them all.
enum class BreakdownTable { Circumstances, Components };
void write_breakdown_part(PageWriter& page, const Grid& grid, const ProgramState& state,
                          ListModel& pairs, BreakdownTable table);

// Above the results: what the last calculation left out (its items and its calculations, in the
// words of its messages) and the typed values the project keeps aside (`kept_aside_notice`).
void write_policy_left_out(PageWriter& page, const PolicyProject& project);

// The reference texts of the last calculation in ascending order of the number they begin with
// (a text without one counts as 0), texts of equal numbers in list order; a reference without a
// text shows its number.
QStringList sorted_reference_texts(const ListModel& references, const ProgramState& state);

}  // namespace kestran
