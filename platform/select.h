#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "database_error.h"

namespace kestran {

// One condition of a statement: a field equal to a number or a text, or a text field that
// contains a text. Text values are always bound, never spliced into the statement.
class Condition {
  public:
    // Field equal to a value; texts compare without regard to letter case, for every letter
    // (`text_compare.h`), as the two below match.
    static Condition eq(const QString& field, const QVariant& value);
    // Text field containing `text` literally (its '%', '_' and '*' are no wildcards).
    static Condition contains(const QString& field, const QString& text);
    // Text field matching a pattern whose wildcards are "*" (any text) and "?" (one character);
    // every other character, '%' and '_' among them, stands for itself.
    static Condition matches(const QString& field, const QString& pattern);
    // Modifier key holding the class: "-id-" somewhere in the text.
    static Condition class_in_key(long long class_id,
                                  const QString& field = QStringLiteral("Modifiers"));

  private:
    friend class Select;
    // `sql_pattern` is a LIKE pattern with "\\" as its escape character.
    static Condition like(const QString& field, const QString& sql_pattern);
    QString sql_;
    QVariant value_;
};

// The statement forms of the program: every row of a table, or the rows that meet conditions
// joined by "and" / "or" (evaluated as SQL evaluates them, "and" before "or"), in stored order.
class Select {
  public:
    explicit Select(const QString& table) : table_(table) {}

    Select& where(const Condition& c);
    Select& and_(const Condition& c);
    Select& or_(const Condition& c);
    // Of the rows that hold the same values in `key_fields`, only the first stored; the
    // conditions then choose among those.
    Select& first_of_each(const QStringList& key_fields);

    const QString& table() const { return table_; }
    // The WHERE clause (empty when none) and its bound values.
    QString where_sql() const;
    const QVariantList& params() const { return params_; }

  private:
    Select& add(const char* joiner, const Condition& c);
    QString table_;
    QString first_of_each_;
    QString where_;
    QVariantList params_;
};

// Bracketed identifier; names come from fixed lists, but one holding "]" is refused outright
// with a DatabaseError.
QString quoted_name(const QString& name);

}  // namespace kestran
