#include "component_calculation.h"

#include "assessment_run.h"
#include "calculation_problems.h"
#include "equation/calculation_check.h"
#include "equation/cls_equation.h"
#include "equation_solving.h"
#include "equation_substitution.h"
#include "factor_lookup.h"
#include "grid_titles.h"
#include "locale_decimal.h"
#include "modifier_string.h"
#include "no_data.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "run_core_data.h"

namespace kestran {
namespace {

QString factor_table_of_type(int type) {
    switch (type) {
        case 1:
            return QStringLiteral("Emissions");
        case 2:
            return QStringLiteral("Sequestration");
        case 4:
            return QStringLiteral("Other impacts");
        default:
            return {};
    }
}

// An impact score signed by its "+"/"-" text; the no-data marker stays the marker.
std::optional<double> signed_score(const FactorRow& row) {
    const std::optional<double> score = row.values.at(0);
    if (!score || *score == kNoData) return score;
    return row.pos_neg.trimmed() == QLatin1String("-") ? -*score : *score;
}

// The values a calculation of `type` hands to its equation from its factor row; the factor
// names of the other tables get 0.
FactorValues values_of_row(int type, const FactorRow& row) {
    FactorValues v{0, 0, 0, 0, 0, 0, 0, 0, 0};
    if (type == 1) {
        v.co2 = row.values[0];
        v.ch4 = row.values[1];
        v.n2o = row.values[2];
        v.tce = row.values[3];
    } else if (type == 2) {
        v.cseq = row.values[0];
        v.potential_max = row.values[1];
        v.cs_bio = row.values[2];
        v.pm_bio = row.values[3];
    } else {
        v.score = signed_score(row);
    }
    return v;
}

// The first factor of `row` that the calculation's equation takes and that is empty or reads as
// no number, in words; the factor names are those values_of_row puts in.
std::optional<QString> unreadable_factor(const CalculationRow& calc, const QString& table,
                                         const FactorRow& row) {
    const QStringList& names = farm_factor_names(calc.type);
    const QStringList& fields = factor_value_fields(table);
    for (std::size_t i = 0; i < row.values.size() && i < std::size_t(names.size()); ++i) {
        if (!calc.equation.contains(names[qsizetype(i)])) continue;
        const std::optional<double>& value = row.values[i];
        if (value && !std::isnan(*value)) continue;
        return unreadable_factor_words(table, fields[static_cast<qsizetype>(i)], row.modifiers,
                                       !value);
    }
    return std::nullopt;
}

QString quality_text(const QString& quality, QChar separator) {
    const auto value = parse_number(quality.trimmed());
    return value ? format_number(*value, separator) : quality.trimmed();
}

QString describe(AssessmentRun& run, const CalculationRow& calc) {
    return QStringLiteral("%1, calculation %2")
        .arg(get_component_name(run.lookups(), calc.component_id))
        .arg(calc.calc_id);
}

}  // namespace

EquationProblemSink problem_recorder(AssessmentRun& run, const std::function<QString()>& what) {
    return [&run, what](const QString& description, bool refused) {
        run.record_problem(equation_problem_text(what(), description, refused));
    };
}

std::optional<double> solve_text(AssessmentRun& run, QString text,
                                 const std::function<QString()>& what) {
    return solve_equation(run.ctx.trial.calc_equation, std::move(text), run.state.decimal_separator,
                          problem_recorder(run, what));
}

EquationProblemSink calculation_problem_recorder(AssessmentRun& run, const CalculationRow& calc) {
    return problem_recorder(run, [&run, &calc] { return describe(run, calc); });
}

std::optional<double> solve_recorded(AssessmentRun& run, QString text, const CalculationRow& calc) {
    return solve_text(run, std::move(text), [&] { return describe(run, calc); });
}

std::optional<QString> equation_with_data_values(AssessmentRun& run, const CalculationRow& calc) {
    std::optional<QString> text = substitute_data_values(calc.equation, run.state);
    if (!text) run.record_problem(unreadable_reference_problem(describe(run, calc), calc.equation));
    return text;
}

std::optional<QString> evaluate_calc_equation(AssessmentRun& run, const CalculationRow& calc,
                                              const FactorValues& values) {
    std::optional<QString> text = equation_with_data_values(run, calc);
    if (!text) return std::nullopt;
    const std::pair<const char*, const std::optional<double>*> named[] = {
        {"CO2", &values.co2},
        {"CH4", &values.ch4},
        {"N2O", &values.n2o},
        {"tCe", &values.tce},
        {"Score", &values.score},
        {"Cseq", &values.cseq},
        {"Potential Max", &values.potential_max},
        {"CS bio", &values.cs_bio},
        {"PM bio", &values.pm_bio},
    };
    bool missing = false;
    for (const auto& [name, value] : named) {
        if (!*value) continue;
        if (**value == kNoData) {
            missing = true;
            continue;
        }
        substitute_source_value(*text, QString::fromLatin1(name), **value,
                                run.state.decimal_char());
    }
    if (missing) return std::nullopt;
    const std::optional<double> result = solve_recorded(run, *text, calc);
    if (!result) return std::nullopt;
    return format_number(*result, run.state.decimal_char());
}

void do_calc(AssessmentRun& run, const QString& component_id) {
    ProgramState& state = run.state;
    RunContext& ctx = run.ctx;
    const long long comp = component_id.toLongLong();
    QString modifier_key;
    // The quality of the last factor row of this component that gives one: a row without a
    // quality figure, or a calculation without a factor table, shows the quality before it.
    QString quality;
    const std::vector<CalculationRow>& calculations = run.core->calculations(comp);
    if (calculations.empty())
        run.record_problem(
            no_calculation_problem(get_component_name(run.lookups(), comp)));
    for (const CalculationRow& calc : calculations) {
        if (calc.suspend == 1) continue;
        // Only a calculation with a factor table has its equation evaluated here; one without
        // that the policy calculation would count apart is left out all the same.
        const QString table = factor_table_of_type(calc.type);
        if (record_equation_fault(run, calc)) continue;
        ctx.trial.MS_List.Clear();
        state.multi_class_modifier_id = 0;
        state.multi_class_pending = 0;
        bool first_pass = true;
        do {
            if (!table.isEmpty()) {
                modifier_key =
                    QLatin1Char('-') +
                    build_modifier_string_from_tree(run, table, comp, ctx.modifiers.ListModFixed) +
                    QLatin1Char('-');
                if (modifier_key == QLatin1String("--")) modifier_key.clear();
            }
            // The pass after the last multi-choice class is handed out takes no class of its
            // own; a key without a row there leaves out nothing the farm chose.
            const bool key_of_its_own = first_pass || !state.multi_class_label.isEmpty();
            first_pass = false;
            if (calc.mod_class != 0 &&
                !modifier_key.contains(QStringLiteral("-%1-").arg(calc.mod_class)))
                continue;

            std::optional<QString> result = QStringLiteral("0");
            if (!table.isEmpty()) {
                const FactorRow* row =
                    run.core->factor_row(table, comp, modifier_key, calc.impact_cat);
                if (!row) {
                    if (key_of_its_own) record_missing_factor_row(run, calc, table, modifier_key);
                    break;
                }
                if (const std::optional<QString> unreadable =
                        unreadable_factor(calc, table, *row)) {
                    calculation_problem_recorder(run, calc)(*unreadable, true);
                    result.reset();
                } else {
                    result = evaluate_calc_equation(run, calc, values_of_row(calc.type, *row));
                }
                if (!row->quality.trimmed().isEmpty())
                    quality = quality_text(row->quality, state.decimal_char());
                ctx.trial.factor_row_modifiers = row->modifiers;
            }
            if (!result) continue;
            Grid& g = ctx.calc.FarmCalsGrid;
            const int r = append_row(g);
            g.setTextMatrix(r, CalcCol::CompId, component_id);
            g.setTextMatrix(r, CalcCol::CalcId, QString::number(calc.calc_id));
            g.setTextMatrix(r, CalcCol::ParentText, ctx.trial.current_parent_text);
            g.setTextMatrix(r, CalcCol::ParentId, QString::number(ctx.trial.current_parent_id));
            g.setTextMatrix(r, CalcCol::ImpactCat, QString::number(calc.impact_cat));
            g.setTextMatrix(r, CalcCol::Modifiers, ctx.trial.factor_row_modifiers);
            g.setTextMatrix(r, CalcCol::ValueId, QString::number(calc.calc_type));
            g.setTextMatrix(r, CalcCol::Value, *result);
            g.setTextMatrix(r, CalcCol::DataQuality, quality);
        } while (state.multi_class_pending != 0);
    }
}

}  // namespace kestran
