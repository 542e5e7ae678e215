#include "core_data_identity.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>

#include "core_table_keys.h"
#include "database_content_memo.h"

namespace kestran {
namespace {

// Read by the farm run, the mitigation search, the step-5 list or the pages they write.
const char* const kTablesARunReads[] = {
    "Components",
    "Component Structure",
    "Enterprise Stucture",
    "Component Links",
    "Modifiers",
    "Modifier Classes",
    "Mod Class Economics",
    "Comp-Mod",
    "Emissions",
    "Sequestration",
    "Economic",
    "Other impacts",
    "Energy",
    "Impact categories",
    "Units",
    "Data Items",
    "Data-Comp Links",
    "Data-Comp-Calcs",
    "Calculations",
    "Calculations Details",
    "Class-Comp-Tab",
    "Emissions_processed_minmax",
};

const QString kFormPrefix = QStringLiteral("2:");

void add_text(QCryptographicHash& digest, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    digest.addData(QByteArray::number(utf8.size()) + ':');
    digest.addData(utf8);
}

// The fields of a table the identity takes: those the runs read of a keyed table, every field
// of any other.
QStringList identity_fields(Database& core, const QString& table) {
    const KeyedCoreTable* keyed = keyed_core_table(table);
    QStringList fields;
    for (const FieldDef& field : core.table_def(table).fields)
        if (!keyed || !keyed->ignored.contains(field.name, Qt::CaseInsensitive))
            fields << field.name;
    return fields;
}

QString worked_identity(Database& core) {
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const char* name : kTablesARunReads) {
        const QString table = QString::fromLatin1(name);
        const QStringList fields = identity_fields(core, table);
        // A table begins with a byte no value's storage class takes, so that no table's rows
        // run into the next one's heading.
        digest.addData(QByteArrayView("\0", 1));
        add_text(digest, table);
        digest.addData(QByteArray::number(fields.size()) + ':');
        for (const QString& field : fields) add_text(digest, field);
        if (!fields.isEmpty()) core.add_rows_to_hash(digest, table, fields);
    }
    return kFormPrefix + QString::fromLatin1(digest.result().toHex());
}

// The earlier form: each table's name, its fields and each row's values with their kinds.
QByteArray earlier_table_part(Database& core, const QString& table) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << table;
    if (!core.has_table(table)) return bytes;
    const TableDef def = core.table_def(table);
    out << static_cast<qint32>(def.fields.size());
    for (const FieldDef& field : def.fields) out << field.name;
    for (Recordset rs = core.OpenRecordset(Select(table)); !rs.Eof(); rs.MoveNext())
        for (const FieldDef& field : def.fields) out << rs.field(field.name);
    return bytes;
}

QString worked_earlier_identity(Database& core) {
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const char* name : kTablesARunReads) {
        const QByteArray part = earlier_table_part(core, QString::fromLatin1(name));
        digest.addData(QByteArray::number(part.size()) + ':');
        digest.addData(part);
    }
    return QString::fromLatin1(digest.result().toHex());
}

}  // namespace

QString core_data_identity(Database& core) {
    return worked_once_for_content(core, QStringLiteral("core data identity"), worked_identity);
}

QString core_data_identity_as_recorded(const QString& recorded, Database& core) {
    if (recorded.isEmpty() || recorded.startsWith(kFormPrefix)) return core_data_identity(core);
    return worked_once_for_content(core, QStringLiteral("core data identity, earlier form"),
                                   worked_earlier_identity);
}

}  // namespace kestran
