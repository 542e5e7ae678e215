#include "admin_test_db.h"

#include "core_test_db.h"

namespace kestran::test {

Database make_core_db(const QTemporaryDir& dir, const QString& sql) {
    Database db = Database::create(dir.filePath(QStringLiteral("kestran1.mdb")));
    Transaction transaction(db);
    db.exec_script(source_text(QStringLiteral("data/core/schema.sql")));
    if (!sql.isEmpty()) db.exec_script(sql);
    transaction.commit();
    return db;
}

std::vector<QStringList> rows_of(Database& db, const QString& table, const QStringList& fields) {
    std::vector<QStringList> rows;
    for (Recordset rs = db.OpenRecordset(Select(table)); !rs.Eof(); rs.MoveNext()) {
        QStringList row;
        for (const QString& field : fields) row << rs.text(field);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace kestran::test
