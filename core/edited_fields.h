#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "database.h"

namespace kestran {

// Whether a stored value already holds what is to be written: both empty, the same number
// (whether stored as a whole or a real number), or the same value of the same kind.
bool holds_already(const QVariant& stored, const QVariant& value);

// One field as a Save gives it.
struct SavedField {
    QString field;
    // The value the Save gives the field.
    QVariant value;
    // What every reader of the field takes an empty stored value for ("Unknown", 0, ""); null
    // where a reader tells an empty value apart, so that an empty field is written.
    QVariant empty_reads_as = {};
    // What the field's control showed when it was filled, where it showed the stored value in a
    // form of its own (a number's display, a trimmed text): a Save that gives that again leaves
    // the stored value as it is. None where the control shows the stored value as it is or
    // cannot show it (an empty type shown as a ticked button, say).
    std::optional<QVariant> shown = std::nullopt;
    // The stored value the form was filled from, where the form keeps it: as stored, or as the
    // form read it (an empty field as its kind's empty text or 0). A field whose control shows what
    // it showed, or, with no `shown`, whose value is still this one, is then the user's to leave:
    // it keeps what the row holds now, which another window or program may have written since the
    // load. Where that other changed a field the user edited to another value, both changed it
    // (`changed_on_both_sides`).
    std::optional<QVariant> loaded = std::nullopt;
};

// Which value a field the user edited is saved with, now that the row holds `theirs` where the
// load read `loaded` and the user gave `ours`. The values compare as the readers read them, so a
// number is the same number whatever form it was typed or stored in ("0,5", "0.50", 0.5).
enum class EditedField { Ours, Theirs, BothChanged };
EditedField edited_field(const QVariant& loaded, const QVariant& ours, const QVariant& theirs);

// The fields `names` of the first row `rows` picks, as stored (null for an empty field): what a
// form keeps of a record it fills, as `SavedField::loaded`. Empty where no row is picked.
QVariantMap stored_record_fields(Database& db, const Select& rows, const QStringList& names);

// Whether another window or program changed, since the load, a field of the recordset's current
// row that the user also edited, to another value than the user's: a Save would write over it.
bool changed_on_both_sides(const Recordset& rs, const std::vector<SavedField>& fields);

// Whether the stored value reads, for every reader, as the value the Save gives the field.
bool reads_as_given(const QVariant& stored, const SavedField& f);

// Writes to the recordset's current row each field whose given value differs from the stored
// value as the program's readers read it, unless its control still shows what it showed of the
// stored value, or the user left it and another window or program changed it since the load
// (`SavedField::loaded`); nothing else. A field both changed is written with the user's value. So a
// field nobody edited keeps its stored value and kind, which the core's identity and every run
// read, and a field whose control showed a value the row does not hold gets the value the Save
// gives it. A row with no such field is not written at all. Whether it wrote.
bool write_differing_fields(Recordset& rs, const std::vector<SavedField>& fields);

// Brings a list of link rows (the rows of `rows`, one per linked ID in `id_field`) from the IDs
// the form was filled with to those it shows: the rows of an ID no longer shown are deleted and
// an ID newly shown is added at the table's end with `new_row`'s other fields. Every other row
// stays in its place, unwritten, since the identity and the runs read the stored order. The IDs
// filled are the stored ones the list offers, so the links end as the list shows them.
void write_edited_links(Database& db, const Select& rows, const QString& id_field,
                        const std::vector<long long>& filled, const std::vector<long long>& shown,
                        const QVariantMap& new_row);

// Writes a list of records as the rows of `rows` in place: the stored rows, in stored order,
// take the records one each and are written only in the fields that differ from what they
// hold (`write_differing_fields`; `empty_reads_as` gives, by field, what every reader takes an
// empty stored value for); rows past the last record are deleted and records past the last row
// are added at the table's end. So a list saved unchanged writes nothing, and a row keeps its
// place, which the identity and the runs read.
void write_rows_in_place(Database& db, const Select& rows, const std::vector<QVariantMap>& records,
                         const QVariantMap& empty_reads_as = {});

}  // namespace kestran
