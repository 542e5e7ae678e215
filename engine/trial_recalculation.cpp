#include "trial_recalculation.h"

#include "assessment_run.h"
#include "calculation_problems.h"
#include "component_calculation.h"
#include "data_quality.h"
#include "equation_substitution.h"
#include "factor_lookup.h"
#include "grid_titles.h"
#include "no_data.h"
#include "number_text.h"
#include "run_core_data.h"
#include "trial_equation.h"

namespace kestran {
namespace {

QString value_id_text(int value_id) {
    static const QString texts[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    return value_id >= 0 && value_id <= 10 ? texts[value_id] : QString::number(value_id);
}

// One calculation's value under the trial keys by writing the factor values into its text and
// solving that; nothing when the calculation gives no row.
std::optional<double> value_by_text(AssessmentRun& run, const CalculationRow& calc,
                                    long long component_id, const TrialKeys& keys,
                                    NotedFactors& noted) {
    std::optional<QString> text = equation_with_data_values(run, calc);
    if (!text || is_no_value_equation(*text, run.state.decimal_char())) return std::nullopt;
    const QStringList& names = trial_factor_order();
    for (qsizetype n = 0; n < names.size(); ++n) {
        // A name the equation does not hold leaves it and every noted value untouched.
        if (!(calc.factor_names & (1u << n))) continue;
        if (determine_data(run, *text, names[n], component_id, calc.mod_class, calc.impact_cat,
                           keys, noted) == kNoValueText)
            return std::nullopt;
    }
    return solve_recorded(run, *text, calc);
}

// The same through the equation prepared for the search where there is one.
std::optional<double> calculation_value(AssessmentRun& run, const CalculationRow& calc,
                                        long long component_id, const TrialKeys& keys,
                                        TrialEquations* equations, NotedFactors& noted) {
    if (TrialEquation* prepared = equations ? equations->of(run, calc) : nullptr) {
        const TrialEquation::Result result = prepared->solve(
            run, calc, component_id, keys, noted, calculation_problem_recorder(run, calc));
        switch (result.outcome) {
            case TrialEquation::Outcome::NoData:
            case TrialEquation::Outcome::Refused:
                return std::nullopt;
            case TrialEquation::Outcome::Solved:
                return result.value;
            case TrialEquation::Outcome::NeedsText:
                noted = NotedFactors();
                break;
        }
    }
    return value_by_text(run, calc, component_id, keys, noted);
}

}  // namespace

void miti_calc5_new(AssessmentRun& run, long long component_id, const TrialKeys& keys,
                    TrialEquations* equations) {
    const std::vector<CalculationRow>& calculations = run.core->calculations(component_id);
    if (calculations.empty()) return;
    ProgramState& state = run.state;
    RunContext& ctx = run.ctx;
    const QChar sep = state.decimal_char();
    state.calc_count += 1;
    // The cells that repeat on every row of the trial share one text: a search can write
    // hundreds of thousands of rows, and copies of one text cost no memory of their own.
    const QString mitigation_id = format_number(state.calc_count);
    const QString component_text = QString::number(component_id);
    const QString parent_id_text = QString::number(ctx.trial.current_parent_id);
    const int rows_before = ctx.calc.MitiCalcsGrid.Rows();
    for (const CalculationRow& calc : calculations) {
        if (calc.suspend == 1 || record_equation_fault(run, calc)) continue;
        NotedFactors noted;
        const std::optional<double> value =
            calculation_value(run, calc, component_id, keys, equations, noted);
        if (noted.unreadable) calculation_problem_recorder(run, calc)(*noted.unreadable, true);
        if (!value) continue;
        const double quality = mean_data_quality(noted.DQList);
        Grid& g = ctx.calc.MitiCalcsGrid;
        const int r = append_row(g);
        g.setTextMatrix(r, CalcCol::CompId, component_text);
        g.setTextMatrix(r, CalcCol::CalcId, calc.calc_id_text);
        g.setTextMatrix(r, CalcCol::ParentText, ctx.trial.current_parent_text);
        g.setTextMatrix(r, CalcCol::ParentId, parent_id_text);
        g.setTextMatrix(r, CalcCol::ImpactCat, calc.impact_cat_text);
        g.setTextMatrix(r, CalcCol::Modifiers, noted.factor_row_modifiers);
        g.setTextMatrix(r, CalcCol::ValueId, value_id_text(noted.current_value_id));
        g.setNumber(r, CalcCol::Value, *value, sep);
        g.setNumber(r, CalcCol::DataQuality, quality, sep);
        g.setTextMatrix(r, CalcCol::MitigationId, mitigation_id);
    }
    if (ctx.calc.MitiCalcsGrid.Rows() == rows_before) state.calc_count -= 1;
}

}  // namespace kestran
