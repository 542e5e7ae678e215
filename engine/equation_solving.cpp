#include "equation_solving.h"

#include "equation/cls_equation.h"
#include "equation/equation_error.h"
#include "locale_decimal.h"

namespace kestran {

QString equation_problem_text(const QString& what, const QString& description, bool refused) {
    return refused ? QStringLiteral("%1: %2").arg(what, description)
                   : QStringLiteral("%1: gave 0 (%2)").arg(what, description);
}

std::optional<double> solve_equation(clsEquation& evaluator, QString text,
                                     const QString& decimal_separator,
                                     const EquationProblemSink& problems) {
    const QChar separator =
        decimal_separator.isEmpty() ? QLatin1Char('.') : decimal_separator.at(0);
    evaluator = clsEquation(separator);
    localise_decimal_separator(text, decimal_separator);
    try {
        evaluator.Equation(text);
        evaluator.Solve();
    } catch (const EquationError& e) {
        problems(e.description(), true);
        return std::nullopt;
    }
    if (evaluator.LastError() != 0)
        problems(equation_error(evaluator.LastError()).description(), false);
    return evaluator.Solution();
}

}  // namespace kestran
