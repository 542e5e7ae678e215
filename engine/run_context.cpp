#include "run_context.h"

#include "number_text.h"

namespace kestran {

void fill_distinct_ids(const Grid& grid, int col, ListModel& list) {
    list.Clear();
    std::vector<float> seen;
    for (int r = 1; r < grid.Rows(); ++r) {
        const QString& text = grid.TextMatrix(r, col);
        const float value = static_cast<float>(parse_number(text).value_or(0.0));
        if (std::find(seen.begin(), seen.end(), value) != seen.end()) continue;
        seen.push_back(value);
        list.AddItem(text);
    }
}

bool holds_mitigation_options(const MitigationGrids& miti) {
    return miti.MitPotMain.Rows() > 1 || miti.QuantMitGrid.Rows() > 1;
}

}  // namespace kestran
