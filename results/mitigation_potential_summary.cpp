#include "mitigation_potential_summary.h"

#include <stdexcept>

#include "assessment_run.h"
#include "grid_titles.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "result_cells.h"

namespace kestran {
namespace {

// Cells copied unchanged: summary column `to` from column `from` of ModPotGrid, or of the
// class's ModMitiGridDisplay row.
struct Copy {
    int to;
    int from;
};
constexpr Copy kFromPotential[] = {{MitPotMainCol::Modification, ModPotCol::Modification},
                                   {MitPotMainCol::PotentialSingle, ModPotCol::Potential},
                                   {MitPotMainCol::Current, ModPotCol::Current},
                                   {MitPotMainCol::Reduction, ModPotCol::Reduction},
                                   {MitPotMainCol::ReductionOfTotal, ModPotCol::ShareOfTotal},
                                   {MitPotMainCol::OtherImpacts, ModPotCol::NetImpactChange}};
constexpr Copy kFromModifierClass[] = {{MitPotMainCol::Components, ModMitiCol::Components},
                                       {MitPotMainCol::PotentialRange, ModMitiCol::CO2e},
                                       {MitPotMainCol::Sequestration, ModMitiCol::Sequestration},
                                       {MitPotMainCol::Years, ModMitiCol::Years},
                                       {MitPotMainCol::DataQuality, ModMitiCol::DataQuality}};

// The ModMitiGridID row of the class; the same row of ModMitiGridDisplay describes it.
int modifier_class_row(const Grid& ModMitiGridID, float class_id, QChar sep) {
    for (int r = 1; r < ModMitiGridID.Rows(); ++r)
        if (cell_id(ModMitiGridID.TextMatrix(r, ModMitiIdCol::ClassId), sep) == class_id) return r;
    throw std::invalid_argument("no modifier class row for class " + std::to_string(class_id));
}

float current_annual_cost(const ProgramState& state, long long modifier_id) {
    if (modifier_id < 0 || modifier_id >= ProgramState::kModifierCostCount) return 0;
    return state.selected_class_costs[static_cast<std::size_t>(modifier_id)];
}

// The class's economics as the capital score, "#", the change of the annual score against
// the class the farm uses now (signed, "+0" for none) and, when there are any, "#" and the
// economic phrases; and the cost rank, higher for a cheaper change.
struct Economics {
    QString text;
    float cost_rank;
};

Economics rewrite_economics(const QString& economics, float current_cost, QChar sep) {
    // The scores stand before the first and the second "#"; the phrases follow.
    const float capital =
        static_cast<float>(parse_number(economics.section(QLatin1Char('#'), 0, 0)).value_or(0));
    const float annual =
        static_cast<float>(parse_number(economics.section(QLatin1Char('#'), 1, 1)).value_or(0));
    const QString phrases = economics.section(QLatin1Char('#'), 2);
    const float change = annual - current_cost;
    QString text = format_number(capital, sep) + QLatin1Char('#') +
                   (change >= 0 ? QStringLiteral("+") : QString()) + format_number(change, sep);
    if (!phrases.isEmpty()) text += QLatin1Char('#') + phrases;
    return {text, 11 - (capital + change)};
}

}  // namespace

void build_mitigation_potential_summary(AssessmentRun& run) {
    RunContext& ctx = run.ctx;
    const ProgramState& state = run.state;
    const QChar sep = state.decimal_char();
    Grid& summary = ctx.miti.MitPotMain;
    const Grid& potentials = ctx.miti.ModPotGrid;
    set_up_with_headers(summary, MitPotMainCol::Count, titles::MitPotMain);
    if (potentials.Rows() < 2) return;

    for (int r = 1; r < potentials.Rows(); ++r) {
        run.progress.let_events_run();
        const float class_id = cell_id(potentials.TextMatrix(r, ModPotCol::ClassId), sep);
        const long long modifier_id =
            get_class_modifier_id(run.lookups(), static_cast<double>(class_id));
        const double share = cell_number(potentials.TextMatrix(r, ModPotCol::ShareOfTotal), sep);
        const int row = append_row(summary);
        summary.setTextMatrix(row, MitPotMainCol::ClassId, format_number(class_id, sep));
        for (const Copy& c : kFromPotential)
            summary.setTextMatrix(row, c.to, potentials.TextMatrix(r, c.from));

        const int class_row = modifier_class_row(ctx.miti.ModMitiGridID, class_id, sep);
        const Grid& display = ctx.miti.ModMitiGridDisplay;
        for (const Copy& c : kFromModifierClass)
            summary.setTextMatrix(row, c.to, display.TextMatrix(class_row, c.from));
        const Economics economics =
            rewrite_economics(display.TextMatrix(class_row, ModMitiCol::Economics),
                              current_annual_cost(state, modifier_id), sep);
        summary.setTextMatrix(row, MitPotMainCol::Economics, economics.text);
        summary.setTextMatrix(row, MitPotMainCol::CostRank,
                              format_number(economics.cost_rank, sep));
        summary.setTextMatrix(row, MitPotMainCol::CombinedRank,
                              format_number(economics.cost_rank * share, sep));
    }
    summary.setCol(MitPotMainCol::ReductionOfTotal);
    summary.Sort(Grid::SortNumericAscending);
}

}  // namespace kestran
