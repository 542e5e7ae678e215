#include "component_levels.h"

#include "core_table_keys.h"

namespace kestran {
namespace {

void add_ids(Database& core, const QString& table, const QString& field, QSet<long long>& ids) {
    for (Recordset rs = core.OpenRecordset(core_rows(table)); !rs.Eof(); rs.MoveNext())
        if (!rs.is_null(field)) ids.insert(rs.whole(field));
}

}  // namespace

ComponentLevels component_levels(Database& core) {
    ComponentLevels levels;
    const QString child = QStringLiteral("Child ID");
    add_ids(core, QStringLiteral("Enterprise Stucture"), child, levels.first_level);
    add_ids(core, QStringLiteral("Component Structure"), child, levels.second_level);
    add_ids(core, QStringLiteral("Component Structure"), QStringLiteral("Parent ID"),
            levels.with_sub_components);
    return levels;
}

}  // namespace kestran
