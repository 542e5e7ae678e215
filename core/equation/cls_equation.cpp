/*
 * Evaluates an equation text with named variables, keeping the result until a setter marks it
 * stale. Equation lowercases the text; Parse tokenizes it once and lists the positions of tokens
 * with a priority, highest first. evaluate visits them over a doubly linked list of slots, each
 * visit filling a slot with a value and unlinking the slots it consumed. Solve turns five failure
 * numbers into the result 0 with last_error_ set and rethrows every other.
 */
#include "cls_equation.h"

#include <algorithm>

#include "equation_arithmetic.h"
#include "equation_functions.h"

namespace kestran {
namespace {

using namespace equation_errors;
using Kind = EquationTokenKind;

QString trim_spaces(const QString& name) {
    qsizetype first = 0;
    qsizetype last = name.size();
    while (first < last && name.at(first) == QLatin1Char(' ')) ++first;
    while (last > first && name.at(last - 1) == QLatin1Char(' ')) --last;
    return name.mid(first, last - first);
}

// Failures that end a solve with the result 0 instead of reaching the caller.
bool ends_with_zero(int number) {
    switch (number) {
        case kOverflow:
        case kDivisionByZero:
        case kUnbalancedParenthesis:
        case kUndefinedFunction:
        case kInvalidArguments:
            return true;
        default:
            return false;
    }
}

double combine(char16_t op, double l, double r) {
    using namespace equation_arithmetic;
    switch (op) {
        case u'*':
            return multiply(l, r);
        case u'/':
            return divide(l, r);
        case u'\\':
            return integer_divide(l, r);
        case u'%':
            return remainder(l, r);
        case u'+':
            return add(l, r);
        case u'-':
            return subtract(l, r);
        case u'^':
        default:
            return power(l, r);
    }
}

}  // namespace

clsEquation::clsEquation(QChar decimal_separator) : decimal_separator_(decimal_separator) {}

void clsEquation::Degrees(bool degrees) {
    if (degrees == degrees_) return;
    degrees_ = degrees;
    stale_ = true;
}

void clsEquation::Equation(const QString& text) {
    equation_ = text.toLower();
    parsed_ = false;
    stale_ = true;
}

double clsEquation::Var(const QString& name) const { return variables_.value(name.toLower()); }

void clsEquation::Var(const QString& name, double value) {
    // A name already as it is kept (the engine sets its own names thousands of times a run) is
    // kept without being copied twice on the way.
    const bool as_kept =
        !name.startsWith(QLatin1Char(' ')) && !name.endsWith(QLatin1Char(' ')) && name.isLower();
    // A name is kept trimmed of spaces and in lower case, matching the lowercased equation text
    // that Name tokens are looked up with.
    variables_.insert(as_kept ? name : trim_spaces(name).toLower(), value);
    stale_ = true;
}

void clsEquation::VarClear() {
    variables_.clear();
    stale_ = true;
}

void clsEquation::VarRemove(const QString& name) {
    variables_.remove(name.toLower());
    stale_ = true;
}

double clsEquation::Solution() {
    if (stale_) Solve();
    return result_;
}

void clsEquation::Solve() {
    more_than_two_values_ = false;
    try {
        if (!parsed_) Parse();
        result_ = evaluate();
        // stale_ is cleared only on success, so after a failure that ends with 0 each Solution
        // call solves again; a rethrown failure leaves result_ as it was.
        stale_ = false;
        last_error_ = 0;
    } catch (const EquationError& error) {
        if (!ends_with_zero(error.number())) throw;
        result_ = 0;
        last_error_ = error.number();
    }
}

void clsEquation::Parse() {
    // The rewritten text replaces equation_, and parsed_ keeps Parse from running again until
    // Equation sets new text.
    equation_ = with_mod_as_operator(std::move(equation_));
    tokenize_equation(equation_, decimal_separator_, tokens_);
    order_.clear();
    // Positions start at 1 so slot 0 can serve as the list's head; tokens without priority are
    // only reached as operands.
    for (int position = 1; position <= static_cast<int>(tokens_.size()); ++position)
        if (token_at(position).priority > 0) order_.push_back(position);
    // Highest priority first, left to right within one priority.
    std::stable_sort(order_.begin(), order_.end(),
                     [this](int a, int b) { return token_at(a).priority > token_at(b).priority; });
    parsed_ = true;
}

double clsEquation::evaluate() {
    const int count = static_cast<int>(tokens_.size());
    slots_.resize(static_cast<std::size_t>(count) + 2);
    // Slots 0 and count+1 are sentinels; slot p starts holding token p and linked to its
    // neighbours, so every token begins as a filled slot.
    for (int position = 0; position <= count + 1; ++position)
        slots_[position] = Slot{position, 0, position - 1, position + 1};

    for (std::size_t i = 0; i < order_.size(); ++i) {
        const int k = order_[i];
        const EquationToken& token = token_at(k);
        switch (token.kind) {
            case Kind::Operator:
                if (token.op == u'~') {
                    const int n = next_filled_slot(k);
                    fill_slot(k, -value_at(n));
                    empty_slot(n);
                } else {
                    const int l = previous_filled_slot(k);
                    const int r = next_filled_slot(k);
                    // The result goes into the left operand's slot, and the right operand and the
                    // operator are unlinked: with * ranked above +, "2+3*4" first turns the 3 into
                    // 12, then the 2 into 14.
                    fill_slot(l, combine(token.op, value_at(l), value_at(r)));
                    empty_slot(r);
                    empty_slot(k);
                }
                break;
            case Kind::Open: {
                // A bracket's own priority is shared only by its closing bracket, which therefore
                // comes next in the order.
                const int q = order_[++i];
                const int n = next_filled_slot(k);
                // A filled slot before the closing bracket is moved into the open bracket's slot,
                // token and all, so a number not yet read stays a number; "()" gives 0.
                if (n < q) {
                    slots_[k].token = slots_[n].token;
                    slots_[k].value = slots_[n].value;
                    empty_slot(n);
                } else {
                    fill_slot(k, 0);
                }
                empty_slot(q);
                break;
            }
            case Kind::Function: {
                const int q = order_[++i];
                const int f = next_filled_slot(k);
                if (f >= q) throw equation_error(kInvalidArguments, token.text + QLatin1Char('('));
                const double a = value_at(f);
                // Only the first and the last values reach the function: "max(1,2,3)" passes 1 and
                // 3.
                const int g = previous_filled_slot(q);
                const double b = value_at(g);
                if (!token.function)
                    throw equation_error(kUndefinedFunction, token.text + QLatin1Char('('));
                fill_slot(k, equation_function_value(*token.function, a, b, degrees_));
                // Values between the first and the last take no part; left standing they would
                // become the operand of whatever follows the brackets, "max(1,2,3)*x" giving 3
                // and losing the "*x".
                int values = 0;
                // Each emptied slot keeps its own links, so next_filled_slot can still step on
                // from it.
                for (int s = f; s != q; s = next_filled_slot(s)) {
                    empty_slot(s);
                    ++values;
                }
                if (values > 2) more_than_two_values_ = true;
                empty_slot(q);
                break;
            }
            case Kind::Pi:
                fill_slot(k, kEquationPi);
                break;
            case Kind::E:
                fill_slot(k, kEquationE);
                break;
            case Kind::Rnd:
                fill_slot(k, next_random_number());
                break;
            case Kind::Name:
            default: {  // numbers and closing brackets are never visited by themselves
                const auto found = variables_.constFind(token.text);
                // An unset name throws kUndefinedVariable, which Solve passes on rather than
                // ending with 0.
                if (found == variables_.cend())
                    throw equation_error(kUndefinedVariable, token.text);
                fill_slot(k, *found);
                break;
            }
        }
    }
    // The first value left standing is the result; with none left, next_filled_slot gives 0 and
    // value_at throws kInvalidEquation.
    return value_at(next_filled_slot(0));
}

int clsEquation::next_filled_slot(int position) const {
    const int next = slots_[position].next;
    return next == static_cast<int>(slots_.size()) - 1 ? 0 : next;
}

int clsEquation::previous_filled_slot(int position) const { return slots_[position].previous; }

double clsEquation::value_at(int position) const {
    // Slot 0 standing as an operand means one was missing, as in "1+".
    if (position == 0) throw equation_error(kInvalidEquation);
    const Slot& slot = slots_[position];
    // Token 0 marks a computed value; otherwise the token still standing decides: a number gives
    // its value, a huge number overflows to the result 0, anything else is invalid.
    if (slot.token == 0) return slot.value;
    const EquationToken& token = token_at(slot.token);
    if (token.kind == Kind::Number) return token.value;
    if (token.kind == Kind::HugeNumber) throw equation_error(kOverflow);
    throw equation_error(kInvalidEquation);
}

void clsEquation::empty_slot(int position) {
    Slot& slot = slots_[position];
    slots_[slot.previous].next = slot.next;
    slots_[slot.next].previous = slot.previous;
}

void clsEquation::fill_slot(int position, double value) {
    slots_[position].token = 0;
    slots_[position].value = value;
}

}  // namespace kestran
