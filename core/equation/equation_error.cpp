#include "equation_error.h"

namespace kestran {

EquationError::EquationError(int number, QString source, QString description)
    : std::runtime_error(description.toStdString()),
      number_(number),
      source_(std::move(source)),
      description_(std::move(description)) {}

EquationError equation_error(int number, const QString& subject) {
    using namespace equation_errors;
    switch (number) {
        case kInvalidArgument:
            return {number, QStringLiteral("clsEquation"),
                    QStringLiteral("Invalid procedure call or argument")};
        case kOverflow:
            return {number, QStringLiteral("clsEquation"), QStringLiteral("Overflow")};
        case kDivisionByZero:
            return {number, QStringLiteral("clsEquation"), QStringLiteral("Division by zero")};
        case kUnbalancedParenthesis:
            return {number, QStringLiteral("clsEquation.Parse"),
                    QStringLiteral("Unbalanced parenthesis")};
        case kUndefinedFunction:
            return {number, QStringLiteral("clsEquation"),
                    QStringLiteral("Undefined Function: ") + subject + QStringLiteral(")")};
        case kUndefinedVariable:
            return {number, QStringLiteral("clsEquation"),
                    QStringLiteral("Undefined Variable: ") + subject};
        case kInvalidArguments:
            return {
                number, QStringLiteral("clsEquation"),
                QStringLiteral("Invalid arguments to function: ") + subject + QStringLiteral(")")};
        case kInvalidEquation:
        default:  // every failure without a number of its own is an invalid equation
            return {kInvalidEquation, QStringLiteral("clsEquation"),
                    QStringLiteral("Invalid Equation")};
    }
}

}  // namespace kestran
