#include "saved_farm_form.h"

#include <algorithm>

#include "number_text.h"

namespace kestran {
namespace {

constexpr long long kMineralN = 9;
constexpr long long kUreaN = 36;
const QString kTreatedUrea = QStringLiteral("N38");
// The direct and indirect N2O of urea N, beside those of the other mineral N under the same
// fertiliser component.
const QString kUreaComponents[] = {QStringLiteral("S47"), QStringLiteral("S48")};

std::vector<SavedQuantity>::iterator quantity_of(std::vector<SavedQuantity>& quantities,
                                                 long long data_id) {
    return std::find_if(quantities.begin(), quantities.end(),
                        [data_id](const SavedQuantity& q) { return q.data_id == data_id; });
}

}  // namespace

std::vector<QString> saved_item_codes(Database& file, const QString& suffix) {
    std::vector<QString> codes;
    const QString items = QStringLiteral("XSave Items") + suffix;
    if (!file.has_table(items)) return codes;
    for (Recordset rs = file.OpenRecordset(Select(items)); !rs.Eof(); rs.MoveNext())
        codes.push_back(rs.text(QStringLiteral("Numbers")));
    return codes;
}

std::optional<double> update_older_urea_form(std::vector<QString>& codes,
                                             std::vector<SavedQuantity>& quantities) {
    const auto mineral = quantity_of(quantities, kMineralN);
    if (std::find(codes.begin(), codes.end(), kTreatedUrea) == codes.end() ||
        mineral == quantities.end() || mineral->value <= 0 ||
        quantity_of(quantities, kUreaN) != quantities.end())
        return std::nullopt;
    const double moved = mineral->value;
    mineral->value = 0;
    quantities.push_back({kUreaN, moved});
    for (const QString& code : kUreaComponents)
        if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    return moved;
}

QString older_urea_form_note(double moved_kg_n, QChar decimal_separator) {
    return QStringLiteral(
               "This assessment was saved before urea N had a quantity of its own, with urea "
               "treated with a urease inhibitor. Its %1 kg N of mineral fertiliser N, which was "
               "then taken as urea, has been moved to urea fertiliser N and the urea N "
               "components are ticked, so the farm totals what it did. Save the assessment to "
               "keep it in this form.")
        .arg(format_number(moved_kg_n, decimal_separator));
}

}  // namespace kestran
