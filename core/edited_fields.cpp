#include "edited_fields.h"

#include <algorithm>

namespace kestran {
namespace {

bool holds(const std::vector<long long>& ids, long long id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

bool holds_already(const QVariant& stored, const QVariant& value) {
    if (stored.isNull() || value.isNull()) return stored.isNull() == value.isNull();
    const auto is_number = [](const QVariant& v) {
        return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double ||
               v.typeId() == QMetaType::Int;
    };
    if (is_number(stored) && is_number(value)) return stored.toDouble() == value.toDouble();
    return stored.typeId() == value.typeId() && stored == value;
}

bool reads_as_given(const QVariant& stored, const SavedField& f) {
    const auto as_read = [&](const QVariant& v) {
        return v.isNull() && !f.empty_reads_as.isNull() ? f.empty_reads_as : v;
    };
    return holds_already(as_read(stored), as_read(f.value));
}

bool write_differing_fields(Recordset& rs, const std::vector<SavedField>& fields) {
    bool editing = false;
    for (const SavedField& f : fields) {
        if (f.shown && holds_already(*f.shown, f.value)) continue;
        if (reads_as_given(rs.field(f.field), f)) continue;
        if (!editing) rs.Edit();
        editing = true;
        rs.setField(f.field, f.value);
    }
    if (editing) rs.Update();
    return editing;
}

void write_edited_links(Database& db, const Select& rows, const QString& id_field,
                        const std::vector<long long>& filled, const std::vector<long long>& shown,
                        const QVariantMap& new_row) {
    Recordset rs = db.OpenRecordset(rows);
    std::vector<long long> stored;
    for (; !rs.Eof(); rs.MoveNext()) {
        const long long id = rs.whole(id_field);
        if (holds(filled, id) && !holds(shown, id))
            rs.Delete();
        else
            stored.push_back(id);
    }
    for (long long id : shown) {
        if (holds(filled, id) || holds(stored, id)) continue;
        rs.AddNew();
        for (auto it = new_row.begin(); it != new_row.end(); ++it)
            rs.setField(it.key(), it.value());
        rs.setField(id_field, id);
        rs.Update();
        stored.push_back(id);
    }
}

void write_rows_in_place(Database& db, const Select& rows, const std::vector<QVariantMap>& records,
                         const QVariantMap& empty_reads_as) {
    Recordset rs = db.OpenRecordset(rows);
    std::size_t k = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++k) {
        if (k >= records.size()) {
            rs.Delete();
            continue;
        }
        std::vector<SavedField> fields;
        for (auto it = records[k].begin(); it != records[k].end(); ++it)
            fields.push_back({it.key(), it.value(), empty_reads_as.value(it.key())});
        write_differing_fields(rs, fields);
    }
    for (; k < records.size(); ++k) {
        rs.AddNew();
        for (auto it = records[k].begin(); it != records[k].end(); ++it)
            rs.setField(it.key(), it.value());
        rs.Update();
    }
}

}  // namespace kestran
