#include "equation_tokens.h"

#include <charconv>
#include <string>

#include "equation_error.h"

namespace kestran {
namespace {

using namespace equation_errors;
using Kind = EquationTokenKind;

// Positions, levels and priorities are 16-bit numbers in evaluation.
constexpr int kMaxPositions = 32766;
constexpr int kPriorityMax = 32767;
constexpr int kPriorityMin = -32768;
constexpr int kLevelStep = 7;

bool is_letter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The characters besides letters, digits and number characters that the tokens are made of.
constexpr QStringView kSigns = u"()*/\\+-^%;,";

EquationToken token_of(Kind kind) {
    EquationToken token;
    token.kind = kind;
    return token;
}

// The text of a number token, kept with "." for the decimal separator so that it reads the same
// whatever the locale of the process.
class NumberText {
  public:
    explicit NumberText(QChar separator) : separator_(separator) {}

    void clear() {
        digits_.clear();
        separators_ = 0;
        foreign_dot_ = false;
    }

    void append(QChar c) {
        if (c == separator_) {
            digits_ += '.';
            ++separators_;
        } else if (c == QLatin1Char('.')) {
            // "." always belongs to a number, but reads as a decimal point only in a "." locale:
            // in a "," locale it would be a digit-group mark, and callers never write those.
            foreign_dot_ = true;
        } else {
            digits_ += static_cast<char>(c.unicode());
        }
    }

    EquationToken token() const {
        EquationToken token = token_of(Kind::Number);
        const bool has_digit = digits_.find_first_of("0123456789") != std::string::npos;
        if (foreign_dot_ || separators_ > 1 || !has_digit) {
            token.kind = Kind::BadNumber;
            return token;
        }
        const auto [end, error] =
            std::from_chars(digits_.data(), digits_.data() + digits_.size(), token.value);
        if (error == std::errc::result_out_of_range) {
            // Out of range below 1 is a value too small for a double: it is 0.
            const bool at_least_one = digits_.find_first_of("123456789") < digits_.find('.');
            token.kind = at_least_one ? Kind::HugeNumber : Kind::Number;
            token.value = 0;
        }
        return token;
    }

  private:
    QChar separator_;
    std::string digits_;
    int separators_ = 0;
    bool foreign_dot_ = false;
};

class Tokenizer {
  public:
    Tokenizer(QChar decimal_separator, std::vector<EquationToken>& tokens, EquationTextNotes* notes)
        : separator_(decimal_separator),
          number_(decimal_separator),
          tokens_(tokens),
          notes_(notes) {
        tokens_.clear();
    }

    void take(QChar c) {
        ++at_;
        if (equation_passes_over(c, separator_)) {
            // A pending number or name goes on across it.
            gap_ = pending_ != Pending::None;
            return;
        }
        const char16_t u = c.unicode();
        const bool after_gap = gap_;
        gap_ = false;
        if (is_letter(u)) {
            if (pending_ == Pending::Name && after_gap) note_join();
            value_written();
            if (pending_ == Pending::Number) {
                emit_pending();
                emit_implied_product();  // 2pi is 2 * pi
            }
            if (pending_ == Pending::None) {
                pending_ = Pending::Name;
                pending_at_ = at_;
                name_.clear();
            }
            name_ += c;
            operand_ = true;
        } else if (is_digit(u) || u == u'.' || c == separator_) {
            if (pending_ != Pending::None && after_gap) note_join();
            value_written();
            if (pending_ == Pending::None) {
                pending_ = Pending::Number;
                pending_at_ = at_;
                number_.clear();
            }
            if (pending_ == Pending::Number)
                number_.append(c);
            else
                name_ += c;  // x1 and a.b are names
            operand_ = true;
        } else {
            take_other(u);
        }
    }

    void finish() {
        emit_pending();
        if (level_ != 0) throw equation_error(kUnbalancedParenthesis);
    }

  private:
    enum class Pending { None, Number, Name };

    void take_other(char16_t u) {
        switch (u) {
            case u'(':
                open();
                break;
            case u'*':
            case u'/':
            case u'\\':
                emit_after_operand(u, level_ + 3);
                break;
            case u'+':
                emit_after_operand(u, level_ + 1);
                break;
            case u'-':
                if (operand_)
                    emit_after_operand(u'-', level_ + 1);
                else
                    emit_after_operand(u'~', level_ + 4);
                break;
            case u'^':
                emit_after_operand(u, level_ + 5);
                break;
            case u'%':
                emit_after_operand(u, level_ + 2);
                break;
            case u')':
                close();
                break;
            case u';':
            case u',':
                // Reached only when the comma is not the decimal separator. A number written in the
                // locale form ("2,5" in a "," locale) must stay one number, so there the comma is a
                // number character; anywhere else it has no other use, and separating values lets
                // min(3,5) and max(3,5) be written the usual way. It starts a new value, so a minus
                // after it is a sign. ";" separates values in every locale: the runs turn a stored
                // equation's commas into it before they put in numbers written with the locale's
                // mark, which may be the comma.
                emit_pending();
                operand_ = false;
                if (notes_ && (in_function_.empty() || !in_function_.back()))
                    notes_->comma_outside_function = true;
                if (notes_ && !value_since_separator_) notes_->empty_value = true;
                value_since_separator_ = false;
                after_separator_ = true;
                return;
            default:
                return;  // passed over before it reaches here
        }
        after_separator_ = false;
    }

    void note_join() {
        if (notes_) notes_->joined_across_gap = true;
    }

    void value_written() {
        value_since_separator_ = true;
        after_separator_ = false;
    }

    void open() {
        if (level_ + 2 * kLevelStep > kPriorityMax) throw equation_error(kOverflow);
        if (notes_) in_function_.push_back(pending_ == Pending::Name);
        if (pending_ == Pending::Name) {
            EquationToken token = token_of(Kind::Function);
            token.function = equation_function_named(name_);
            token.text = name_;
            push(std::move(token), level_ + kLevelStep);
            pending_ = Pending::None;
        } else {
            if (pending_ == Pending::Number) {
                emit_pending();
                emit_implied_product();  // 2(3) is 2 * (3)
            }
            push(token_of(Kind::Open), level_ + kLevelStep);
        }
        level_ += kLevelStep;
        operand_ = false;
        value_since_separator_ = false;
    }

    void close() {
        if (level_ - kLevelStep < kPriorityMin) throw equation_error(kOverflow);
        emit_pending();
        if (notes_ && after_separator_) notes_->empty_value = true;
        value_since_separator_ = true;
        if (notes_ && !in_function_.empty()) in_function_.pop_back();
        push(token_of(Kind::Close), level_);
        level_ -= kLevelStep;
        operand_ = true;
    }

    void emit_after_operand(char16_t op, int priority) {
        emit_pending();
        emit_operator(op, priority);
        operand_ = false;
    }

    void emit_operator(char16_t op, int priority) {
        EquationToken token = token_of(Kind::Operator);
        token.op = op;
        push(std::move(token), priority);
    }

    void emit_implied_product() {
        EquationToken token = token_of(Kind::Operator);
        token.op = u'*';
        token.implied = true;
        push(std::move(token), level_ + 3);
    }

    void emit_pending() {
        if (pending_ == Pending::Number) {
            push(number_.token(), 0, pending_at_);
        } else if (pending_ == Pending::Name) {
            push(name_token(), level_ + 6, pending_at_);
        }
        pending_ = Pending::None;
    }

    EquationToken name_token() const {
        if (name_ == QStringView(u"pi")) return token_of(Kind::Pi);
        if (name_ == QStringView(u"e")) return token_of(Kind::E);
        if (name_ == QStringView(u"rnd")) return token_of(Kind::Rnd);
        EquationToken token = token_of(Kind::Name);
        token.text = name_;
        return token;
    }

    // A token that begins at the character read now unless `at` says where.
    void push(EquationToken token, int priority, qsizetype at = -1) {
        if (tokens_.size() >= kMaxPositions) throw equation_error(kOverflow);
        token.priority = priority;
        token.at = at < 0 ? at_ : at;
        tokens_.push_back(std::move(token));
    }

    QChar separator_;
    NumberText number_;
    QString name_;
    std::vector<EquationToken>& tokens_;
    Pending pending_ = Pending::None;
    qsizetype at_ = -1;         // the position of the character being read
    qsizetype pending_at_ = 0;  // where the pending number or name begins
    int level_ = 0;
    bool operand_ = false;  // the last thing read can be the left operand of a "-"
    EquationTextNotes* notes_;
    std::vector<bool> in_function_;  // per open bracket, kept only while noting
    bool gap_ = false;               // a passed-over character followed the pending number or name
    // Whether a value was written since the last "(" or separator, and whether the last
    // character read (passed-over ones aside) was a separator.
    bool value_since_separator_ = false;
    bool after_separator_ = false;
};

}  // namespace

bool equation_passes_over(QChar c, QChar decimal_separator) {
    const char16_t u = c.unicode();
    return !is_letter(u) && !is_digit(u) && u != u'.' && c != decimal_separator &&
           !kSigns.contains(c);
}

QString with_mod_as_operator(const QString& text, std::vector<qsizetype>* read_from) {
    static const QString mod = QStringLiteral(" mod ");
    QString out;
    if (read_from) read_from->clear();
    for (qsizetype from = 0;;) {
        const qsizetype found = text.indexOf(mod, from);
        const qsizetype kept_to = found < 0 ? text.size() : found;
        out += QStringView(text).sliced(from, kept_to - from);
        if (read_from)
            for (qsizetype i = from; i < kept_to; ++i) read_from->push_back(i);
        if (found < 0) return out;
        out += QLatin1Char('%');
        if (read_from) read_from->push_back(found);
        from = found + mod.size();
    }
}

void tokenize_equation(const QString& text, QChar decimal_separator,
                       std::vector<EquationToken>& tokens, EquationTextNotes* notes) {
    if (text.size() > kMaxPositions) throw equation_error(kOverflow);
    Tokenizer tokenizer(decimal_separator, tokens, notes);
    for (const QChar c : text) tokenizer.take(c);
    tokenizer.finish();
}

}  // namespace kestran
