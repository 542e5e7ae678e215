#pragma once

#include <QString>
#include <stdexcept>

namespace kestran {

// The numbers an evaluation fails with. Only kInvalidArgument, kUndefinedVariable and
// kInvalidEquation reach the caller of Solve; the others end Solve with the result 0.
namespace equation_errors {
constexpr int kInvalidArgument = 5;
constexpr int kOverflow = 6;
constexpr int kDivisionByZero = 11;
constexpr int kUnbalancedParenthesis = 1100;
constexpr int kUndefinedFunction = 1101;
constexpr int kUndefinedVariable = 1102;
constexpr int kInvalidEquation = 1103;
constexpr int kInvalidArguments = 1104;
}  // namespace equation_errors

// An error of the evaluator, carrying its number, source and description like every error the
// program raises itself.
class EquationError : public std::runtime_error {
  public:
    EquationError(int number, QString source, QString description);

    int number() const { return number_; }
    const QString& source() const { return source_; }
    const QString& description() const { return description_; }

  private:
    int number_;
    QString source_;
    QString description_;
};

// The error with its standard source and description; `subject` (a variable name or a function
// token) completes the descriptions that name one.
EquationError equation_error(int number, const QString& subject = {});

}  // namespace kestran
