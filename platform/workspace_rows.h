#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "database.h"
#include "number_text.h"

struct sqlite3_stmt;

namespace kestran {

// The named fields of every row of a table, walked once in stored order without holding the
// table in memory: the option tables of a mitigation search run to hundreds of thousands of
// rows, which a recordset would copy whole. Values read as a recordset reads them. Table and
// field names come from the program's fixed lists.
class TableRows {
  public:
    TableRows(Database& db, const QString& table, const QStringList& fields);
    // Only the rows whose `key_field` equals the whole number `key`, as a recordset selected by
    // that field would hold them.
    TableRows(Database& db, const QString& table, const QStringList& fields,
              const QString& key_field, long long key);
    ~TableRows();
    TableRows(const TableRows&) = delete;
    TableRows& operator=(const TableRows&) = delete;

    // Moves to the next row; false after the last one.
    bool next();
    // Field `index` of the list given: the empty text for an empty field.
    QString text(int index) const;
    // The same, unless the field holds the same text as when `last` was last filled from it:
    // texts that repeat row after row are then shared rather than read again.
    struct LastText {
        QByteArray bytes;
        bool is_text = false;
        QString text;
    };
    const QString& text(int index, LastText& last) const;
    // The field as a whole number; 0 for an empty field or text that is no number.
    long long whole(int index) const;
    // The field as a number, as the engine reads a recordset's value: nothing for an empty
    // field, text read as a number (nothing when it is none), other values converted.
    std::optional<double> number(int index) const;
    // The same, telling a value that is there but reads as no number (text or bytes that are
    // none, or a number beyond a double's range) from an empty field: nothing for a field that is
    // empty or holds blanks alone.
    std::optional<NumberRead> stored_number(int index) const;
    // Whether the field holds text (not a number, bytes or nothing).
    bool holds_text(int index) const;
    // The whole number the field equals as a condition on the field compares it with one: a
    // whole number, or a real of that value; nothing for text, blobs and empty fields.
    std::optional<long long> key(int index) const;

  private:
    Database db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// The number of rows `table` holds: a reader that keeps every row sizes its store once.
long long table_row_count(Database& db, const QString& table);

}  // namespace kestran
