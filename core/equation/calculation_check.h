#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kestran {

// What the runs read of a [Calculations] row to give it its figure.
struct CalculationFields {
    QString equation;
    int type = 0;       // `Type`: 1 emissions, 2 sequestration, 3 economics, 4 other impacts, 5 energy
    int calc_type = 0;  // `Calc Type`, the kind of figure (0 when empty)
};

// The factor names the farm calculation puts in for a calculation of `type`, from the one factor
// row it reads; none for a type it reads no row for (and so does not evaluate, giving 0).
const QStringList& farm_factor_names(int type);

// The kind of figure the factor names of an equation make it, as the policy calculation and the
// mitigation search count it: the kind of the last name in the order they are put in, except
// that "Cseq" and "CS bio" only give theirs while no name has; 0 for an equation without one.
int factor_value_kind(const QString& equation);

// Why the runs cannot give a calculation one figure, in words that complete "the equation "…" ":
// "cannot be evaluated: …" when the evaluator cannot read it as written (equation_fault) or a
// data reference names no data item `data_item_exists` knows; "is counted differently …: …" when
// the farm calculation and the policy calculation would count it apart: the farm one by its
// `Calc Type` with only its own factor row's values put in, the policy one by its factor names.
// Nothing when both count it alike; a kind neither total shows (energy, an empty Calc Type) is
// alike to an equation without factors.
std::optional<QString> calculation_fault(const CalculationFields& calc,
                                         const std::function<bool(long long)>& data_item_exists);

// The words of calculation_fault without its "cannot be evaluated: " or "is counted …: " lead,
// for a message of its own; `unreadable` says which of the two it was.
struct CalculationFaultWords {
    bool unreadable = false;
    QString words;
};
std::optional<CalculationFaultWords> calculation_fault_words(
    const CalculationFields& calc, const std::function<bool(long long)>& data_item_exists);

}  // namespace kestran
