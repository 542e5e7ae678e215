// What a database file holds as any reader reads it, whatever its bytes: a copy made through
// SQLite's backup holds the same schema and rows as its source in the same order, while its
// header counts its own changes.
#pragma once

#include <sqlite3.h>

#include <QFile>
#include <QString>
#include <QStringList>

namespace kestran::test {

// The schema's entries (type, name, SQL), then every table's rows in stored order, each value
// with its storage class; one line each. Empty when the file cannot be read. The file is read on
// a connection that may write it, which leaves nothing beside it.
inline QStringList database_content(const QString& path) {
    QStringList lines;
    sqlite3* db = nullptr;
    const auto rows = [&](const QString& sql) {
        QList<QStringList> found;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
            return found;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList values;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                const auto* text =
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                values << QString::number(sqlite3_column_type(statement, i)) + QLatin1Char(':') +
                              QString::fromUtf8(text ? text : "");
            }
            found << values;
        }
        sqlite3_finalize(statement);
        return found;
    };
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE,
                        nullptr) == SQLITE_OK) {
        const QList<QStringList> schema =
            rows(QStringLiteral("SELECT type, name, sql FROM sqlite_schema ORDER BY rowid"));
        for (const QStringList& entry : schema) {
            lines << entry.join(QLatin1Char('|'));
            if (entry[0] != QStringLiteral("%1:table").arg(SQLITE_TEXT)) continue;
            QString name = entry[1].section(QLatin1Char(':'), 1);
            name.replace(QLatin1Char('"'), QLatin1String("\"\""));
            for (const QStringList& row :
                 rows(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(name)))
                lines << QStringLiteral("  ") + row.join(QLatin1Char('|'));
        }
    }
    sqlite3_close(db);
    return lines;
}

}  // namespace kestran::test
