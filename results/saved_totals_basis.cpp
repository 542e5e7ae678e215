#include "saved_totals_basis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <map>
#include <stdexcept>

#include "grid_titles.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "result_cells.h"

namespace kestran {
namespace {

constexpr double kNoTotal = -99;

// A saved figure; an empty cell counts 0, text that is no number gives nothing.
std::optional<double> figure(const Grid& grid, int row, int col) {
    const QString& text = grid.TextMatrix(row, col);
    if (text.trimmed().isEmpty()) return 0.0;
    return parse_stored_number(text);
}

// The figures of a component row that the totals are summed from, with the names the pages give
// them.
struct TotalsFigure {
    int col;
    const char* name;
};
constexpr TotalsFigure kTotalsFigures[] = {{CompIdCol::CO2, "CO2"},
                                           {CompIdCol::CH4, "CH4"},
                                           {CompIdCol::N2O, "N2O"},
                                           {CompIdCol::CO2e, "tCO2e"},
                                           {CompIdCol::Sequestration, "tCO2 sequestration"}};
constexpr int kTotalsFigureCount = std::size(kTotalsFigures);

// Per component ID, which of its figures are not 0, summed over its rows (a component is
// calculated once under each component it is ticked under). Nothing when a cell is no number.
std::optional<std::map<long long, std::array<bool, kTotalsFigureCount>>> figures_given(
    const Grid& grid, QChar sep) {
    std::map<long long, std::array<bool, kTotalsFigureCount>> given;
    for (int r = 1; r < grid.Rows(); ++r) {
        long long id = 0;
        try {
            id = cell_whole_id(grid.TextMatrix(r, CompIdCol::CompId), sep);
        } catch (const std::invalid_argument&) {
            return std::nullopt;
        }
        std::array<bool, kTotalsFigureCount>& component = given[id];
        for (int f = 0; f < kTotalsFigureCount; ++f) {
            const auto value = figure(grid, r, kTotalsFigures[f].col);
            if (!value) return std::nullopt;
            component[static_cast<std::size_t>(f)] =
                component[static_cast<std::size_t>(f)] || *value != 0;
        }
    }
    return given;
}

// The figures of each component under each parent, summed over its rows, in the order of
// kTotalsFigures. Nothing when an ID or a figure is no number.
using ComponentFigures =
    std::map<std::pair<long long, long long>, std::array<double, kTotalsFigureCount>>;
std::optional<ComponentFigures> component_figures(const Grid& grid, QChar sep) {
    ComponentFigures figures;
    for (int r = 1; r < grid.Rows(); ++r) {
        std::pair<long long, long long> key;
        try {
            key = {cell_whole_id(grid.TextMatrix(r, CompIdCol::CompId), sep),
                   cell_whole_id(grid.TextMatrix(r, CompIdCol::ParentId), sep)};
        } catch (const std::invalid_argument&) {
            return std::nullopt;
        }
        std::array<double, kTotalsFigureCount>& sums = figures[key];
        for (int f = 0; f < kTotalsFigureCount; ++f) {
            const auto value = figure(grid, r, kTotalsFigures[f].col);
            if (!value) return std::nullopt;
            sums[static_cast<std::size_t>(f)] += *value;
        }
    }
    return figures;
}

// The saved figures hold 15 significant digits; a difference beyond their rounding is one of
// figures.
bool same_figure(double a, double b) {
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// Whether the saved emissions total is what the component rows saved beside it add up to with
// the potentials in force now; nothing when they cannot tell.
std::optional<bool> saved_totals_add_up_now(const ProgramState& state, const Grid& CompGridID) {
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
    return std::fabs(expected - state.saved_total_emissions) <= 1e-9 * scale;
}

}  // namespace

std::optional<Gwp> saved_totals_gwp(const ProgramState& state, const Grid& CompGridID) {
    if (saved_totals_add_up_now(state, CompGridID) == true) return state.gwp();
    return std::nullopt;
}

bool saved_totals_on_other_potentials(const ProgramState& state, const Grid& CompGridID) {
    return saved_totals_add_up_now(state, CompGridID) == false;
}

SavedResultsBasis saved_results_basis(const Grid& saved, const Grid& now, QChar decimal_separator) {
    const auto saved_figures = component_figures(saved, decimal_separator);
    const auto now_figures = component_figures(now, decimal_separator);
    if (saved.Rows() < 2 || !saved_figures || !now_figures) return SavedResultsBasis::Other;
    if (saved_figures->size() != now_figures->size()) return SavedResultsBasis::Other;
    bool co2e_differs = false;
    for (const auto& [key, figures] : *saved_figures) {
        const auto in_now = now_figures->find(key);
        if (in_now == now_figures->end()) return SavedResultsBasis::Other;
        for (int f = 0; f < kTotalsFigureCount; ++f) {
            const auto i = static_cast<std::size_t>(f);
            if (same_figure(figures[i], in_now->second[i])) continue;
            if (kTotalsFigures[f].col != CompIdCol::CO2e) return SavedResultsBasis::Other;
            co2e_differs = true;
        }
    }
    return co2e_differs ? SavedResultsBasis::OtherPotentials : SavedResultsBasis::Same;
}

SavedResultsBasis judged_with_core_data(SavedResultsBasis rows_basis, const QString& saved,
                                        const QString& now) {
    if (saved.isEmpty() || saved == now) return rows_basis;
    return rows_basis == SavedResultsBasis::Same ? SavedResultsBasis::OtherCoreData
                                                 : SavedResultsBasis::Other;
}

QString earlier_basis_text(SavedResultsBasis basis, const Gwp& now) {
    switch (basis) {
        case SavedResultsBasis::Same:
            return {};
        case SavedResultsBasis::OtherCoreData:
            return QStringLiteral(
                "These figures were worked with earlier core data than the data in use now: the "
                "mitigation options' factors, costs or classes may differ. Recalculate to have "
                "them worked from the data in use now.");
        case SavedResultsBasis::OtherPotentials:
            return QStringLiteral(
                       "These figures were worked with the warming potentials in use when they "
                       "were saved, not with those in use now (CH4 %1, N2O %2). Recalculate to "
                       "have them worked with these.")
                .arg(now.ch4)
                .arg(now.n2o);
        case SavedResultsBasis::Other:
            break;
    }
    return QStringLiteral(
        "These figures were worked with the core data and warming potentials in use when they "
        "were saved, or before the farm's last changes were saved: the farm as saved calculates "
        "to other figures now. Recalculate to have them worked from the farm and data in use "
        "now.");
}

std::optional<QStringList> saved_totals_lack(const Grid& saved, const Grid& run,
                                             const ProgramState& state) {
    if (saved.Rows() < 2) return std::nullopt;
    const auto saved_given = figures_given(saved, state.decimal_char());
    const auto run_given = figures_given(run, state.decimal_char());
    if (!saved_given || !run_given) return std::nullopt;
    for (const auto& [id, figures] : *saved_given) {
        const auto in_run = run_given->find(id);
        for (int f = 0; f < kTotalsFigureCount; ++f) {
            const auto i = static_cast<std::size_t>(f);
            if (figures[i] && (in_run == run_given->end() || !in_run->second[i]))
                return std::nullopt;
        }
    }
    QStringList lacks;
    const auto tables = state.core_lookup_tables();
    for (const auto& [id, figures] : *run_given) {
        const auto in_saved = saved_given->find(id);
        QStringList names;
        bool any_saved = false;
        for (int f = 0; f < kTotalsFigureCount; ++f) {
            const auto i = static_cast<std::size_t>(f);
            const bool saved_figure = in_saved != saved_given->end() && in_saved->second[i];
            any_saved = any_saved || saved_figure;
            if (figures[i] && !saved_figure) names << QString::fromLatin1(kTotalsFigures[f].name);
        }
        if (names.isEmpty()) continue;
        const QString component = get_component_name(*tables, id);
        lacks << (any_saved ? component + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                                  QLatin1Char(')')
                            : component);
    }
    return lacks;
}

}  // namespace kestran
