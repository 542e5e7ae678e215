#pragma once

#include <QString>
#include <optional>

namespace kestran {

struct AssessmentRun;
struct CalcRecord;
struct CalculationRow;

// Names the calculations recorded as problems in one "Missing data" message and moves them to
// `reported_problems`, so each is shown once, after the run or build that met it.
void report_calculation_problems(AssessmentRun& run);

// Names a calculation whose figure was left out of the totals because adding it would make them
// too large to hold: like a figure whose data is missing, it is a figure that could not be had.
void record_too_large(AssessmentRun& run, const CalcRecord& record);

// Names a calculation left out because its factor table holds no row for the key the farm's
// classes form (a farm saved before the core data keyed the component on a further modifier,
// say): without a word the farm's totals would simply come out lower.
void record_missing_factor_row(AssessmentRun& run, const CalculationRow& calc, const QString& table,
                               const QString& modifier_key);

// What a run does with a calculation whose factor row is missing: the farm run and a missing
// Emissions row leave it out, while the policy run counts a missing Sequestration or Other
// impacts factor as 0.
enum class MissingRowOutcome { LeftOut, CountedAsZero };

// The words naming such a calculation, "what: no Emissions row for the modifier key "-10-",
// left out" (or "counted as 0"); `what` names the calculation ("component, calculation N"),
// `impact_category` is named for an "Other impacts" row, nothing for a calculation without one.
QString missing_factor_row_problem(const QString& what, const QString& table,
                                   const QString& modifier_key,
                                   std::optional<long long> impact_category = 0,
                                   MissingRowOutcome outcome = MissingRowOutcome::LeftOut);

// Names a calculation whose stored equation the evaluator cannot read as written, or that the
// farm and the policy calculation would count apart: it is left out rather than give a figure
// that only looks right (see calculation_fault). True when `calc` is such a calculation.
bool record_equation_fault(AssessmentRun& run, const CalculationRow& calc);

// The words every run names such a calculation with; `what` names the calculation
// ("component, calculation N").
QString equation_fault_problem(const QString& what, const CalculationRow& calc);
// The words every run names a taking-part component with, whose calculations were all deleted
// (none is stored for it, not even a suspended one): without them it would drop out of the
// totals without a word. `component` is its name.
QString no_calculation_problem(const QString& component);
// The words for an equation one of whose data references cannot be read.
QString unreadable_reference_problem(const QString& what, const QString& equation);

}  // namespace kestran
