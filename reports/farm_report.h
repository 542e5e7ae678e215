#pragma once

#include <QString>
#include <functional>

#include "grid.h"
#include "left_out_notice.h"
#include "list_model.h"
#include "page_writer.h"
#include "program_state.h"

namespace kestran {

// The result grids the farm report pages are written from. MitPotMain is sorted in place on
// each page's sort column and left sorted on its combined rank (column 14), the order later
// readers (CSV export, saving) see. `left_out` is said above the figures of every page and
// chart.
struct FarmReportGrids {
    const Grid& OutputGrid;
    const Grid& ParentGridDisplay;
    const Grid& CompGridDisplay;
    Grid& MitPotMain;
    const Grid& QuantMitGrid;
    FarmLeftOut left_out = {};
};

// Steps of writing the report, for a progress bar running to 4 (the chart pages come first).
using ReportProgress = std::function<void(int)>;

// Whether report1.htm shows the totals before mitigation: a calculation has run and its totals
// differ from the saved ones, both worked with the same warming potentials and leaving out the
// same calculations (`left_out`: what the last run's results leave out), so that the two stand
// for the farm before and after its change. The comparison is of the unrounded totals.
bool shows_prior_to_mitigation(const ProgramState& state, const FarmLeftOut& left_out);

// The table of the saved totals, each rounded half to even to 2 decimals and written with the
// user's decimal separator.
void write_prior_to_mitigation_table(PageWriter& page, const ProgramState& state);

// Writes report1.htm, report2.htm, report3a/b/c.htm, report4.htm and chart1.htm to chart5.htm
// into `folder`. `pairs` is the wizard's impact pair list (Imp_List). Returns false at the first
// page that could not be written, with the writer's error() naming it.
bool write_farm_report_pages(PageWriter& page, const FarmReportGrids& grids,
                             const ProgramState& state, ListModel& pairs, const QString& folder,
                             const ReportProgress& progress = {});

}  // namespace kestran
