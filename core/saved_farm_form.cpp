#include "saved_farm_form.h"

#include <algorithm>

#include "number_text.h"

namespace kestran {
namespace {

constexpr long long kMineralN = kMineralNItem;
constexpr long long kUreaN = kUreaNItem;
const QString kTreatedUrea = QStringLiteral("N38");

bool is_item(const SavedQuantity& q, long long data_id) { return q.data_id == data_id; }
// A row the run refuses holds no quantity, but still stands for its data item.
bool is_item(const CheckedQuantity& q, long long data_id) {
    return q.data_id == data_id && q.problem.isEmpty();
}
bool names_item(const CheckedQuantity& q, long long data_id) { return q.data_id == data_id; }
bool names_item(const SavedQuantity& q, long long data_id) { return q.data_id == data_id; }

template <typename Quantity>
std::optional<double> move_older_urea_form(std::vector<QString>& codes,
                                           std::vector<Quantity>& quantities) {
    const auto mineral = std::find_if(quantities.begin(), quantities.end(),
                                      [](const Quantity& q) { return is_item(q, kMineralN); });
    const bool urea_row = std::any_of(quantities.begin(), quantities.end(),
                                      [](const Quantity& q) { return names_item(q, kUreaN); });
    if (std::find(codes.begin(), codes.end(), kTreatedUrea) == codes.end() ||
        mineral == quantities.end() || mineral->value <= 0 || urea_row)
        return std::nullopt;
    const double moved = mineral->value;
    mineral->value = 0;
    Quantity urea{};
    urea.data_id = kUreaN;
    urea.value = moved;
    quantities.push_back(urea);
    for (const UreaComponentBeside& pair : kUreaComponentsBeside) {
        const QString code = QStringLiteral("S%1").arg(pair.urea_n);
        if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    }
    return moved;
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
    return move_older_urea_form(codes, quantities);
}

std::optional<double> update_older_urea_form(std::vector<QString>& codes,
                                             std::vector<CheckedQuantity>& quantities) {
    return move_older_urea_form(codes, quantities);
}

SavedFarmForm read_saved_farm_form(Database& file, Database& core, const QString& suffix,
                                   QuantityReading reading) {
    SavedFarmForm form;
    form.codes = saved_item_codes(file, suffix);
    form.quantities = read_saved_quantities(file, core, suffix, reading);
    form.urea_moved = update_older_urea_form(form.codes, form.quantities);
    return form;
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
