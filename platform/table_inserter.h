#pragma once

#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <string>
#include <vector>

#include "database.h"
#include "serial_worker.h"

struct sqlite3_stmt;

namespace kestran {

// Adds rows to one table through prepared statements that add many rows each,
// for bulk writes: the workspace tables of a mitigation search run to hundreds
// of thousands of rows, which a statement per row slows several times over.
// Rows are held until a statement's worth is gathered, and the rest are added
// before any other statement runs on the connection (so a transaction's commit
// takes them in, in the order inserted), at flush() or at destruction; a rolled
// back transaction drops those it holds. The table's own constraints still
// check every value; a row they refuse fails the rows added with it. Table and
// field names come from the program's fixed lists.
//
// Rows are added where they are inserted, or alongside: a statement's worth at a
// time on a thread of the writer's own while the next rows are gathered. Any
// other use of the connection first waits until those are added. Alongside, a
// refused row is reported at the next statement's worth or at flush().
class TableInserter : private HeldRows {
  public:
    enum class Adding { Here, Alongside };

    TableInserter(Database& db, const QString& table, const QStringList& fields,
                  Adding adding = Adding::Here);
    // Adds the rows still held, unless an exception is already on its way; a
    // failure is thrown.
    ~TableInserter() noexcept(false);
    TableInserter(const TableInserter&) = delete;
    TableInserter& operator=(const TableInserter&) = delete;

    // The value of field `index` (in the order given) for the next row; a field
    // not set stays empty.
    void set(int index, long long value);
    void set(int index, QStringView value);
    void set(int index, const QString& value) { set(index, QStringView(value)); }
    // The text of a figure as format_number writes it.
    void set_figure(int index, double value, QChar decimal_separator);
    // Adds the row.
    void insert();
    // Adds every row held now.
    void flush() override;

  private:
    // A value of a held row: empty, a whole number, or text in `texts_`.
    struct Value {
        enum class Kind : unsigned char { Empty, Number, Text } kind = Kind::Empty;
        bool nul_free = false;  // a text without a NUL of its own, so ended by the one after it
        int text_size = 0;
        long long number_or_offset = 0;
    };

    void drop() override;
    // Adds `rows` rows whose values start at `values`, their texts in `texts`.
    void add_rows(const Value* values, const char* texts, int rows);
    void bind_and_step(sqlite3_stmt* stmt, const Value* values, const char* texts, int rows);
    // Gives the rows held to the adding thread.
    void hand_over();
    // Waits until the rows handed over are added; a failure is thrown once, with the rows
    // still held dropped.
    void wait_for_adding();
    sqlite3_stmt* prepare(int rows) const;
    Value& value(int index);
    // Marks the text appended to `texts_` from `offset` on, ended there by a NUL, as the value.
    void end_text(Value& v, std::size_t offset);
    [[noreturn]] void fail(int rc, const QString& what, sqlite3_stmt* stmt) const;

    Database db_;
    QString table_;
    QString sql_head_;
    QString row_marks_;
    int fields_ = 0;
    int rows_per_statement_ = 1;
    sqlite3_stmt* full_ = nullptr;  // adds `rows_per_statement_` rows, once one is needed
    std::vector<Value> values_;     // the held rows, field by field, then the row being set
    int held_ = 0;
    // The UTF-8 of the held rows' texts, each followed by a NUL, read in place by SQLite.
    std::string texts_;
    QStringEncoder utf8_{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
    int unwinding_at_start_ = 0;
    std::unique_ptr<SerialWorker> adding_;  // the thread that adds the rows alongside
};

}  // namespace kestran
