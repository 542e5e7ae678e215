#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace kestran {

class clsEquation;

// What the evaluator met while solving one text: `refused` when the text cannot be evaluated
// as written (no value), otherwise an arithmetic failure that made the value 0.
using EquationProblemSink = std::function<void(const QString& description, bool refused)>;

// How a run names what the evaluator met in the calculation `what` names: "what: description"
// for a text it refused, "what: gave 0 (description)" for an arithmetic failure.
QString equation_problem_text(const QString& what, const QString& description, bool refused);

// Solves an equation text, numbers written with ".", with `evaluator` after turning every "."
// into the user's decimal separator. A text the evaluator refuses gives nothing; one that fails
// on its arithmetic gives 0. Either is handed to `problems`.
std::optional<double> solve_equation(clsEquation& evaluator, QString text,
                                     const QString& decimal_separator,
                                     const EquationProblemSink& problems);

}  // namespace kestran
