#include "component_level_check.h"

#include <QStringList>

#include "component_levels.h"

namespace kestran {
namespace {

const QString kComponentId = QStringLiteral("Component ID");

QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

QString component_name(Database& db, long long id) {
    Recordset rs = db.OpenRecordset(
        Select(QStringLiteral("Components")).where(Condition::eq(kComponentId, id)));
    return rs.Eof() ? QString::number(id) : rs.text(QStringLiteral("Component Name"));
}

QString enterprise_name(Database& db, long long id) {
    Recordset rs = db.OpenRecordset(
        Select(QStringLiteral("Typology"))
            .where(Condition::eq(QStringLiteral("Level"), QStringLiteral("Enterprise (EID)")))
            .and_(Condition::eq(QStringLiteral("Level ID"), id)));
    return rs.Eof() ? QString::number(id) : rs.text(QStringLiteral("Description"));
}

// The quoted names of the rows of `table` whose `match` field is `id`, taken from their
// `other` field, in stored order.
QString linked_names(Database& db, const QString& table, const QString& match, const QString& other,
                     long long id, QString (*name_of)(Database&, long long)) {
    QStringList names;
    for (Recordset rs = db.OpenRecordset(Select(table).where(Condition::eq(match, id))); !rs.Eof();
         rs.MoveNext())
        names << quoted(name_of(db, rs.whole(other)));
    return names.join(QStringLiteral(", "));
}

}  // namespace

QString level_refusal(Database& db, long long id, int type) {
    const ComponentLevels levels = component_levels(db);
    const QString parent = QStringLiteral("Parent ID");
    const QString child = QStringLiteral("Child ID");
    const QString structure = QStringLiteral("Component Structure");
    QStringList links;
    if (type == 1) {
        if (!levels.second_level.contains(id)) return {};
        links << QStringLiteral("the Component Structure lists it under ") +
                     linked_names(db, structure, child, parent, id, component_name);
    } else {
        if (levels.first_level.contains(id))
            links << QStringLiteral("the Enterprise Component Structure lists it under ") +
                         linked_names(db, QStringLiteral("Enterprise Stucture"), child, parent, id,
                                      enterprise_name);
        if (levels.with_sub_components.contains(id))
            links << QStringLiteral("the Component Structure lists ") +
                         linked_names(db, structure, parent, child, id, component_name) +
                         QStringLiteral(" under it");
        if (links.isEmpty()) return {};
    }
    const bool primary = type == 1;
    return QStringLiteral(
               "The core's structure makes %1 a %2 component: %3. Delete those links before "
               "making it %4. Nothing was saved.")
        .arg(quoted(component_name(db, id)),
             primary ? QStringLiteral("secondary") : QStringLiteral("primary"),
             links.join(QStringLiteral(", and ")),
             primary ? QStringLiteral("primary") : QStringLiteral("secondary"));
}

}  // namespace kestran
