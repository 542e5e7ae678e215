#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <vector>

#include "database.h"

namespace kestran {

// Whether a stored value already holds what is to be written: both empty, the same number
// (whether stored as a whole or a real number), or the same value of the same kind.
bool holds_already(const QVariant& stored, const QVariant& value);

// One field of a stored row as a form shows it: the value the form showed when it was filled
// from the row, and the value it shows now.
struct ShownField {
    QString field;
    QVariant filled;
    QVariant shown;
};

// Writes to the recordset's current row the fields the form now shows otherwise than it was
// filled, and nothing else: a field nobody edited keeps its stored value and kind (an empty
// field stays empty, a number keeps its digits, a text its bytes), which the core's identity
// and every run read. A row with no edited field is not written at all. Whether it wrote.
bool write_edited_fields(Recordset& rs, const std::vector<ShownField>& fields);

// Brings a list of link rows (the rows of `rows`, one per linked ID in `id_field`) from the IDs
// the form was filled with to those it shows: the rows of an ID no longer shown are deleted and
// an ID newly shown is added at the table's end with `new_row`'s other fields. Every other row
// stays in its place, unwritten, since the identity and the runs read the stored order.
void write_edited_links(Database& db, const Select& rows, const QString& id_field,
                        const std::vector<long long>& filled, const std::vector<long long>& shown,
                        const QVariantMap& new_row);

// Writes a list of records as the rows of `rows` in place: the stored rows, in stored order,
// take the records one each and are written only in the fields that differ from what they
// hold; rows past the last record are deleted and records past the last row are added at the
// table's end. So a list saved unchanged writes nothing, and a row keeps its place, which the
// identity and the runs read.
void write_rows_in_place(Database& db, const Select& rows, const std::vector<QVariantMap>& records);

}  // namespace kestran
