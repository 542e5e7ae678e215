#pragma once

#include <functional>

namespace kestran {

struct AssessmentRun;
class Grid;

// Looks at the mitigation options of the workspace from the side of each variable class in
// lstUniqueVMC: one row of ModMitiGridDisplay and ModMitiGridID per class that occurs in some
// option's modifier key, with the components it affects, the farm-level ranges of their
// emissions, sequestration and years over those options, the lowest impact values of the first
// such component, the class's costs and economic notes, and the average data quality of each
// component's first option. A class that no option holds gets no row.
void miti_mod_cross2(AssessmentRun& run);
// The same from the grids `Mitigation Options` is written from (MitiGridID and MitiGridDisplay,
// row for row), without reading the table back. The options are gathered on a thread of their
// own while `meanwhile` runs, which may only read those grids and must leave the run's impact
// work list (Imp_List) alone.
void miti_mod_cross2(
    AssessmentRun& run, const Grid& option_ids, const Grid& option_display,
    const std::function<void()>& meanwhile = [] {});

}  // namespace kestran
