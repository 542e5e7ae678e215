#include "get_maxmin.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "assessment_run.h"
#include "grid_titles.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "result_cells.h"
#include "run_core_data.h"

namespace kestran {
namespace {

constexpr int kFigureColumn[2] = {MitiPotCol::ShareOfTotal, MitiPotCol::Cost};

int figure_index(MaxMinFigure figure) { return figure == MaxMinFigure::Potential ? 0 : 1; }

// A component ID cell as IDs are compared; a figure beyond the range of an ID matches no
// component rather than being narrowed without meaning. Minus zero is the component 0.
std::optional<float> component_of_cell(double value) {
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(value) + 0.0f;
}

}  // namespace

MitigationExtremes::MitigationExtremes(AssessmentRun& run) : run_(run) {
    Grid& grid = run.ctx.miti.MitiPotGrid;
    const QChar sep = run.state.decimal_char();
    QString buffer;
    for (int r = 1; r < grid.Rows(); ++r) {
        const std::optional<float> id =
            component_of_cell(zeroed_cell_number(grid, r, MitiPotCol::CompId, sep));
        if (!id) continue;
        auto found = index_of_component_.constFind(*id);
        if (found == index_of_component_.cend()) {
            found = index_of_component_.insert(*id, static_cast<int>(components_.size()));
            components_.emplace_back();
        }
        Component& c = components_[static_cast<std::size_t>(*found)];
        c.rows.push_back(r);
        for (int f = 0; f < kFigures; ++f) {
            // An empty cell reads as the 0 it is later set to.
            const double v =
                parse_number(grid.TextView(r, kFigureColumn[f], buffer), sep).value_or(0.0);
            if (c.minimum[f] == 0 || v < c.minimum[f]) c.minimum[f] = v;
            if (v > c.maximum[f]) c.maximum[f] = v;
        }
    }
}

const MitigationExtremes::Component* MitigationExtremes::component(long long id, int figure) {
    const auto found = index_of_component_.constFind(static_cast<float>(id));
    if (found == index_of_component_.cend()) return nullptr;
    Component& c = components_[static_cast<std::size_t>(*found)];
    if (!c.cells_zeroed[figure]) {
        for (const int r : c.rows)
            zero_if_empty(run_.ctx.miti.MitiPotGrid, r, kFigureColumn[figure]);
        c.cells_zeroed[figure] = true;
    }
    return &c;
}

double MitigationExtremes::sum_over_children(long long parent_id, MaxMinMode mode,
                                             MaxMinFigure figure) {
    const int f = figure_index(figure);
    double total = 0;
    for (const long long child : run_.core->component_children(parent_id)) {
        const Component* c = component(child, f);
        const double best = !c ? 0 : (mode == MaxMinMode::Minimum ? c->minimum[f] : c->maximum[f]);
        // A child whose extreme would make the sum too large to hold is left out of it, and
        // named like a figure whose data is missing.
        if (std::isfinite(total + best))
            total += best;
        else
            run_.record_problem(
                QStringLiteral("%1: the mitigation range of %2 is too large to add up, left out")
                    .arg(get_component_name(run_.lookups(), parent_id),
                         get_component_name(run_.lookups(), child)));
    }
    return total;
}

double get_maxmin(AssessmentRun& run, long long parent_id, MaxMinMode mode, MaxMinFigure figure) {
    return MitigationExtremes(run).sum_over_children(parent_id, mode, figure);
}

}  // namespace kestran
