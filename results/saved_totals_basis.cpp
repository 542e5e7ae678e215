#include "saved_totals_basis.h"

#include <cmath>

#include "grid_titles.h"
#include "number_text.h"

namespace kestran {
namespace {

constexpr double kNoTotal = -99;

// A saved figure; an empty cell counts 0, text that is no number gives nothing.
std::optional<double> figure(const Grid& grid, int row, int col) {
    const QString& text = grid.TextMatrix(row, col);
    if (text.trimmed().isEmpty()) return 0.0;
    return parse_stored_number(text);
}

}  // namespace

std::optional<Gwp> saved_totals_gwp(const ProgramState& state, const Grid& CompGridID) {
    if (state.saved_total_emissions == kNoTotal || CompGridID.Rows() < 2) return std::nullopt;
    const Gwp now = state.gwp();
    // A run adds each record's CO2, its CH4 and N2O times their potentials, and the CO2e some
    // calculations give directly. A component with neither CH4 nor N2O totals the same on any
    // potentials, so its saved CO2e stands as it is; one with either is weighed again.
    double expected = 0;
    double scale = 1;
    for (int r = 1; r < CompGridID.Rows(); ++r) {
        const auto co2 = figure(CompGridID, r, CompIdCol::CO2);
        const auto ch4 = figure(CompGridID, r, CompIdCol::CH4);
        const auto n2o = figure(CompGridID, r, CompIdCol::N2O);
        const auto co2e = figure(CompGridID, r, CompIdCol::CO2e);
        if (!co2 || !ch4 || !n2o || !co2e) return std::nullopt;
        const bool weighed = *ch4 != 0 || *n2o != 0;
        const double ch4_co2e = now.co2e(Gas::CH4, *ch4);
        const double n2o_co2e = now.co2e(Gas::N2O, *n2o);
        expected += weighed ? *co2 + ch4_co2e + n2o_co2e : *co2e;
        scale += weighed ? std::fabs(*co2) + std::fabs(ch4_co2e) + std::fabs(n2o_co2e)
                         : std::fabs(*co2e);
    }
    // The saved figures hold 15 significant digits; a difference beyond their rounding is one
    // of potentials.
    if (std::fabs(expected - state.saved_total_emissions) > 1e-9 * scale) return std::nullopt;
    return now;
}

}  // namespace kestran
