#include "core_table_keys.h"

#include <sqlite3.h>

#include <algorithm>

#include "core_layout.h"
#include "database_content_memo.h"
#include "database_error.h"
#include "record_values.h"

namespace kestran {
namespace {

QStringList factor_key(bool impacts) {
    QStringList key{QStringLiteral("Component ID"), QStringLiteral("Modifiers")};
    if (impacts) key << QStringLiteral("Impact category");
    return key;
}

// The whole-number fields of a factor row the runs read: its component, and the impact category
// of an other-impacts row.
QStringList factor_whole(bool impacts) {
    QStringList whole{QStringLiteral("Component ID")};
    if (impacts) whole << QStringLiteral("Impact category");
    return whole;
}

// What a factor row holds beside its figures that no run reads.
const QStringList kFactorRowNotes{QStringLiteral("Sequence"), QStringLiteral("Unit_ID"),
                                  QStringLiteral("Case studies"), QStringLiteral("Notes")};

QString key_value_text(const QVariant& value) {
    if (value.isNull()) return QStringLiteral("empty");
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("\"%1\"").arg(value.toString());
    return value.toString();
}

// The whole-number fields of a keyed table that the runs read, its key among them. Readers take
// such a field's value in more than one way (compared as stored by a statement's condition,
// rounded half to even or half away from zero by a conversion), so a fraction there, 12.4 beside
// 12, is one row to some and another, or none, to others; and the rule for rows stored twice
// compares keys as stored. The field is judged by what it holds: a file that declares it of
// another type (`LONG`, `REAL`, none) keeps a fraction there as it was written.
QString fraction_refusal(Database& core, const KeyedCoreTable& t, const TableDef& def) {
    QStringList whole;
    for (const FieldDef& f : def.fields)
        if (t.whole.contains(f.name, Qt::CaseInsensitive)) whole << f.name;
    const std::optional<Database::ValueAt> at = core.first_value_not_whole(t.table, whole);
    if (!at) return {};
    return QStringLiteral(
               "The core database's table \"%1\" holds %2 in the field \"%3\" of its row %4, "
               "which takes whole numbers only. The program cannot tell which whole number the "
               "core data means, so it does not use the core data until the value is corrected "
               "(Administration).")
        .arg(t.table, stored_value_shown(at->value), at->field, QString::number(at->row));
}

// The refusal for one keyed table; the empty text when its whole-number fields hold whole
// numbers, its rows under each key agree, or the core lacks the table or its key.
QString keyed_table_refusal(Database& core, const KeyedCoreTable& t) {
    const TableDef def = core.table_def(t.table);
    if (def.fields.empty()) return {};
    QStringList fields;
    for (const FieldDef& f : def.fields) fields << f.name;
    const auto held = [&](const QString& name) {
        return fields.contains(name, Qt::CaseInsensitive);
    };
    if (!std::all_of(t.key_fields.begin(), t.key_fields.end(), held)) return {};
    if (QString refusal = fraction_refusal(core, t, def); !refusal.isEmpty()) return refusal;
    const QStringList compared = read_fields(t, fields);
    if (compared.isEmpty()) return {};
    if (const std::optional<QVariantList> key =
            core.key_of_differing_rows(t.table, t.key_fields, compared))
        return differing_core_rows_text(t, *key);
    return {};
}

}  // namespace

const KeyedCoreTable* keyed_core_table(const QString& table) {
    for (const KeyedCoreTable& t : keyed_core_tables())
        if (t.table.compare(table, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

QStringList read_fields(const KeyedCoreTable& table, const QStringList& fields) {
    QStringList read;
    for (const QString& f : fields)
        if (!table.key_fields.contains(f, Qt::CaseInsensitive) &&
            !table.ignored.contains(f, Qt::CaseInsensitive))
            read << f;
    return read;
}

const std::vector<KeyedCoreTable>& keyed_core_tables() {
    const auto names = [](std::initializer_list<const char*> fields) {
        QStringList list;
        for (const char* field : fields) list << QString::fromLatin1(field);
        return list;
    };
    static const std::vector<KeyedCoreTable> tables{
        {QStringLiteral("Components"),
         names({"Component ID"}),
         {},
         names({"Component ID", "Component Category", "Type", "Crop ID"})},
        {QStringLiteral("Component Structure"),
         names({"Parent ID", "Child ID"}),
         {},
         names({"Parent ID", "Child ID", "Autocheck"})},
        {QStringLiteral("Enterprise Stucture"),
         names({"Parent ID", "Child ID"}),
         {},
         names({"Parent ID", "Child ID"})},
        {QStringLiteral("Modifiers"),
         names({"Modifier ID"}),
         {},
         names({"Modifier ID", "Mod Type", "Classes Type"})},
        {QStringLiteral("Modifier Classes"),
         names({"Class ID"}),
         {},
         names({"Class ID", "Mod ID", "Mod Type"})},
        {QStringLiteral("Calculations"), names({"Calc ID"}), names({"Description"}),
         names({"Calc ID", "Component ID", "Mod Class", "Type", "Suspend", "Impact Cat",
                "Calc Type"})},
        {QStringLiteral("Data Items"),
         names({"Data ID"}),
         {},
         names({"Data ID", "Mod Class", "Enterprise ID", "Output", "Crop ID"})},
        {QStringLiteral("Data-Comp Links"),
         names({"Data ID", "Component ID"}),
         {},
         names({"Data ID", "Component ID"})},
        {QStringLiteral("Data-Comp-Calcs"),
         names({"Component ID", "Data ID"}),
         {},
         names({"Component ID", "Data ID"})},
        {QStringLiteral("Comp-Mod"),
         names({"Comp ID", "Mod ID"}),
         {},
         names({"Comp ID", "Mod ID"})},
        {QStringLiteral("Class-Comp-Tab"),
         names({"Class ID", "Comp ID", "Table"}),
         {},
         names({"Class ID", "Comp ID"})},
        {QStringLiteral("Emissions"), factor_key(false), kFactorRowNotes, factor_whole(false)},
        {QStringLiteral("Sequestration"), factor_key(false), kFactorRowNotes, factor_whole(false)},
        {QStringLiteral("Other impacts"), factor_key(true), kFactorRowNotes, factor_whole(true)},
        {QStringLiteral("Energy"), factor_key(false), kFactorRowNotes, factor_whole(false)},
        {QStringLiteral("Economic"), factor_key(false), kFactorRowNotes, factor_whole(false)},
        {QStringLiteral("Emissions_processed_minmax"), names({"Comp ID", "Fixed Mods"}),
         names({"CO2 max", "CH4 max", "N2O max", "CO2e max"}), names({"Comp ID"})},
    };
    return tables;
}

Select core_rows(const QString& table) {
    Select select(table);
    if (const KeyedCoreTable* t = keyed_core_table(table)) select.first_of_each(t->key_fields);
    return select;
}

QString differing_core_rows_text(const KeyedCoreTable& table, const QVariantList& key) {
    QStringList parts;
    for (qsizetype i = 0; i < table.key_fields.size() && i < key.size(); ++i)
        parts << QStringLiteral("%1 %2").arg(table.key_fields[i], key_value_text(key[i]));
    return QStringLiteral(
               "The core database holds two different rows of the table \"%1\" for %2. The "
               "program cannot tell which of them the core data means, so it does not use the "
               "core data until one of them is removed (Administration).")
        .arg(table.table, parts.join(QStringLiteral(", ")));
}

void refuse_differing_core_rows(Database& core, const QStringList& tables) {
    if (tables.isEmpty()) refuse_core_layout(core);
    for (const KeyedCoreTable& t : keyed_core_tables()) {
        if (!tables.isEmpty() && !tables.contains(t.table)) continue;
        // The check reads the whole table; a core as it stands on disk is checked once.
        const QString refusal =
            worked_once_for_content(core, QStringLiteral("refusal of ") + t.table,
                                    [&t](Database& db) { return keyed_table_refusal(db, t); });
        if (!refusal.isEmpty()) throw DatabaseError(SQLITE_CONSTRAINT, refusal);
    }
}

}  // namespace kestran
