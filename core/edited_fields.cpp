/*
 * Decides per field whether a Save writes the user's value or keeps what the row holds now, and
 * writes rows and link lists touching only fields that read differently. Values compare through
 * holds_already after read_as_empty maps a null to the field's empty_reads_as. saved_field_state
 * picks Ours, Theirs or BothChanged from the shown and loaded snapshots, and
 * write_differing_fields acts on that pick for the recordset's current row.
 */
#include "edited_fields.h"

#include <algorithm>

namespace kestran {
namespace {

bool holds(const std::vector<long long>& ids, long long id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

QVariant read_as_empty(const QVariant& v, const SavedField& f) {
    return v.isNull() && !f.empty_reads_as.isNull() ? f.empty_reads_as : v;
}

// Which value a field is saved with where the recordset's row holds `stored` now. A field the
// user left is the row's; with no load snapshot every field shown otherwise is the user's.
EditedField saved_field_state(const QVariant& stored, const SavedField& f) {
    if (f.shown && holds_already(*f.shown, f.value)) return EditedField::Theirs;
    if (!f.loaded) return EditedField::Ours;
    // The form read an empty stored field, or an empty text, as its kind's empty value.
    const auto as_loaded = [&](const QVariant& v) {
        const bool empty_text = v.typeId() == QMetaType::QString && v.toString().isEmpty();
        const QVariant read = read_as_empty(empty_text ? QVariant() : v, f);
        if (!read.isNull()) return read;
        // A value still null after empty_reads_as takes the empty value of the loaded snapshot's
        // kind, not its own: with a loaded Int 5 and a null stored now, the stored side reads as
        // 0LL, and beside a loaded text it reads as an empty string.
        switch (f.loaded->typeId()) {
            case QMetaType::QString:
                return QVariant(QString());
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::Double:
                return QVariant(0LL);
            default:
                return read;
        }
    };
    const QVariant ours = read_as_empty(f.value, f);
    // With no shown snapshot, a value that reads as the loaded one means the user left the field,
    // so the row's current value is kept whatever it is.
    if (!f.shown && holds_already(as_loaded(*f.loaded), ours)) return EditedField::Theirs;
    return edited_field(as_loaded(*f.loaded), ours, as_loaded(stored));
}

}  // namespace

bool holds_already(const QVariant& stored, const QVariant& value) {
    // Null equals only null; Int, LongLong and Double compare as doubles, so Int 1 holds Double
    // 1.0, while a text "1" never holds the number 1 since the kinds differ.
    if (stored.isNull() || value.isNull()) return stored.isNull() == value.isNull();
    const auto is_number = [](const QVariant& v) {
        return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double ||
               v.typeId() == QMetaType::Int;
    };
    if (is_number(stored) && is_number(value)) return stored.toDouble() == value.toDouble();
    return stored.typeId() == value.typeId() && stored == value;
}

EditedField edited_field(const QVariant& loaded, const QVariant& ours, const QVariant& theirs) {
    // Theirs unchanged since the load, or already equal to ours, lets ours be written; loaded 1,
    // ours 2, theirs 3 reaches BothChanged, and loaded 1, ours 1, theirs 3 gives Theirs.
    if (holds_already(loaded, theirs) || holds_already(theirs, ours)) return EditedField::Ours;
    // Typed again as it was loaded: only the other changed it.
    if (holds_already(loaded, ours)) return EditedField::Theirs;
    return EditedField::BothChanged;
}

bool reads_as_given(const QVariant& stored, const SavedField& f) {
    return holds_already(read_as_empty(stored, f), read_as_empty(f.value, f));
}

QVariantMap stored_record_fields(Database& db, const Select& rows, const QStringList& names) {
    QVariantMap fields;
    const Recordset rs = db.OpenRecordset(rows);
    if (!rs.Eof())
        for (const QString& name : names) fields.insert(name, rs.field(name));
    return fields;
}

bool changed_on_both_sides(const Recordset& rs, const std::vector<SavedField>& fields) {
    return std::any_of(fields.begin(), fields.end(), [&](const SavedField& f) {
        return saved_field_state(rs.field(f.field), f) == EditedField::BothChanged;
    });
}

bool write_differing_fields(Recordset& rs, const std::vector<SavedField>& fields) {
    bool editing = false;
    for (const SavedField& f : fields) {
        if (saved_field_state(rs.field(f.field), f) == EditedField::Theirs) continue;
        if (reads_as_given(rs.field(f.field), f)) continue;
        // Edit is called once, before the first write, and Update only when something was written,
        // so a row with nothing differing is left alone; a BothChanged field falls through to here
        // and gets the user's value.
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
        // A row is deleted only when its ID was filled and is no longer shown; rows of IDs the
        // form never filled stay, and each kept ID goes into stored so that it is not added again
        // below.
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
        // No shown or loaded snapshot is given, so every field counts as the user's and is written
        // wherever it reads differently from the row.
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
