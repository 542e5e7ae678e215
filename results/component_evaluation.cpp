#include "component_evaluation.h"

#include "assessment_run.h"
#include "calculation_problems.h"
#include "component_calculation.h"
#include "equation_substitution.h"
#include "no_data.h"
#include "run_core_data.h"

namespace kestran {
namespace {

constexpr int kEmissionCalculation = 1;

}  // namespace

ComponentCo2e evaluate_component_calculations(AssessmentRun& run, long long component_id,
                                              const GasValues& gases, const QString& modifier_key) {
    const ProgramState& state = run.state;
    struct GasField {
        QString name;
        const std::optional<double>& value;
        std::optional<int> gwp;
    };
    const GasField gas_order[] = {{QStringLiteral("CO2"), gases.co2, std::nullopt},
                                  {QStringLiteral("CH4"), gases.ch4, state.gwp().factor(Gas::CH4)},
                                  {QStringLiteral("N2O"), gases.n2o, state.gwp().factor(Gas::N2O)},
                                  {QStringLiteral("tCe"), gases.tce, std::nullopt}};
    bool has_emission_calculation = false;
    bool refused = false;
    bool counted = false;
    double total = 0;
    for (const CalculationRow& calc : run.core->calculations(component_id)) {
        if (calc.type != kEmissionCalculation) continue;
        has_emission_calculation = true;
        if (calc.suspend == 1) continue;
        if (calc.mod_class != 0 &&
            !modifier_key.contains(QStringLiteral("-%1-").arg(calc.mod_class)))
            continue;
        if (record_equation_fault(run, calc)) {
            refused = true;
            continue;
        }
        counted = true;
        std::optional<QString> text = equation_with_data_values(run, calc);
        if (!text) continue;
        std::optional<QString> equation;
        for (const GasField& gas : gas_order) {
            if (!gas.value) continue;
            if (*gas.value == kNoData) break;
            if (substitute_source_value(*text, gas.name, *gas.value, state.decimal_char()) ==
                kNoValueText)
                continue;
            equation = gas.gwp ? QLatin1Char('(') + *text + QStringLiteral(")*") +
                                     QString::number(*gas.gwp)
                               : *text;
            break;
        }
        if (!equation) continue;
        if (const std::optional<double> value = solve_recorded(run, *equation, calc))
            total += *value;
    }
    if (!has_emission_calculation) return {};
    if (refused && !counted) return {std::nullopt, true};
    return {total};
}

}  // namespace kestran
