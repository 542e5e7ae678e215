#include "get_maxmin.h"

#include <cmath>
#include <limits>
#include <vector>

#include "assessment_run.h"
#include "grid_titles.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "result_cells.h"
#include "run_core_data.h"

namespace kestran {
namespace {

// A component ID cell as IDs are compared; a figure beyond the range of an ID matches no
// component rather than being narrowed without meaning.
float component_of_cell(double value) {
    if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
        return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(value);
}

}  // namespace

double get_maxmin(AssessmentRun& run, long long parent_id, MaxMinMode mode, MaxMinFigure figure) {
    Grid& grid = run.ctx.miti.MitiPotGrid;
    const QChar sep = run.state.decimal_char();
    const int value_col =
        figure == MaxMinFigure::Potential ? MitiPotCol::ShareOfTotal : MitiPotCol::Cost;
    // Each option row's component, read once for all the children.
    std::vector<float> row_component(static_cast<std::size_t>(grid.Rows()), 0);
    for (int r = 1; r < grid.Rows(); ++r)
        row_component[static_cast<std::size_t>(r)] =
            component_of_cell(zeroed_cell_number(grid, r, MitiPotCol::CompId, sep));
    double total = 0;
    for (const long long child : run.core->component_children(parent_id)) {
        double best = 0;
        for (int r = 1; r < grid.Rows(); ++r) {
            if (row_component[static_cast<std::size_t>(r)] != static_cast<float>(child)) continue;
            const double v = zeroed_cell_number(grid, r, value_col, sep);
            if (mode == MaxMinMode::Minimum) {
                if (best == 0 || v < best) best = v;
            } else if (v > best) {
                best = v;
            }
        }
        // A child whose extreme would make the sum too large to hold is left out of it, and
        // named like a figure whose data is missing.
        if (std::isfinite(total + best))
            total += best;
        else
            run.record_problem(
                QStringLiteral("%1: the mitigation range of %2 is too large to add up, left out")
                    .arg(get_component_name(run.state.core_lookup_tables, parent_id),
                         get_component_name(run.state.core_lookup_tables, child)));
    }
    return total;
}

}  // namespace kestran
