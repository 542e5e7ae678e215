#include "stored_components_check.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

#include "core_table_keys.h"
#include "database.h"
#include "database_error.h"
#include "saved_farm_form.h"
#include "sqlite_file_check.h"

namespace kestran {
namespace {

// Mineral N and urea N stand for each other in a project of the earlier treated-urea form, whose
// grid may ask for one where its components read the other.
long long item_read_as(long long item) { return item == kUreaNItem ? kMineralNItem : item; }

// What the core database says of the components: their names, and for each data item the
// components whose calculations read it, from the table the data grid's columns are built from.
struct CoreReaders {
    QHash<long long, QString> names;
    QHash<long long, QList<long long>> of_item;
};

CoreReaders core_readers(Database& core) {
    CoreReaders readers;
    for (Recordset rs = core.OpenRecordset(core_rows(QStringLiteral("Components"))); !rs.Eof();
         rs.MoveNext())
        if (!rs.is_null(QStringLiteral("Component ID")))
            readers.names.insert(rs.whole(QStringLiteral("Component ID")),
                                 rs.text(QStringLiteral("Component Name")));
    for (Recordset rs = core.OpenRecordset(core_rows(QStringLiteral("Data-Comp-Calcs"))); !rs.Eof();
         rs.MoveNext()) {
        const long long component = rs.whole(QStringLiteral("Component ID"));
        QList<long long>& of_item =
            readers.of_item[item_read_as(rs.whole(QStringLiteral("Data ID")))];
        if (!of_item.contains(component)) of_item << component;
    }
    return readers;
}

// The data item of a data column's id as the program writes it ("9", "B9", "F9").
std::optional<long long> column_item(const QString& id) {
    const QString number = id.startsWith(u'B') || id.startsWith(u'F') ? id.mid(1) : id;
    bool whole = false;
    const long long item = number.toLongLong(&whole);
    return whole ? std::optional<long long>(item) : std::nullopt;
}

}  // namespace

QString stored_components_fault(const PolicyProject& project, const QString& core_db_path) {
    const ListModel& components = project.List5;
    if (components.ListCount() == 0) return QString();
    QSet<long long> ids;
    for (int i = 0; i < components.ListCount(); ++i) ids.insert(components.ItemData(i));
    CoreReaders readers;
    try {
        Database core = Database::open_for_reading(core_db_path);
        readers = core_readers(core);
    } catch (const DatabaseError& error) {
        if (file_in_use(error)) throw;
        return QString();
    }
    for (long long id : ids)
        if (!readers.names.contains(id)) return QString();
    const Grid& data = project.FixedModsData;
    const Grid& column_ids = project.FixedModsDataID;
    for (int c = 0; c < column_ids.Cols(); ++c) {
        if (!data_cell_editable(column_ids, c)) continue;
        const std::optional<long long> item = column_item(column_ids.TextMatrix(0, c));
        if (!item) continue;
        // An item no calculation of the core reads tells nothing of the components.
        QList<long long> of_item = readers.of_item.value(item_read_as(*item));
        if (of_item.isEmpty() || std::any_of(of_item.begin(), of_item.end(), [&](long long reader) {
                return ids.contains(reader);
            }))
            continue;
        std::sort(of_item.begin(), of_item.end());
        return QStringLiteral(
                   "its data grid's column %1 (\"%2\") holds data item %3, which only "
                   "components its Components table lacks read (such as \"%4\"), so "
                   "its values are read by no calculation")
            .arg(QString::number(c + 1), data.TextMatrix(0, c).left(60), QString::number(*item),
                 readers.names.value(of_item.front()).left(60));
    }
    return QString();
}

}  // namespace kestran
