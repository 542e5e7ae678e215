/*
 * Checks a calculation row for reasons the runs cannot give it one figure: an equation the
 * evaluator rejects, a data reference between tildes naming an unknown data item, or a farm and a
 * policy count that differ. The farm side comes from the row's Type through farm_factor_names and
 * from its Calc Type, the policy side from the factor names found in the equation through
 * factor_value_kind, both over the one kNameKinds table. calculation_fault_words tries the checks
 * in that order, and calculation_fault puts its lead before the words.
 */
#include "calculation_check.h"

#include <array>

#include "equation_check.h"

namespace kestran {
namespace {

// Each factor name's kind of figure, in the order equation_factor_names() puts the names in;
// `while_unset` kinds are taken only while no name has given one. "Amount" gives none.
struct NameKind {
    const char* name;
    int kind;
    bool while_unset;
};
// Order matters: factor_value_kind lets a later match override an earlier one, so "CO2*CH4" gives
// 3, while "MJ*Cseq" stays 5 because Cseq only counts while the kind is unset; names match as
// case-sensitive substrings.
constexpr std::array<NameKind, 11> kNameKinds{{{"MJ", 5, false},
                                               {"Score", 9, false},
                                               {"CO2", 2, false},
                                               {"CH4", 3, false},
                                               {"N2O", 4, false},
                                               {"tCe", 6, false},
                                               {"Cseq", 7, true},
                                               {"Potential Max", 8, false},
                                               {"CS bio", 7, true},
                                               {"PM bio", 8, false},
                                               {"Amount", 0, false}}};

// The kinds of figure the policy totals show; any other kind (energy, economics, none) is in
// none of them.
bool in_policy_totals(int kind) {
    switch (kind) {
        case 2:
        case 3:
        case 4:
        case 6:
        case 7:
        case 8:
        case 9:
            return true;
        default:
            return false;
    }
}

// The names the calculation editor shows for the kinds of figure.
QString kind_name(int kind) {
    switch (kind) {
        case 2:
            return QStringLiteral("CO2");
        case 3:
            return QStringLiteral("CH4");
        case 4:
            return QStringLiteral("N2O");
        case 6:
            return QStringLiteral("CO2e");
        case 7:
            return QStringLiteral("Cseq");
        case 8:
            return QStringLiteral("Cyears");
        case 9:
            return QStringLiteral("Other");
        default:
            return {};
    }
}

// Any type outside 1 to 5 is named by its number, so the word is never empty.
QString type_word(int type) {
    switch (type) {
        case 1:
            return QStringLiteral("emissions");
        case 2:
            return QStringLiteral("sequestration");
        case 3:
            return QStringLiteral("economics");
        case 4:
            return QStringLiteral("other impacts");
        case 5:
            return QStringLiteral("energy");
        default:
            return QStringLiteral("type %1").arg(type);
    }
}

QString with_article(const QString& word) {
    // Only a lower-case a, e, i or o takes "an", so "other impacts" gets "an" and "type 3" gets
    // "a"; the word must not be empty, which type_word never returns.
    return (QStringLiteral("aeio").contains(word.front()) ? QStringLiteral("an ")
                                                           : QStringLiteral("a ")) +
           word;
}

// The first data reference naming no data item the core database holds, as written.
std::optional<QString> unknown_data_reference(
    const QString& equation, const std::function<bool(long long)>& data_item_exists) {
    // Tildes pair off in turn, each search resuming after the closing one, and a lone last tilde
    // ends the scan. The text between a pair is trimmed and read as a whole number, so "~ 15 ~"
    // asks about 15 and non-digits ask about 0; the reference is returned with both tildes.
    for (qsizetype open = equation.indexOf(u'~'); open >= 0;) {
        const qsizetype close = equation.indexOf(u'~', open + 1);
        if (close < 0) break;
        const long long id = QStringView(equation).mid(open + 1, close - open - 1).trimmed().toLongLong();
        if (!data_item_exists(id)) return equation.mid(open, close - open + 1);
        open = equation.indexOf(u'~', close + 1);
    }
    return std::nullopt;
}

// Why the farm and the policy calculation would count the calculation apart; nothing when they
// count it alike.
std::optional<QString> counted_apart(const CalculationFields& calc) {
    const QStringList& given = farm_factor_names(calc.type);
    const bool farm_evaluates = !given.isEmpty();
    if (farm_evaluates) {
        // Every table name is checked, "Amount" included, which no farm list holds, so a
        // farm-evaluated equation using any name outside its type's list is reported at once.
        for (const NameKind& n : kNameKinds) {
            const QString name = QString::fromLatin1(n.name);
            if (calc.equation.contains(name) && !given.contains(name))
                return QStringLiteral(
                           "the farm calculation gives %1 calculation only %2 from its factor "
                           "row, not \"%3\", which the policy calculation looks up")
                    .arg(with_article(type_word(calc.type)), given.join(QStringLiteral(", ")), name);
        }
    }
    const int farm_kind = in_policy_totals(calc.calc_type) ? calc.calc_type : 0;
    const int policy_kind_found = factor_value_kind(calc.equation);
    const int policy_kind = in_policy_totals(policy_kind_found) ? policy_kind_found : 0;
    // With a farm row the two kinds must match; without one the farm gives 0, so only an equation
    // whose kind no policy total shows counts alike. Type 1, Calc Type 2 and "CO2*x" match, while
    // Type 3 with "CO2" differs.
    if (farm_evaluates ? farm_kind == policy_kind : farm_kind == 0 && policy_kind == 0)
        return std::nullopt;
    const QString farm =
        !farm_evaluates ? QStringLiteral("as 0 (it evaluates no %1 calculation)")
                              .arg(type_word(calc.type))
        : farm_kind == 0 ? QStringLiteral("in no total the policy calculation shows (its Calc Type)")
                         : QStringLiteral("as %1 (its Calc Type)").arg(kind_name(farm_kind));
    // A found kind outside the totals, such as 5 from "MJ", is told apart from an equation with no
    // factor name at all.
    const QString policy =
        policy_kind == 0
            ? (policy_kind_found == 0 ? QStringLiteral("in no total (it takes no factor)")
                                      : QStringLiteral("in no total (by its factors)"))
            : QStringLiteral("as %1 (by its factors, the last of them counting)")
                  .arg(kind_name(policy_kind));
    return QStringLiteral("the farm calculation counts it %1, the policy calculation %2")
        .arg(farm, policy);
}

}  // namespace

// Types 3 and 5, and any unknown type, get the empty list, which counted_apart reads as a farm
// calculation that is not evaluated.
const QStringList& farm_factor_names(int type) {
    static const QStringList emissions{"CO2", "CH4", "N2O", "tCe"};
    static const QStringList sequestration{"Cseq", "Potential Max", "CS bio", "PM bio"};
    static const QStringList impacts{"Score"};
    static const QStringList none;
    switch (type) {
        case 1:
            return emissions;
        case 2:
            return sequestration;
        case 4:
            return impacts;
        default:
            return none;
    }
}

int factor_value_kind(const QString& equation) {
    int kind = 0;
    for (const NameKind& n : kNameKinds)
        if (n.kind != 0 && (!n.while_unset || kind == 0) &&
            equation.contains(QLatin1String(n.name)))
            kind = n.kind;
    return kind;
}

std::optional<CalculationFaultWords> calculation_fault_words(
    const CalculationFields& calc, const std::function<bool(long long)>& data_item_exists) {
    if (std::optional<QString> fault = equation_fault(calc.equation))
        return CalculationFaultWords{true, std::move(*fault)};
    if (const std::optional<QString> reference =
            unknown_data_reference(calc.equation, data_item_exists))
        return CalculationFaultWords{
            true, QStringLiteral("\"%1\" names no data item of the core database").arg(*reference)};
    // A blank equation that passes both checks above is not compared further.
    if (QStringView(calc.equation).trimmed().isEmpty()) return std::nullopt;
    if (std::optional<QString> apart = counted_apart(calc))
        return CalculationFaultWords{false, std::move(*apart)};
    return std::nullopt;
}

std::optional<QString> calculation_fault(const CalculationFields& calc,
                                         const std::function<bool(long long)>& data_item_exists) {
    const std::optional<CalculationFaultWords> fault =
        calculation_fault_words(calc, data_item_exists);
    if (!fault) return std::nullopt;
    return (fault->unreadable
                ? QStringLiteral("cannot be evaluated: ")
                : QStringLiteral("is counted differently by the farm and the policy calculation: ")) +
           fault->words;
}

}  // namespace kestran
