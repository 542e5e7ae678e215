#include "core_rows.h"

#include <unordered_set>

#include "core_table_keys.h"

namespace kestran {

void refuse_differing_keyed_rows(Database& db) {
    refuse_differing_core_rows(db,
                               {QStringLiteral("Components"), QStringLiteral("Modifier Classes"),
                                QStringLiteral("Calculations")});
}

std::vector<FactorKey> read_factor_keys(Database& db, const QString& table) {
    std::vector<FactorKey> keys;
    for (Recordset rs = db.OpenRecordset(Select(table)); !rs.Eof(); rs.MoveNext())
        keys.push_back(
            {rs.whole(QStringLiteral("Component ID")), rs.text(QStringLiteral("Modifiers"))});
    return keys;
}

std::vector<long long> distinct_ids(Database& db, const Select& select, const QString& field) {
    std::vector<long long> ids;
    std::unordered_set<long long> seen;
    for (Recordset rs = db.OpenRecordset(select); !rs.Eof(); rs.MoveNext()) {
        const long long id = rs.whole(field);
        if (seen.insert(id).second) ids.push_back(id);
    }
    return ids;
}

std::vector<long long> second_level_components(Database& db) {
    return distinct_ids(
        db, Select(QStringLiteral("Components")).where(Condition::eq(QStringLiteral("Type"), 2)),
        QStringLiteral("Component ID"));
}

std::unordered_map<long long, ClassInfo> read_class_info(Database& db) {
    std::unordered_map<long long, ClassInfo> classes;
    for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("Modifier Classes"))); !rs.Eof();
         rs.MoveNext())
        classes.try_emplace(
            rs.whole(QStringLiteral("Class ID")),
            ClassInfo{rs.whole(QStringLiteral("Mod ID")), rs.whole(QStringLiteral("Mod Type"))});
    return classes;
}

}  // namespace kestran
