#include "workspace_rows.h"

#include <sqlite3.h>

#include <cmath>

#include "number_text.h"
#include "sqlite_file_check.h"

namespace kestran {

namespace {

sqlite3_stmt* prepare(Database& db, const QString& table, const QByteArray& sql) {
    db.flush_held_rows();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db.handle(), sql.constData(), static_cast<int>(sql.size()),
                                      &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        throw database_failure(rc, db.path(),
                               QStringLiteral("Cannot read %1: %2")
                                   .arg(table, QString::fromUtf8(sqlite3_errmsg(db.handle()))));
    }
    return stmt;
}

sqlite3_stmt* prepare_select(Database& db, const QString& table, const QStringList& fields,
                             const QString& condition) {
    QStringList names;
    for (const QString& field : fields) names << quoted_name(field);
    return prepare(db, table,
                   QStringLiteral("SELECT %1 FROM %2%3 ORDER BY rowid")
                       .arg(names.join(QStringLiteral(", ")), quoted_name(table), condition)
                       .toUtf8());
}

}  // namespace

long long table_row_count(Database& db, const QString& table) {
    sqlite3_stmt* stmt = prepare(
        db, table, QStringLiteral("SELECT count(*) FROM %1").arg(quoted_name(table)).toUtf8());
    const int rc = sqlite3_step(stmt);
    const long long count = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW)
        throw database_failure(rc, db.path(), QString::fromUtf8(sqlite3_errmsg(db.handle())));
    return count;
}

TableRows::TableRows(Database& db, const QString& table, const QStringList& fields)
    : db_(db), stmt_(prepare_select(db_, table, fields, {})) {}

TableRows::TableRows(Database& db, const QString& table, const QStringList& fields,
                     const QString& key_field, long long key)
    : db_(db),
      stmt_(prepare_select(db_, table, fields,
                           QStringLiteral(" WHERE %1 = ?").arg(quoted_name(key_field)))) {
    sqlite3_bind_int64(stmt_, 1, key);
}

TableRows::~TableRows() { sqlite3_finalize(stmt_); }

bool TableRows::next() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw database_failure(rc, db_.path(), QString::fromUtf8(sqlite3_errmsg(db_.handle())));
}

QString TableRows::text(int index) const {
    switch (sqlite3_column_type(stmt_, index)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_FLOAT:
            return format_number(sqlite3_column_double(stmt_, index));
        default:
            return QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index)),
                sqlite3_column_bytes(stmt_, index));
    }
}

const QString& TableRows::text(int index, LastText& last) const {
    if (sqlite3_column_type(stmt_, index) == SQLITE_TEXT) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
        const int size = sqlite3_column_bytes(stmt_, index);
        if (last.is_text && QByteArrayView(bytes, size) == last.bytes) return last.text;
        last.bytes = QByteArray(bytes, size);
        last.is_text = true;
        last.text = QString::fromUtf8(last.bytes);
        return last.text;
    }
    last.is_text = false;
    last.text = text(index);
    return last.text;
}

long long TableRows::whole(int index) const {
    switch (sqlite3_column_type(stmt_, index)) {
        case SQLITE_NULL:
            return 0;
        case SQLITE_INTEGER:
            return sqlite3_column_int64(stmt_, index);
        case SQLITE_FLOAT:
            return std::llround(sqlite3_column_double(stmt_, index));
        default:
            return std::llround(parse_number(text(index)).value_or(0.0));
    }
}

std::optional<double> TableRows::number(int index) const {
    switch (sqlite3_column_type(stmt_, index)) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_INTEGER:
            return static_cast<double>(sqlite3_column_int64(stmt_, index));
        case SQLITE_FLOAT:
            return sqlite3_column_double(stmt_, index);
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, index)),
                              sqlite3_column_bytes(stmt_, index))
                .toDouble();
        default:
            return parse_number(text(index));
    }
}

std::optional<NumberRead> TableRows::stored_number(int index) const {
    switch (sqlite3_column_type(stmt_, index)) {
        case SQLITE_NULL:
            return std::nullopt;
        // Read at once rather than through number(), which would ask the type again: a
        // filled project's grids are read a million cells at a time.
        case SQLITE_INTEGER:
            return NumberRead{NumberTextKind::Number,
                              static_cast<double>(sqlite3_column_int64(stmt_, index))};
        case SQLITE_FLOAT:
            return NumberRead{NumberTextKind::Number, sqlite3_column_double(stmt_, index)};
        default: {
            const QString stored = text(index);
            if (stored.trimmed().isEmpty()) return std::nullopt;
            return read_number(stored);
        }
    }
}

bool TableRows::holds_text(int index) const {
    return sqlite3_column_type(stmt_, index) == SQLITE_TEXT;
}

std::optional<long long> TableRows::key(int index) const {
    switch (sqlite3_column_type(stmt_, index)) {
        case SQLITE_INTEGER:
            return sqlite3_column_int64(stmt_, index);
        case SQLITE_FLOAT:
            return exact_whole(sqlite3_column_double(stmt_, index));
        default:
            return std::nullopt;
    }
}

}  // namespace kestran
