#pragma once

#include <QString>

#include "policy_pages.h"

namespace kestran {

struct PolicyProject;
struct ProgramState;

// "results.htm" while the calculation runs: the page start and a centred "Calculating please
// wait..." with the loading picture; shown in `WebBrowser1`.
bool write_waiting_page(const PolicyPageContext& context);

// What brings results after a refused calculation: calculating again (the core database could
// not be read, say), or an edit of the values that the refusal named.
enum class OutOfDate { UntilCalculated, UntilEdited };

// "results.htm" when the last calculation gave no results: the title bar, that the results are
// out of date, `reason` (the message that refused the calculation; a general sentence when it
// is empty) and the "Calculate results" link, or the "Edit data" link while the project as it
// stands would be refused again; shown in `WebBrowser1`.
bool write_out_of_date_page(const QString& reason, OutOfDate until,
                            const PolicyPageContext& context);

// "results.htm" for a results node (`R1` all results, `R2` total, `R3` by circumstances, `R4`
// by components, `R5` references) from the result grids as they stand; shown in `WebBrowser1`.
// Names, notes and reference texts are escaped. Above the figures each names the calculations
// the run left out of them or counted as 0. `R1` shows the first rows of the breakdowns;
// `R3` and `R4` show the part of theirs the view's page lifecycle has come to.
bool write_results_page(PolicyProject& project, const ProgramState& state, const QString& node_key,
                        const PolicyPageContext& context);

}  // namespace kestran
