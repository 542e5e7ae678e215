#pragma once

#include <QHash>
#include <QString>
#include <vector>

#include "equation_error.h"
#include "equation_tokens.h"

namespace kestran {

// Evaluates one arithmetic expression written as text: numbers, + - * / \ ^ % and " mod ",
// brackets, 44 functions, the constants pi, e and rnd, and named variables. Callers set
// `Equation`, call `Solve` and read `Solution`.
//
// Failures the engine meets in ordinary data (division by zero, overflow, unbalanced brackets,
// unknown functions, empty function brackets) end `Solve` with the result 0. An undefined
// variable, an argument outside a function's domain and any other malformed equation throw
// EquationError (numbers 1102, 5 and 1103).
class clsEquation {
  public:
    // `decimal_separator` is the one numbers in equation text are written with, as
    // ProgramState::decimal_char() gives it.
    explicit clsEquation(QChar decimal_separator = QLatin1Char('.'));

    void Degrees(bool degrees);
    bool Degrees() const { return degrees_; }

    // Stored lower-cased; reading it after a solve shows every " mod " as "%".
    void Equation(const QString& text);
    const QString& Equation() const { return equation_; }

    // Names compare without regard to letter case. Writing trims the name's spaces, reading and
    // removing take it as passed; a name not stored reads 0.
    double Var(const QString& name) const;
    void Var(const QString& name, double value);
    void VarClear();
    void VarRemove(const QString& name);

    // The result, solving first when the equation, the mode or a variable changed since the last
    // successful solve.
    double Solution();
    void Solve();
    // The number of the failure that ended the last Solve with 0, or 0 when it succeeded, so
    // that a caller can tell a true 0 from one that stands for an arithmetic failure.
    int LastError() const { return last_error_; }
    // Whether the last Solve met a function holding more than two values: it takes the first and
    // the last, and the ones between take no part.
    bool FunctionOfMoreThanTwoValues() const { return more_than_two_values_; }

  private:
    // A slot of the working array holds the text of token `token`, or a computed number when
    // `token` is 0. Filled slots are chained in position order; position 0 heads the chain.
    struct Slot {
        int token = 0;
        double value = 0;
        int previous = 0;
        int next = 0;
    };

    void Parse();
    double evaluate();
    int next_filled_slot(int position) const;
    int previous_filled_slot(int position) const;
    double value_at(int position) const;
    void empty_slot(int position);
    void fill_slot(int position, double value);
    const EquationToken& token_at(int position) const { return tokens_[position - 1]; }

    bool stale_ = false;
    bool parsed_ = true;
    bool degrees_ = false;
    QString equation_;
    double result_ = 0;
    int last_error_ = 0;
    bool more_than_two_values_ = false;
    std::vector<EquationToken> tokens_;
    std::vector<int> order_;  // token positions, 1-based, in evaluation order
    QHash<QString, double> variables_;
    QChar decimal_separator_;
    std::vector<Slot> slots_;  // kept between solves only to reuse its memory
};

}  // namespace kestran
