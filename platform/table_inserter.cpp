#include "table_inserter.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <exception>

#include "number_text.h"
#include "sqlite_file_check.h"

namespace kestran {
namespace {

// Rows per statement: enough to spread the statement's own cost thin, while the
// values of one statement stay within the engine's smallest limit of bound
// values.
constexpr int kMostRowsPerStatement = 50;
constexpr int kMostValuesPerStatement = 999;

}  // namespace

TableInserter::TableInserter(Database& db, const QString& table, const QStringList& fields,
                             Adding adding)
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
    // A few statements' worth waiting is enough to keep SQLite busy.
    if (adding == Adding::Alongside) adding_ = std::make_unique<SerialWorker>(4);
    unwinding_at_start_ = std::uncaught_exceptions();
    db_.hold(this);
}

TableInserter::~TableInserter() noexcept(false) {
    db_.release(this);
    const bool unwinding = std::uncaught_exceptions() > unwinding_at_start_;
    if (!unwinding && (held_ > 0 || adding_)) {
        try {
            flush();
        } catch (...) {
            adding_.reset();
            sqlite3_finalize(full_);
            throw;
        }
    }
    // The adding thread is done with the statement once it has stopped.
    adding_.reset();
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
        if (adding_)
            hand_over();
        else
            flush();
        return;
    }
    values_.resize(static_cast<std::size_t>((held_ + 1) * fields_));
}

void TableInserter::hand_over() {
    struct Rows {
        std::vector<Value> values;
        std::string texts;
        int count;
    };
    values_.resize(static_cast<std::size_t>(held_ * fields_));
    const auto rows = std::make_shared<Rows>(Rows{std::move(values_), std::move(texts_), held_});
    held_ = 0;
    texts_ = std::string();
    values_.assign(static_cast<std::size_t>(fields_), Value{});
    const bool taken = adding_->post(
        [this, rows] { add_rows(rows->values.data(), rows->texts.data(), rows->count); });
    // Rows refused before these were added: the failure is thrown here.
    if (!taken) wait_for_adding();
}

void TableInserter::wait_for_adding() {
    try {
        adding_->wait();
    } catch (...) {
        // Thrown once, as a failure where the rows are added is.
        drop();
        throw;
    }
}

void TableInserter::flush() {
    if (adding_) {
        if (held_ > 0) hand_over();
        wait_for_adding();
        return;
    }
    if (held_ == 0) return;
    try {
        add_rows(values_.data(), texts_.data(), held_);
    } catch (...) {
        drop();
        throw;
    }
    drop();
}

void TableInserter::drop() {
    if (adding_) adding_->discard();
    held_ = 0;
    texts_.clear();
    values_.assign(static_cast<std::size_t>(fields_), Value{});
}

void TableInserter::add_rows(const Value* values, const char* texts, int rows) {
    if (rows == rows_per_statement_) {
        if (!full_) full_ = prepare(rows_per_statement_);
        bind_and_step(full_, values, texts, rows);
        return;
    }
    sqlite3_stmt* rest = prepare(rows);
    try {
        bind_and_step(rest, values, texts, rows);
    } catch (...) {
        sqlite3_finalize(rest);
        throw;
    }
    sqlite3_finalize(rest);
}

void TableInserter::bind_and_step(sqlite3_stmt* stmt, const Value* values, const char* texts,
                                  int rows) {
    // Empty text is bound from a valid address, so it is stored as text and never
    // as null.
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
    throw database_failure(rc, db_.path(), message);
}

}  // namespace kestran
