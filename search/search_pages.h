#pragma once

#include <QString>

#include "grid.h"
#include "page_writer.h"
#include "program_state.h"
#include "search_controls.h"

namespace kestran {

// The pages of the search window, each rewritten whole in `folder` (the program folder). Every
// name and database text is made page-safe. Each returns false when the page could not be
// written, leaving the previous one in place.

// "search_parameters.htm": the parameters table (or "No Data"), and the "Search" link while
// automatic search is off.
bool create_searchP_html(const SearchControls& controls, const QString& folder,
                         const PageStamp& stamp);

// The parameters grid as a table whose class cells link to "<row>.xxx"; the two ID columns are
// never written. `sz` 0, 1 or 2 as the other tables take their size. Leaves the last row current.
void search_parameters_grid(PageWriter& page, Grid& mfg, int sz);

// "search_results.htm": the component line, then each factor table that found rows, with its
// references explained.
bool write_search_results_page(const ProgramState& state, const SearchControls& controls,
                               const QString& component_name, const QString& folder,
                               const PageStamp& stamp);

// The lower page in place of the results when the core holds rows it cannot tell apart: the
// refusal in the words the runs give it.
bool write_unreadable_core_page(const QString& refusal, const QString& folder,
                                const PageStamp& stamp);

// "working.htm", shown while a list filter or the all-components range runs.
bool write_working_page(const QString& folder, const PageStamp& stamp);

// The range views' pages: the upper "Show Range of Emissions" page, and the lower page with the
// range table of MSFlexGrid2 or "No Emissions Data".
bool write_range_heading_page(const QString& folder, const PageStamp& stamp);
bool write_range_results_page(const Grid& range, bool no_data, const QString& heading,
                              const QString& folder, const PageStamp& stamp);

}  // namespace kestran
