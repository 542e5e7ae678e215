#include "admin_test_db.h"

#include <QFile>
#include <stdexcept>

namespace kestran::test {

QString source_text(const QString& relative_path) {
    QFile file(QStringLiteral(KESTRAN_SOURCE_DIR "/") + relative_path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + relative_path.toStdString());
    return QString::fromUtf8(file.readAll());
}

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
