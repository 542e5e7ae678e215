#include "component_rows.h"

#include "next_free_id.h"

namespace kestran {

long long add_component(Database& db, const QString& name, long long category, long long type) {
    const QString id_field = QStringLiteral("Component ID");
    const long long id = next_free_id(db, QStringLiteral("Components"), id_field);
    db.DeleteRows(Select(QStringLiteral("Component Links"))
                      .where(Condition::eq(QStringLiteral("Component ID1"), id))
                      .or_(Condition::eq(QStringLiteral("Component ID2"), id)));
    db.DeleteRows(Select(QStringLiteral("Enterprise Stucture"))
                      .where(Condition::eq(QStringLiteral("Child ID"), id)));
    db.DeleteRows(Select(QStringLiteral("Data-Comp Links")).where(Condition::eq(id_field, id)));
    Recordset rs =
        db.OpenRecordset(Select(QStringLiteral("Components")).where(Condition::eq(id_field, id)));
    rs.AddNew();
    rs.setField(id_field, id);
    rs.setField(QStringLiteral("Component Name"), name);
    rs.setField(QStringLiteral("Component Category"), category);
    rs.setField(QStringLiteral("Type"), type);
    rs.Update();
    return id;
}

}  // namespace kestran
