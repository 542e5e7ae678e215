#include "saved_quantities.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core_table_keys.h"
#include "number_range.h"
#include "number_text.h"
#include "record_values.h"
#include "user_database_files.h"

namespace kestran {
namespace {

struct DataItem {
    QString name;
    bool percentage = false;
};

QHash<long long, DataItem> core_data_items(Database& core) {
    QHash<long long, DataItem> items;
    for (Recordset rs = core.OpenRecordset(core_rows(QStringLiteral("Data Items"))); !rs.Eof();
         rs.MoveNext()) {
        const std::optional<long long> id = rounded_whole(rs.number(QStringLiteral("Data ID")));
        if (id)
            items.insert(*id, {rs.text(QStringLiteral("Short")),
                               is_percentage_item(rs.text(QStringLiteral("Units")))});
    }
    return items;
}

// Whether a stored value is a number, or number text, larger in size than a double holds.
bool beyond_double_range(const QVariant& value) {
    if (value.typeId() == QMetaType::Double) return std::isinf(value.toDouble());
    if (value.typeId() != QMetaType::QString) return false;
    QString text = value.toString();
    // Read as parse_stored_number reads it: either decimal mark, not both.
    if (text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('.')))
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    return is_beyond_double_range(text);
}

// The whole number a stored ID is: an integer as stored, a number or number text when it is
// whole and within 64 bits; nothing otherwise.
std::optional<long long> stored_whole(const QVariant& value) {
    if (value.typeId() == QMetaType::LongLong) return value.toLongLong();
    const std::optional<double> number = finite_stored_number(value);
    return number ? exact_whole(*number) : std::nullopt;
}

}  // namespace

bool is_percentage_item(const QString& units) { return units.trimmed() == QLatin1String("%"); }

std::optional<QuantityRefusal> quantity_refusal(double value, bool percentage) {
    if (value < 0)
        return QuantityRefusal{
            QStringLiteral("is %1; a quantity cannot be negative").arg(format_number(value)),
            "negative"};
    if (percentage && value > 100)
        return QuantityRefusal{
            QStringLiteral("is %1; a percentage lies between 0 and 100").arg(format_number(value)),
            "more than 100 %"};
    if (value > kLargestQuantity)
        return QuantityRefusal{QStringLiteral("is %1, more than the largest quantity taken (%2)")
                                   .arg(format_number(value), format_number(kLargestQuantity)),
                               "too large"};
    return std::nullopt;
}

std::vector<CheckedQuantity> check_saved_quantities(Database& file, Database& core,
                                                    const QString& suffix) {
    const TableDef table = farm_save_tables(suffix).front();
    file.require_table(table);
    const QString id_field = table.fields[0].name;
    const QString value_field = table.fields[1].name;
    const QHash<long long, DataItem> items = core_data_items(core);

    std::vector<CheckedQuantity> rows;
    QSet<long long> seen;
    for (Recordset rs = file.OpenRecordset(Select(table.name)); !rs.Eof(); rs.MoveNext()) {
        CheckedQuantity& row = rows.emplace_back();
        const auto refuse = [&](const QString& problem, const char* mark) {
            row.problem = problem;
            row.mark = QString::fromLatin1(mark);
        };
        const QVariant id_value = rs.field(id_field);
        const std::optional<double> id_number = finite_stored_number(id_value);
        if (!id_number || std::trunc(*id_number) != *id_number) {
            refuse(QStringLiteral("the data item ID %1 is no whole number")
                       .arg(stored_value_shown(id_value)),
                   "no data item ID");
            continue;
        }
        row.data_id = stored_whole(id_value);
        if (!row.data_id) {
            refuse(QStringLiteral("the data item ID %1 is too large for a data item ID")
                       .arg(stored_value_shown(id_value)),
                   "no data item ID");
            continue;
        }
        const long long id = *row.data_id;
        const DataItem item = items.value(id);
        const QString named = item.name.isEmpty()
                                  ? QStringLiteral("data item %1").arg(id)
                                  : QStringLiteral("data item %1 (%2)").arg(id).arg(item.name);
        if (seen.contains(id)) {
            refuse(named + QStringLiteral(" is given twice"), "given twice");
            continue;
        }
        seen.insert(id);

        const QVariant value = rs.field(value_field);
        const std::optional<double> number = finite_stored_number(value);
        const QString quantity_of = QStringLiteral("the quantity of ") + named;
        if (!number && beyond_double_range(value)) {
            refuse(quantity_of + QStringLiteral(" is %1, too large for the program to calculate "
                                                "with (about 1.8E+308 at most)")
                                     .arg(stored_value_shown(value)),
                   "too large");
            continue;
        }
        if (!number) {
            const QString readings = value.typeId() == QMetaType::QString
                                         ? two_readings_text(value.toString())
                                         : QString();
            refuse(quantity_of + QStringLiteral(" is %1, which ").arg(stored_value_shown(value)) +
                       (readings.isEmpty() ? QStringLiteral("is no number")
                                           : QStringLiteral("reads as two numbers: ") + readings),
                   "no number");
            continue;
        }
        row.value = *number;
        if (const std::optional<QuantityRefusal> refusal =
                quantity_refusal(*number, item.percentage)) {
            refuse(quantity_of + QLatin1Char(' ') + refusal->problem, refusal->mark);
            row.share_over_100 = item.percentage && *number > 100;
        }
    }
    return rows;
}

std::vector<SavedQuantity> read_saved_quantities(Database& file, Database& core,
                                                 const QString& suffix, QuantityReading reading) {
    std::vector<SavedQuantity> quantities;
    for (const CheckedQuantity& row : check_saved_quantities(file, core, suffix)) {
        const bool taken_for_editing =
            reading == QuantityReading::ForEditing && row.share_over_100;
        if (!row.problem.isEmpty() && !taken_for_editing)
            refuse_unusable_file(file.path(), row.problem);
        quantities.push_back({*row.data_id, row.value});
    }
    return quantities;
}

}  // namespace kestran
