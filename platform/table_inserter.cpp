#include "table_inserter.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <exception>

#include "number_text.h"

namespace kestran {
namespace {

// Rows per statement: enough to spread the statement's own cost thin, while the
// values of one statement stay within the engine's smallest limit of bound
// values.
constexpr int kMostRowsPerStatement = 50;
constexpr int kMostValuesPerStatement = 999;

}  // namespace

TableInserter::TableInserter(Database& db, const QString& table, const QStringList& fields)
    : db_(db), table_(table), fields_(static_cast<int>(fields.size())) {
    QStringList names;
    QStringList marks;
    for (const QString& field : fields) {
        names << quoted_name(field);
        marks << QStringLiteral("?");
    }
    sql_head_ = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                    .arg(quoted_name(table), names.join(QStringLiteral(", ")));
    row_marks_ = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    rows_per_statement_ =
        std::clamp(kMostValuesPerStatement / std::max(fields_, 1), 1, kMostRowsPerStatement);
    // A table or field that is not there fails here, where the writer is made; the statement
    // for a full batch, long to prepare, is made only when a batch is full.
    sqlite3_finalize(prepare(1));
    values_.resize(static_cast<std::size_t>(fields_));
    unwinding_at_start_ = std::uncaught_exceptions();
    db_.hold(this);
}

TableInserter::~TableInserter() noexcept(false) {
    db_.release(this);
    const bool unwinding = std::uncaught_exceptions() > unwinding_at_start_;
    if (!unwinding && held_ > 0) {
        try {
            flush();
        } catch (...) {
            sqlite3_finalize(full_);
            throw;
        }
    }
    sqlite3_finalize(full_);
}

sqlite3_stmt* TableInserter::prepare(int rows) const {
    QString sql = sql_head_;
    for (int r = 0; r < rows; ++r) {
        if (r > 0) sql += QStringLiteral(", ");
        sql += row_marks_;
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db_.handle(), utf8.constData(), static_cast<int>(utf8.size()),
                                      &stmt, nullptr);
    if (rc != SQLITE_OK) fail(rc, QStringLiteral("Cannot write %1").arg(table_), stmt);
    return stmt;
}

TableInserter::Value& TableInserter::value(int index) {
    if (index < 0 || index >= fields_)
        throw DatabaseError(
            SQLITE_RANGE,
            QStringLiteral("Cannot bind a value for %1: no field %2").arg(table_).arg(index));
    return values_[static_cast<std::size_t>(held_ * fields_ + index)];
}

void TableInserter::set(int index, long long number) {
    Value& v = value(index);
    v.kind = Value::Kind::Number;
    v.number_or_offset = number;
}

void TableInserter::set(int index, QStringView text) {
    Value& v = value(index);
    const std::size_t offset = texts_.size();
    texts_.resize(offset + static_cast<std::size_t>(utf8_.requiredSpace(text.size())));
    char* const end = utf8_.appendToBuffer(texts_.data() + offset, text);
    texts_.resize(static_cast<std::size_t>(end - texts_.data()));
    end_text(v, offset);
}

void TableInserter::set_figure(int index, double value, QChar decimal_separator) {
    Value& v = this->value(index);
    const std::size_t offset = texts_.size();
    append_number_utf8(texts_, value, decimal_separator);
    end_text(v, offset);
}

void TableInserter::end_text(Value& v, std::size_t offset) {
    v.kind = Value::Kind::Text;
    v.number_or_offset = static_cast<long long>(offset);
    v.text_size = static_cast<int>(texts_.size() - offset);
    v.nul_free =
        std::memchr(texts_.data() + offset, 0, static_cast<std::size_t>(v.text_size)) == nullptr;
    texts_.push_back('\0');
}

void TableInserter::insert() {
    ++held_;
    if (held_ == rows_per_statement_) {
        flush();
        return;
    }
    values_.resize(static_cast<std::size_t>((held_ + 1) * fields_));
}

void TableInserter::flush() {
    if (held_ == 0) return;
    int row = 0;
    try {
        for (; held_ - row >= rows_per_statement_; row += rows_per_statement_) {
            if (!full_) full_ = prepare(rows_per_statement_);
            add_rows(full_, row, rows_per_statement_);
        }
        if (row < held_) {
            sqlite3_stmt* rest = prepare(held_ - row);
            try {
                add_rows(rest, row, held_ - row);
            } catch (...) {
                sqlite3_finalize(rest);
                throw;
            }
            sqlite3_finalize(rest);
        }
    } catch (...) {
        drop();
        throw;
    }
    drop();
}

void TableInserter::drop() {
    held_ = 0;
    texts_.clear();
    values_.assign(static_cast<std::size_t>(fields_), Value{});
}

void TableInserter::add_rows(sqlite3_stmt* stmt, int first_row, int rows) {
    const Value* values = values_.data() + static_cast<std::ptrdiff_t>(first_row) * fields_;
    // Empty text is bound from a valid address, so it is stored as text and never
    // as null.
    const char* const texts = texts_.data();
    for (int i = 0; i < rows * fields_; ++i) {
        const Value& v = values[i];
        int rc = SQLITE_OK;
        switch (v.kind) {
            case Value::Kind::Empty:
                rc = sqlite3_bind_null(stmt, i + 1);
                break;
            case Value::Kind::Number:
                rc = sqlite3_bind_int64(stmt, i + 1, v.number_or_offset);
                break;
            case Value::Kind::Text:
                rc = sqlite3_bind_text(stmt, i + 1, texts + v.number_or_offset,
                                       v.nul_free ? -1 : v.text_size, SQLITE_STATIC);
                break;
        }
        if (rc != SQLITE_OK)
            fail(rc, QStringLiteral("Cannot bind a value for %1").arg(table_), stmt);
    }
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) fail(rc, QStringLiteral("Cannot add a row to %1").arg(table_), stmt);
    sqlite3_reset(stmt);
}

void TableInserter::fail(int rc, const QString& what, sqlite3_stmt* stmt) const {
    const QString message =
        what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db_.handle()));
    if (stmt) sqlite3_reset(stmt);
    throw DatabaseError(rc, message);
}

}  // namespace kestran
