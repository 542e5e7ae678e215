#include "core_data_identity.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>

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

// One table's part: its name, its fields and each row's values with their kinds, so that the
// number 5 and the text "5" differ, as they may for a run that reads the field.
QByteArray table_part(Database& core, const QString& table) {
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

}  // namespace

QString core_data_identity(Database& core) {
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const char* name : kTablesARunReads) {
        const QByteArray part = table_part(core, QString::fromLatin1(name));
        // Each part's length first: no two tables' rows run into one another.
        digest.addData(QByteArray::number(part.size()) + ':');
        digest.addData(part);
    }
    return QString::fromLatin1(digest.result().toHex());
}

}  // namespace kestran
