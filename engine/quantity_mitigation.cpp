#include "quantity_mitigation.h"

#include <algorithm>
#include <unordered_map>

#include "assessment_run.h"
#include "calc_row_totals.h"
#include "database.h"
#include "grid_titles.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "predicates.h"
#include "record_values.h"
#include "result_cells.h"
#include "run_core_data.h"
#include "run_workspace.h"
#include "text_routines.h"

namespace kestran {
namespace {

struct ComponentResult {
    double emissions = 0;
    double sequestration = 0;
    QString impacts;
};

// The current farm's results: the first `Farm Results` row of each component, and the farm's
// total emissions over all rows.
struct FarmResults {
    std::unordered_map<long long, ComponentResult> first_row;
    double total_emissions = 0;
};

FarmResults read_farm_results(Database& db, QChar sep) {
    FarmResults farm;
    for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("Farm Results"))); !rs.Eof();
         rs.MoveNext()) {
        const double emissions = cell_number(rs.text(QStringLiteral("tCO2e")), sep);
        farm.total_emissions += emissions;
        farm.first_row.try_emplace(
            rs.whole(QStringLiteral("Comp ID")),
            ComponentResult{emissions, cell_number(rs.text(QStringLiteral("tCO2 seq")), sep),
                            rs.text(QStringLiteral("Other impacts"))});
    }
    return farm;
}

// Adds a component's impacts, divided by `divisor`, to the running impacts per unit.
void add_impacts_per_unit(const QString& impacts, double divisor, RunContext& ctx, QChar sep) {
    ctx.impacts.Imp_List_CFarm1.Clear();
    if (impacts.isEmpty()) return;
    QString pairs = impacts;
    fill_list_from_pairs(pairs, ctx.impacts.Imp_List_CFarm1, sep);
    for (int p = 0; p < ctx.impacts.Imp_List_CFarm1.ListCount(); ++p) {
        CalcRecord per_unit;
        per_unit.value_id = kValueOtherImpact;
        per_unit.impact_cat = ctx.impacts.Imp_List_CFarm1.ItemData(p);
        per_unit.value = cell_number(ctx.impacts.Imp_List_CFarm1.List(p), sep) / divisor;
        add_impact_score(per_unit, ctx.impacts.Imp_List_CFarm2, sep);
    }
}

// The reduction per unit as a share of the farm's total emissions. One unit of a quantity
// smaller than one would stand for more than the whole farm; no reduction can exceed it.
QString share_of_total(double reduction, double total, QChar sep) {
    if (total <= 0) return QStringLiteral("0");
    return format_number(std::min(round_readable(100 * reduction / total, 1), 100.0), sep);
}

}  // namespace

void mitigate_by_quant(AssessmentRun& run) {
    RunContext& ctx = run.ctx;
    const ProgramState& state = run.state;
    const QChar sep = state.decimal_char();
    Grid& grid = ctx.miti.QuantMitGrid;
    set_up_with_headers(grid, QuantMitCol::Count, titles::QuantMitGrid);
    WorkspaceScope workspace(run);
    const FarmResults farm = read_farm_results(workspace.db(), sep);

    const Grid& quantities = run.wizard.MSFlexGrid2();
    for (int r = 1; r < quantities.Rows(); ++r) {
        const long long data_id =
            loose_id(quantities.TextMatrix(r, WizardSelection::QuantityCol::DataItemId));
        const double q =
            parse_number(quantities.TextMatrix(r, WizardSelection::QuantityCol::Data), sep)
                .value_or(0.0);
        if (q == 0) continue;
        const std::vector<long long>& components = run.core->data_comp_calcs_components(data_id);
        if (components.empty()) continue;

        const int row = append_row(grid);
        grid.setTextMatrix(row, QuantMitCol::Item,
                           quantities.TextMatrix(r, WizardSelection::QuantityCol::Item));
        grid.setTextMatrix(row, QuantMitCol::Quantity, format_number(q, sep));
        grid.setTextMatrix(row, QuantMitCol::Per, get_data_item_units(state, data_id, 2));
        grid.setTextMatrix(row, QuantMitCol::Economics, get_data_item_economics(state, data_id, 2));

        double reduction = 0;
        double sequestration = 0;
        ctx.impacts.Imp_List_CFarm2.Clear();
        for (const long long component : components) {
            const auto it = farm.first_row.find(component);
            if (it == farm.first_row.end()) continue;
            const ComponentResult& result = it->second;
            // A percentage drives the component's figures through 100 minus its value, so
            // lowering it raises them.
            double divisor = 0;
            if (is_listed_id_pair(component, data_id) == 1) {
                if (q < 100) reduction -= result.emissions / (100 - q);
                divisor = 100 - q;
            } else {
                if (q > 0) reduction += result.emissions / q;
                divisor = q;
            }
            if (divisor == 0) divisor = 1;
            add_impacts_per_unit(result.impacts, divisor, ctx, sep);
            sequestration += result.sequestration / divisor;
        }
        grid.setTextMatrix(row, QuantMitCol::ReductionPerUnit,
                           format_number(round_readable(reduction, 2), sep));
        grid.setTextMatrix(row, QuantMitCol::ShareOfTotal,
                           share_of_total(reduction, farm.total_emissions, sep));
        grid.setTextMatrix(row, QuantMitCol::SequestrationPerUnit,
                           format_number(round_readable(sequestration, 2), sep));
        grid.setTextMatrix(row, QuantMitCol::OtherImpacts,
                           impact_list_text(ctx.impacts.Imp_List_CFarm2));
    }
    grid.setCol(QuantMitCol::ShareOfTotal);
    grid.Sort(Grid::SortNumericAscending);
}

}  // namespace kestran
