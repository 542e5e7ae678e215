#include "trial_equation.h"

#include <cmath>

#include "assessment_run.h"
#include "equation/equation_error.h"
#include "equation_substitution.h"
#include "factor_lookup.h"
#include "locale_decimal.h"
#include "no_data.h"
#include "number_text.h"
#include "run_core_data.h"

namespace kestran {
namespace {

// Slots stand in the working text as characters of the private-use area until they are named.
constexpr char16_t kFirstSlot = 0xE000;
constexpr int kMaxSlots = 0x1000;
// Longer texts are left to the text route, and so are texts with so many values that, written
// out in full (up to about 330 characters each), they could take the text past what the
// evaluator reads: it then gives 0 for the overflow.
constexpr qsizetype kMaxText = 1000;
constexpr qsizetype kMaxValueText = 330;
constexpr qsizetype kMaxWrittenText = 16000;
const QString kSlotPrefix = QStringLiteral("zzqslot");

bool is_slot(QChar c) { return c.unicode() >= kFirstSlot && c.unicode() < kFirstSlot + kMaxSlots; }

// What the evaluator's reader does not pass over: names, numbers, operators, brackets, commas;
// and, here, the other slots.
bool is_read(QChar c, QChar separator) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_' ||
           (u >= u'0' && u <= u'9') || u == u'.' || c == separator ||
           QStringView(u"()*/\\+-^%,").contains(c) || is_slot(c);
}

// The nearest character the reader takes on one side of position `at`; 0 at the text's end.
QChar neighbour(const QString& text, qsizetype at, int step, QChar separator) {
    for (qsizetype i = at + step; i >= 0 && i < text.size(); i += step)
        if (is_read(text.at(i), separator)) return text.at(i);
    return QChar(0);
}

// A number in the text reads as one operand, exactly as a named value does, only between
// these: no number, name, other value or bracket can run into it.
bool stands_alone(const QString& text, qsizetype at, QChar separator) {
    const auto separates = [&](QChar c, QStringView operators) {
        return c.isNull() || operators.contains(c) ||
               (c == QLatin1Char(',') && separator != QLatin1Char(','));
    };
    return separates(neighbour(text, at, -1, separator), u"(*/\\+-^%") &&
           separates(neighbour(text, at, +1, separator), u")*/\\+-^%");
}

QString slot_name(int slot) {
    QString name = kSlotPrefix;
    do {
        name += QChar(u'a' + slot % 26);
        slot /= 26;
    } while (slot > 0);
    return name;
}

// The value the evaluator reads from the text the text route writes for `value`; nothing when
// that text might read otherwise or not at all.
std::optional<double> slot_value(double value) {
    if (value == 0) return std::signbit(value) ? std::nullopt : std::optional<double>(0.0);
    const double magnitude = std::fabs(value);
    if (!(magnitude > 1e-300 && magnitude < 1e300)) return std::nullopt;
    return value_as_written(value);
}

}  // namespace

std::unique_ptr<TrialEquation> TrialEquation::prepare(const QString& text, unsigned factor_names,
                                                      const QString& decimal_separator) {
    if (decimal_separator.size() != 1 || text.size() > kMaxText) return nullptr;
    const QChar separator = decimal_separator.at(0);
    for (const QChar c : text)
        if (c.unicode() > 0x7F) return nullptr;
    const QString lower = text.toLower();
    if (lower.contains(QLatin1String("rnd")) || lower.contains(kSlotPrefix)) return nullptr;

    // The names are put in as the text route puts them, each in turn, left to right, a slot for
    // a value and nothing for a name that is deleted.
    std::unique_ptr<TrialEquation> prepared(new TrialEquation);
    QString working = text;
    int slot_count = 0;
    const QStringList& names = trial_factor_order();
    for (qsizetype n = 0; n < names.size(); ++n) {
        if (!(factor_names & (1u << n))) continue;
        const QString& name = names[n];
        const bool deleted = name == QLatin1String("Amount");
        for (qsizetype at = working.indexOf(name); at >= 0; at = working.indexOf(name, at)) {
            if (slot_count >= kMaxSlots) return nullptr;
            const QString replacement =
                deleted ? QString() : QString(QChar(kFirstSlot + slot_count));
            prepared->steps_.push_back({factor_name(name), deleted ? -1 : slot_count++});
            working.replace(at, name.size(), replacement);
            at += replacement.size();
        }
    }
    // A text of three characters or fewer could, with its values, read "-99", which the text
    // route takes for a factor without data.
    if (working.size() <= 3) return nullptr;
    if (working.size() + slot_count * kMaxValueText > kMaxWrittenText) return nullptr;
    QString named;
    for (qsizetype at = 0; at < working.size(); ++at) {
        const QChar c = working.at(at);
        if (!is_slot(c)) {
            named += c;
            continue;
        }
        if (!stands_alone(working, at, separator)) return nullptr;
        named += slot_name(c.unicode() - kFirstSlot);
    }
    for (int slot = 0; slot < slot_count; ++slot) prepared->slot_names_ << slot_name(slot);
    prepared->values_.resize(static_cast<std::size_t>(slot_count));
    localise_decimal_separator(named, decimal_separator);
    prepared->evaluator_ = clsEquation(separator);
    prepared->evaluator_.Equation(named);
    return prepared;
}

TrialEquation::Result TrialEquation::solve(AssessmentRun& run, const CalculationRow& calc,
                                           long long component_id, const TrialKeys& keys,
                                           NotedFactors& noted,
                                           const EquationProblemSink& problems) {
    const FactorSource source{*run.core, run.state.gwp(), run.state.decimal_char()};
    for (const Step& step : steps_) {
        const std::optional<double> value = take_factor_occurrence(
            source, *step.name, component_id, calc.mod_class, calc.impact_cat, keys, noted);
        if (step.slot < 0) continue;
        if (value && *value == kNoData) return {Outcome::NoData, 0};
        values_[static_cast<std::size_t>(step.slot)] = value.value_or(0);
    }
    for (std::size_t slot = 0; slot < values_.size(); ++slot) {
        const std::optional<double> bound = slot_value(values_[slot]);
        if (!bound) return {Outcome::NeedsText, 0};
        evaluator_.Var(slot_names_[static_cast<qsizetype>(slot)], *bound);
    }
    try {
        evaluator_.Solve();
    } catch (const EquationError& e) {
        problems(e.description(), true);
        return {Outcome::Refused, 0};
    }
    if (evaluator_.LastError() != 0)
        problems(equation_error(evaluator_.LastError()).description(), false);
    return {Outcome::Solved, evaluator_.Solution()};
}

TrialEquation* TrialEquations::of(AssessmentRun& run, const CalculationRow& calc) {
    auto found = prepared_.find(&calc);
    if (found != prepared_.end()) return found->second.get();
    std::unique_ptr<TrialEquation> prepared;
    const QString& separator = run.state.decimal_separator;
    const QChar sep = run.state.decimal_char();
    if (separator.size() == 1 && separator.at(0) == sep) {
        // The text route records an unreadable data reference at every trial: it keeps those.
        const std::optional<QString> text = substitute_data_values(calc.equation, run.state);
        if (text && !is_no_value_equation(*text, sep))
            prepared = TrialEquation::prepare(*text, calc.factor_names, separator);
    }
    return prepared_.emplace(&calc, std::move(prepared)).first->second.get();
}

}  // namespace kestran
