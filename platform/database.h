#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

#include "database_error.h"
#include "select.h"

struct sqlite3;
class QCryptographicHash;

namespace kestran {

// Throws the DatabaseError for a file from outside that cannot be used as it is: "The file
// "PATH" cannot be used: PROBLEM".
[[noreturn]] void refuse_unusable_file(const QString& path, const QString& problem);

// Why `path` cannot be opened as a database file: "does not exist", its links go round (named
// as `link_loop_text` of `save_temporaries.h` names them) or "is not a regular file" (a folder, a
// named pipe or a device; opening a named pipe waits for a writer without end), as the message
// naming it; nothing for a regular file, or a link to one.
std::optional<QString> file_presence_refusal(const QString& path);

enum class FieldType { Long, Single, Double, Text, Memo };

struct FieldDef {
    QString name;
    FieldType type;
    bool allow_zero_length = false;  // Text and Memo only: whether the empty text may be stored
};

inline bool operator==(const FieldDef& a, const FieldDef& b) {
    return a.name == b.name && a.type == b.type && a.allow_zero_length == b.allow_zero_length;
}

struct TableDef {
    QString name;
    std::vector<FieldDef> fields;
};

class Recordset;
struct Connection;

// Rows a bulk writer holds back to add many with one statement. The connection has them added
// before it runs any other statement (so they are in place for every read and for the commit of
// the transaction they were written in), and drops them when that transaction rolls back.
class HeldRows {
  public:
    // Adds the rows held; throws DatabaseError when they cannot be added.
    virtual void flush() = 0;
    virtual void drop() = 0;

  protected:
    ~HeldRows() = default;
};

// One connection to a database file. Copies share the connection; it closes with the last copy
// (and the last recordset read from it).
class Database {
  public:
    // How a connection treats its file: the program's own, a user's file read and written, or a
    // file from outside only read.
    enum class Access { Program, UserFile, Reading };

    // An existing file of the program's own, shared and writable. Fails when the file does not
    // exist.
    static Database open(const QString& path);
    // A file from outside (a user's document or the core database) that is only read: never
    // created or written, guarded as `open_user_file` guards. A change to it cut short (its writer
    // killed inside its transaction) is undone as a connection that may write the file undoes it,
    // restoring the file's last commit, where no writer holds the file's lock and the user may
    // write the file; where the user may not, reading it is refused naming the journal.
    static Database open_for_reading(const QString& path);
    // A user's document from outside, read and written: never created, opened in the engine's
    // defensive mode with its schema untrusted, so that a crafted file cannot corrupt itself
    // through the program's statements or run functions from its views and triggers, and with
    // the work of any one statement bounded (`kStatementStepLimit`).
    static Database open_user_file(const QString& path);
    // The same on a connection of its own, which no other opening shares: for holding the
    // file's lock apart from whatever else the program reads or writes in it.
    static Database open_user_file_alone(const QString& path);
    // A new empty file; an existing file of that name is an error.
    static Database create(const QString& path);

    // Engine steps one statement on a file from outside may take before it is stopped: far more
    // than any of the program's statements needs, yet only seconds of work.
    static constexpr int kStatementStepLimit = 100'000'000;

    const QString& path() const;

    // Rows of a statement, in stored order.
    Recordset OpenRecordset(const Select& select);
    // Removes the rows a statement selects, in one step.
    void DeleteRows(const Select& select);

    void create_table(const TableDef& table);
    std::vector<QString> table_names();
    // The fields of a table as created; no fields when the table does not exist.
    TableDef table_def(const QString& name);
    bool has_table(const QString& name);
    // The values of `key_fields` of one key under which rows of `table` differ in
    // `compared_fields` (keys compared as their fields compare them, the other fields exactly);
    // nothing when every row under each key holds the same values there.
    std::optional<QVariantList> key_of_differing_rows(const QString& table,
                                                      const QStringList& key_fields,
                                                      const QStringList& compared_fields);
    // The first value, in stored order, of `fields` of `table` that is neither a whole number
    // (held as one, or as a real that 64 bits hold as one, 12.0) nor empty (NULL or the empty
    // text): a fraction, a number beyond 64 bits, other text or a blob. Its field, and its row counted from 1 in stored order; nothing when there
    // is none.
    struct ValueAt {
        QString field;
        long long row = 0;
        QVariant value;
    };
    std::optional<ValueAt> first_value_not_whole(const QString& table, const QStringList& fields);
    // Feeds `hash` with every row of `table`, in stored order, as `fields` hold it: each value's
    // storage class with its bytes (an integer's or a real's 8 bytes, a text's or a blob's length
    // and bytes), so that the number 5 and the text "5" differ and no two rows run into one
    // another.
    void add_rows_to_hash(QCryptographicHash& hash, const QString& table,
                          const QStringList& fields);
    // The engine's count of the changes other connections (of this program or another) have
    // committed to the file since this one opened it: the same number on the same connection
    // while the file's content stands as it was. Inside a transaction, its view's.
    long long data_version();
    // Whether the connection is inside a transaction, whose changes may not have landed.
    bool in_transaction() const;
    // Confirms that the file holds `table` as a real table (no view or virtual table) with at
    // least its fields, whatever their letter case; otherwise throws a DatabaseError naming the
    // file and what is wrong.
    void require_table(const TableDef& table);

    // Runs fixed SQL text of the program's own (schema scripts, derived-table rebuilds). Values
    // from users or files never go here: they are bound through `execute`'s parameters.
    void exec_script(const QString& sql);
    void execute(const QString& sql, const QVariantList& params = {});

    sqlite3* handle() const;

    // Registers a bulk writer's held rows with the connection, until `release`.
    void hold(HeldRows* rows);
    void release(HeldRows* rows);
    // Adds every row a bulk writer holds, before a statement run on the handle directly.
    void flush_held_rows();

  private:
    explicit Database(std::shared_ptr<Connection> connection)
        : connection_(std::move(connection)) {}
    static Database open_with(const QString& path, Access access, bool creating = false,
                              bool shared = true);

    std::shared_ptr<Connection> connection_;
    friend class Recordset;
    friend class Transaction;
};

// Makes a bulk write land whole or not at all: rolled back unless commit() is called. Nests.
// A rollback that fails leaves the connection in a transaction nobody controls: it is then
// reported as a warning of the "kestran.database" logging category and the connection is
// closed (discarding that transaction) and opened afresh for the copies that share it.
class Transaction {
  public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

  private:
    Database db_;
    QString name_;
    bool done_ = false;
};

// The rows of one statement over one table, walked and changed like a recordset: a snapshot
// read at opening, in stored order; AddNew/Edit/Update and Delete write through at once.
class Recordset {
  public:
    // End of file: no current row (the name EOF itself is a C library macro).
    bool Eof() const;
    bool BOF() const { return position_ < 0; }
    void MoveFirst();
    void MoveNext();
    void MoveLast();
    int RecordCount() const;

    // Field of the current row (or of the row being added or edited), by name without regard
    // to letter case. Null for an empty database field.
    QVariant field(const QString& name) const;
    // Convenience readers: the empty text for null, 0 for null or non-numeric.
    QString text(const QString& name) const;
    // Number text is read with either decimal mark.
    double number(const QString& name) const;
    long long whole(const QString& name) const;
    bool is_null(const QString& name) const;
    // The current row's number in its table (the engine's rowid), which no change of its
    // fields alters: what tells a row apart from another of the same values.
    long long rowid() const;

    void AddNew();
    void Edit();
    void setField(const QString& name, const QVariant& value);
    void Update();
    void CancelUpdate();
    void Delete();

  private:
    friend class Database;
    Recordset(Database db, QString table);
    void load(const Select& select);

    struct Row {
        long long rowid;
        std::vector<QVariant> values;
        bool deleted = false;
    };
    enum class Pending { None, Adding, Editing };

    int column(const QString& name) const;
    const std::vector<QVariant>& current_values() const;
    QVariant stored_value(int col, const QVariant& value) const;

    Database db_;
    QString table_;
    std::vector<QString> columns_;
    std::vector<FieldType> types_;
    std::vector<Row> rows_;
    int position_ = 0;
    int live_rows_ = 0;
    Pending pending_ = Pending::None;
    std::vector<QVariant> buffer_;
};

}  // namespace kestran
