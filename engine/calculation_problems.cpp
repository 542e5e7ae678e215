#include "calculation_problems.h"

#include <utility>

#include "assessment_run.h"
#include "calc_records.h"
#include "left_out_notice.h"
#include "one_field_lookups.h"
#include "run_core_data.h"

namespace kestran {

void report_calculation_problems(AssessmentRun& run) {
    run.reported_problems << run.calculation_problems;
    if (run.calculation_problems.isEmpty()) return;
    const QStringList problems = std::exchange(run.calculation_problems, {});
    run.dialogs.MsgBox(left_out_notice(problems).text(), msgbox::OKOnly + msgbox::Exclamation,
                       QStringLiteral("Missing data"));
}

void record_too_large(AssessmentRun& run, const CalcRecord& record) {
    run.record_problem(
        QStringLiteral("%1, calculation %2: too large to add to the totals, left out")
            .arg(get_component_name(run.lookups(), record.component_id))
            .arg(record.calc_id));
}

QString missing_factor_row_problem(const QString& what, const QString& table,
                                   const QString& modifier_key,
                                   std::optional<long long> impact_category,
                                   MissingRowOutcome outcome) {
    const QString key = modifier_key.isEmpty()
                            ? QStringLiteral("no modifier classes")
                            : QStringLiteral("the modifier key \"%1\"").arg(modifier_key);
    const QString category = table != QLatin1String("Other impacts") ? QString()
                             : impact_category
                                 ? QStringLiteral(" and impact category %1").arg(*impact_category)
                                 : QStringLiteral(" and no impact category");
    return QStringLiteral("%1: no %2 row for %3%4, %5")
        .arg(what, table, key, category,
             outcome == MissingRowOutcome::LeftOut ? QStringLiteral("left out")
                                                   : QStringLiteral("counted as 0"));
}

void record_missing_factor_row(AssessmentRun& run, const CalculationRow& calc, const QString& table,
                               const QString& modifier_key) {
    run.record_problem(missing_factor_row_problem(
        QStringLiteral("%1, calculation %2")
            .arg(get_component_name(run.lookups(), calc.component_id))
            .arg(calc.calc_id),
        table, modifier_key, calc.impact_cat));
}

bool record_equation_fault(AssessmentRun& run, const CalculationRow& calc) {
    if (!calc.equation_fault) return false;
    run.record_problem(equation_fault_problem(
        QStringLiteral("%1, calculation %2")
            .arg(get_component_name(run.lookups(), calc.component_id))
            .arg(calc.calc_id),
        calc));
    return true;
}

QString equation_fault_problem(const QString& what, const CalculationRow& calc) {
    return QStringLiteral("%1: the equation \"%2\" %3; left out")
        .arg(what, calc.equation, calc.equation_fault.value_or(QString()));
}

QString no_calculation_problem(const QString& component) {
    return QStringLiteral(
               "%1, calculation none: the core data gives this component no calculation, so it "
               "is left out")
        .arg(component);
}

QString unreadable_reference_problem(const QString& what, const QString& equation) {
    return QStringLiteral("%1: a data reference of \"%2\" cannot be read").arg(what, equation);
}

}  // namespace kestran
