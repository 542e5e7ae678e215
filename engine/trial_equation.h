#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "equation/cls_equation.h"
#include "equation_solving.h"

namespace kestran {

struct AssessmentRun;
struct CalculationRow;
struct TrialKeys;
struct NotedFactors;
struct FactorName;

// One calculation's equation, with the farm's quantities put in, parsed once for a whole
// search: each occurrence of a factor name becomes a slot of the parsed form, bound at each trial
// to the value the substituted text would carry (15 significant digits), so that a trial solves
// without writing or parsing text. Only equations whose every slot is an operand on its own
// (between operators, brackets, a separating comma or the ends) take this form; any other,
// and any trial with a value whose text might read otherwise, goes the text route.
class TrialEquation {
  public:
    // The prepared form of `text` (the equation with its quantities put in) for the factor
    // names `factor_names` marks; nothing when only the text route gives certain results.
    static std::unique_ptr<TrialEquation> prepare(const QString& text, unsigned factor_names,
                                                  const QString& decimal_separator);

    // How a trial ended: no row (a factor without data), refused by the evaluator, solved, or
    // a value the slots cannot carry, for the text route to work out anew.
    enum class Outcome { NoData, Refused, Solved, NeedsText };
    struct Result {
        Outcome outcome = Outcome::NeedsText;
        double value = 0;
    };
    // Looks up every factor in the order the text route does, noting them in `noted`, and
    // solves; problems of the evaluator go to `problems`, as the text route reports them.
    Result solve(AssessmentRun& run, const CalculationRow& calc, long long component_id,
                 const TrialKeys& keys, NotedFactors& noted, const EquationProblemSink& problems);

  private:
    struct Step {
        const FactorName* name = nullptr;
        int slot = -1;  // -1: a name that is deleted, not replaced
    };
    TrialEquation() = default;

    std::vector<Step> steps_;
    QStringList slot_names_;
    std::vector<double> values_;
    clsEquation evaluator_;
};

// The prepared equations of one search, each made at its calculation's first trial.
class TrialEquations {
  public:
    // The prepared form of the calculation's equation; nothing for the text route.
    TrialEquation* of(AssessmentRun& run, const CalculationRow& calc);

  private:
    std::unordered_map<const CalculationRow*, std::unique_ptr<TrialEquation>> prepared_;
};

}  // namespace kestran
