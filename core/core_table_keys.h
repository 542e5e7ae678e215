#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "database.h"

namespace kestran {

// A core table that the runs read by key: the fields that name one row of it, and those the
// runs read from that row (every other field: `ignored` lists those they never read). `whole`
// names the fields the runs read as whole numbers, its key's among them: the program's own
// knowledge of the table, never what a file declares of its columns.
struct KeyedCoreTable {
    QString table;
    QStringList key_fields;
    QStringList ignored;
    QStringList whole;
};

// Every core table the runs read by key: the farm run, its search, the step-5 list, the policy
// run and pre-processing. A row stored again under a key (a hand edit, a merged update) is that
// row again, read once; one that differs from it in a field the runs read leaves them no way of
// telling which one the core means.
const std::vector<KeyedCoreTable>& keyed_core_tables();

// Of a keyed table's `fields`, those the runs read beside its key: every one neither in the key
// nor ignored, in the order given.
QStringList read_fields(const KeyedCoreTable& table, const QStringList& fields);

// The keyed core table of that name, whatever its letter case; none for any other table.
const KeyedCoreTable* keyed_core_table(const QString& table);

// The rows of a keyed core table, each key once: the first stored row of it. A statement on any
// other table selects every row.
Select core_rows(const QString& table);

// Throws a DatabaseError naming the table and the key when two rows of a keyed core table hold
// the same key and differ in a field the runs read, and first one naming the table, the field,
// the value and its row when a whole-number field the runs read of such a table (its key among
// them, `KeyedCoreTable::whole`) holds a fraction, a text or a blob, which its readers would take
// as different keys, whatever type the file declares for the field; a table the core lacks is
// passed over. Only the keyed tables named in `tables` are checked, when
// it names any; when it names none, the whole check every run makes of the core, a core that
// lacks a table or field the runs read is refused before any of them (`refuse_core_layout`).
// Each table is checked once for the core as it stands on disk (`worked_once_for_content`),
// whichever reader asks.
void refuse_differing_core_rows(Database& core, const QStringList& tables = {});

// The words of that refusal, for the table and the key's values in the order of its fields.
QString differing_core_rows_text(const KeyedCoreTable& table, const QVariantList& key);

}  // namespace kestran
