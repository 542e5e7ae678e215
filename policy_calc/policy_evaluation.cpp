#include "policy_evaluation.h"

#include <algorithm>

#include "calculation_problems.h"
#include "data_quality.h"
#include "equation_solving.h"
#include "equation_substitution.h"
#include "lookup_tables.h"
#include "modifier_key.h"
#include "no_data.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "run_core_data.h"

namespace kestran {

namespace {

// The modifier of a class ID read from a project (0..1000, so never a loose number): asked for
// every class of every component and row, it is an array access.
long long modifier_of(const CoreLookupTables& tables, long long class_id) {
    return table_entry(tables.class_mod_info, class_id)[CoreLookupTables::kModIdColumn];
}

// Whether the row's quantities give an equation any: with every quantity it takes at 0, it
// reads the same as with none.
bool gives_quantity(const QString& equation, const PolicyDataValues& data_values) {
    return substitute_data_values(equation, data_values, QLatin1Char('.')) !=
           substitute_data_values(equation, PolicyDataValues{}, QLatin1Char('.'));
}

}  // namespace

std::vector<long long> merged_classes(const CoreLookupTables& tables,
                                      const std::vector<long long>& component_classes,
                                      const std::vector<long long>& fixed_classes) {
    std::vector<long long> merged;
    merged.reserve(component_classes.size());
    for (const long long c : component_classes) {
        const long long modifier = modifier_of(tables, c);
        long long chosen = c;
        if (modifier != 0)
            for (const long long f : fixed_classes)
                if (modifier_of(tables, f) == modifier) {
                    chosen = f;
                    break;
                }
        merged.push_back(chosen);
    }
    std::sort(merged.begin(), merged.end());
    merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
    return merged;
}

TrialKeys policy_mod_keys(const CoreLookupTables& tables, long long component_id,
                          std::vector<long long> classes) {
    std::sort(classes.begin(), classes.end());
    std::vector<long long> emissions, sequestration, other;
    for (const long long c : classes) {
        if (tables.comp_class_emissions(component_id, c) == 1) emissions.push_back(c);
        if (tables.comp_class_sequestration(component_id, c) == 1) sequestration.push_back(c);
        if (tables.comp_class_other_impacts(component_id, c) == 1) other.push_back(c);
    }
    return {modifier_key(std::move(emissions)), modifier_key(std::move(sequestration)),
            modifier_key(std::move(other))};
}

void policy_calc(PolicyEvaluator& evaluator, long long component_id, const TrialKeys& keys,
                 const PolicyDataValues& data_values, int fixed_mod_row, PolicyCalcRows& rows) {
    const FactorSource source{evaluator.core, evaluator.gwp, QLatin1Char('.')};
    const auto name = [&](const QString& problem) {
        if (!evaluator.problems.contains(problem)) evaluator.problems << problem;
    };
    const std::vector<CalculationRow>& calculations = evaluator.core.calculations(component_id);
    if (calculations.empty())
        name(no_calculation_problem(get_component_name(evaluator.tables, component_id)));
    for (const CalculationRow& calc : calculations) {
        if (calc.suspend == 1) continue;
        const auto what = [&] {
            return QStringLiteral("%1, calculation %2")
                .arg(get_component_name(evaluator.tables, component_id), calc.calc_id_text);
        };
        PolicyEvaluation evaluation;
        evaluation.keys = keys;
        NotedFactors& noted = evaluation.noted;
        noted.collect_references = true;
        if (calc.equation_fault) {
            name(equation_fault_problem(what(), calc));
            continue;
        }
        if (QStringView(calc.equation).trimmed().isEmpty()) {
            name(QStringLiteral("%1: its equation is empty; left out").arg(what()));
            continue;
        }
        std::optional<QString> text =
            substitute_data_values(calc.equation, data_values, QLatin1Char('.'));
        if (!text) {
            name(unreadable_reference_problem(what(), calc.equation));
            continue;
        }
        const std::optional<long long> impact_category =
            calc.impact_cat_text.isEmpty() ? std::nullopt
                                           : std::optional<long long>(calc.impact_cat);
        bool missing = false;
        const QStringList& names = trial_factor_order();
        for (qsizetype n = 0; n < names.size(); ++n) {
            // Quantities put in are numbers, which neither form nor hide a name.
            if ((calc.factor_names & (1u << n)) == 0) continue;
            const QString& name = names[n];
            const QString result = determine_data(source, *text, name, component_id, calc.mod_class,
                                                  impact_category, evaluation.keys, noted);
            if (result == kNoValueText) {
                missing = true;
                break;
            }
        }
        if (noted.unreadable) name(QStringLiteral("%1: %2").arg(what(), *noted.unreadable));
        const auto name_missing_row = [&](const FactorRowNotFound& row, MissingRowOutcome outcome) {
            evaluator.missing_rows.add(
                missing_factor_row_problem(what(), row.table, row.modifier_key, impact_category,
                                           outcome),
                fixed_mod_row, gives_quantity(calc.equation, data_values));
        };
        if (missing) {
            if (const auto& emissions = noted.rows_not_found[0])
                name_missing_row(*emissions, MissingRowOutcome::LeftOut);
            continue;
        }
        const double quality = mean_data_quality(noted.DQList);
        const std::optional<double> solved =
            solve_equation(evaluator.equation, *text, evaluator.decimal_separator,
                           [&](const QString& description, bool refused) {
                               name(equation_problem_text(what(), description, refused));
                           });
        if (!solved) continue;
        const std::optional<double> value = value_as_written(*solved);
        if (!value) {
            name(QStringLiteral("%1: gave %2, beyond the numbers it can hold; left out")
                     .arg(what(), format_number(*solved)));
            continue;
        }
        // A missing Sequestration or Other impacts row gives 0 rather than drop the calculation;
        // the figure stands, but it is named so that the 0 is not taken for the core's own.
        for (std::size_t t = 1; t < noted.rows_not_found.size(); ++t)
            if (const auto& not_found = noted.rows_not_found[t])
                name_missing_row(*not_found, MissingRowOutcome::CountedAsZero);
        PolicyCalcRow row;
        row.component_id = static_cast<int>(component_id);
        row.calc_id = calc.calc_id;
        if (impact_category) row.impact_category = static_cast<int>(*impact_category);
        row.modifiers = noted.factor_row_modifiers;
        row.value_id = noted.current_value_id;
        row.value = *value;
        row.quality = quality;
        row.references = std::move(noted.references_text);
        row.fixed_mod_row = fixed_mod_row;
        rows.push_back(std::move(row));
    }
}

}  // namespace kestran
