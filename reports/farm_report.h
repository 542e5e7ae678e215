#pragma once

#include <QString>
#include <functional>

#include "grid.h"
#include "left_out_notice.h"
#include "list_model.h"
#include "page_writer.h"
#include "program_state.h"
#include "run_context.h"

namespace kestran {

// The result grids the farm report pages are written from. MitPotMain is sorted in place on
// each page's sort column and left sorted on its combined rank (column 14), the order later
// readers (CSV export, saving) see. `left_out` is said above the figures of every page and
// chart. `options_calculated` false: the results were worked without a mitigation search and no
// options of their farm are held, which the overview and the mitigation pages say.
struct FarmReportGrids {
    const Grid& OutputGrid;
    const Grid& ParentGridDisplay;
    const Grid& CompGridDisplay;
    Grid& MitPotMain;
    const Grid& QuantMitGrid;
    FarmLeftOut left_out = {};
    bool options_calculated = true;
    // Said above the figures of every page: results read from a file on an earlier basis.
    QString earlier_basis = {};
};

// The grids of the results a run context holds, with what they leave out.
FarmReportGrids farm_report_grids(RunContext& ctx);

// What the overview and the mitigation pages say of results worked without mitigation options.
extern const QString kNoOptionsCalculatedText;

// Steps of writing the report, for a progress bar running to 4 (the chart pages come first).
using ReportProgress = std::function<void(int)>;

// Whether report1.htm shows the totals before mitigation: a calculation has run and its totals
// differ from the saved ones, both worked with the same warming potentials and from the same
// calculations, so that the two stand for the farm before and after its change. Totals a run of
// this wizard saved leave out the same calculations as `left_out` (what the last run's results
// leave out); totals read from the file hold a figure wherever the run's do, or what they lack
// is known (`left_out.saved_totals_lack`) and said beside them. The comparison is of the unrounded
// totals.
bool shows_prior_to_mitigation(const ProgramState& state, const FarmLeftOut& left_out);

// Why report1.htm shows no totals before mitigation though a calculation has run and its totals
// differ from the saved ones: the saved totals were worked with other warming potentials than
// the run's, so that the two do not compare (the potentials this wizard's own run saved them
// with, or those the file's saved rows show them worked with, `left_out`). Empty when the totals
// are shown, or are left out for another reason, which the report says elsewhere.
QString prior_to_mitigation_withheld(const ProgramState& state, const FarmLeftOut& left_out);

// The heading of what saved totals read from the file lack of the run's figures.
extern const QString kPriorTotalsLackText;
// What is said beside saved totals read from the file that the farm it holds no longer
// calculates to.
extern const QString kPriorTotalsOtherBasisText;

// The table of the saved totals, each rounded half to even to 2 decimals and written with the
// user's decimal separator, and below it what they lack of the run's figures, if anything, and
// that they were worked on another basis, if so.
void write_prior_to_mitigation_table(PageWriter& page, const ProgramState& state,
                                     const FarmLeftOut& left_out);

// Writes report1.htm, report2.htm, report3a/b/c.htm, report4.htm and chart1.htm to chart5.htm
// into `folder`. `pairs` is the wizard's impact pair list (Imp_List). Returns false at the first
// page that could not be written, with the writer's error() naming it.
bool write_farm_report_pages(PageWriter& page, const FarmReportGrids& grids,
                             const ProgramState& state, ListModel& pairs, const QString& folder,
                             const ReportProgress& progress = {});

}  // namespace kestran
