#include "trial_recalculation.h"

#include "assessment_run.h"
#include "component_calculation.h"
#include "factor_lookup.h"
#include "grid_titles.h"
#include "number_text.h"
#include "run_core_data.h"

namespace kestran {
namespace {

const QString kTrialFactorOrder[] = {
    QStringLiteral("MJ"),   QStringLiteral("Score"),         QStringLiteral("CO2"),    QStringLiteral("CH4"),
    QStringLiteral("N2O"),  QStringLiteral("tCe"),           QStringLiteral("Cseq"),   QStringLiteral("Potential Max"),
    QStringLiteral("CS bio"), QStringLiteral("PM bio"),      QStringLiteral("Amount"),
};

double mean_quality(const ListModel& qualities) {
    if (qualities.ListCount() == 0) return 0;
    double sum = 0;
    for (int i = 0; i < qualities.ListCount(); ++i) sum += parse_number(qualities.List(i)).value_or(0.0);
    return round_half_even(sum / qualities.ListCount(), 2);
}

}  // namespace

void miti_calc5_new(AssessmentRun& run, long long component_id) {
    const std::vector<CalculationRow>& calculations = run.core->calculations(component_id);
    if (calculations.empty()) return;
    ProgramState& state = run.state;
    RunContext& ctx = run.ctx;
    const QChar sep = state.decimal_char();
    state.calc_count += 1;
    const QString mitigation_id = format_number(state.calc_count);
    const int rows_before = ctx.MitiCalcsGrid.Rows();
    for (const CalculationRow& calc : calculations) {
        if (calc.suspend == 1) continue;
        ctx.factor_row_modifiers.clear();
        ctx.current_value_id = 0;
        ctx.factor_row_quality = -99;
        ctx.DQList.Clear();
        std::optional<QString> text = equation_with_data_values(run, calc);
        if (!text) continue;
        bool missing = false;
        for (const QString& name : kTrialFactorOrder) {
            if (determine_data(run, *text, name, component_id, calc.mod_class, calc.impact_cat) == QLatin1String("-99")) {
                missing = true;
                break;
            }
        }
        if (missing) continue;
        const double quality = mean_quality(ctx.DQList);
        const std::optional<double> value = solve_recorded(run, *text, calc);
        if (!value) continue;
        Grid& g = ctx.MitiCalcsGrid;
        const int r = append_row(g);
        g.setTextMatrix(r, 0, QString::number(component_id));
        g.setTextMatrix(r, 1, QString::number(calc.calc_id));
        g.setTextMatrix(r, 2, ctx.current_parent_text);
        g.setTextMatrix(r, 3, QString::number(ctx.current_parent_id));
        g.setTextMatrix(r, 4, calc.impact_cat_text);
        g.setTextMatrix(r, 6, ctx.factor_row_modifiers);
        g.setTextMatrix(r, 7, QString::number(ctx.current_value_id));
        g.setTextMatrix(r, 8, format_number(*value, sep));
        g.setTextMatrix(r, 9, format_number(quality, sep));
        g.setTextMatrix(r, 11, mitigation_id);
    }
    if (ctx.MitiCalcsGrid.Rows() == rows_before) state.calc_count -= 1;
}

}  // namespace kestran
