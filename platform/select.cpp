/*
 * Builds a WHERE clause and the values bound to it. Each Condition factory makes one fragment with
 * a single "?" and the value for it, and Select appends fragments with their joiners, so the
 * values in params() stay in the order of their placeholders. A key restriction set by
 * first_of_each is kept apart and put first by where_sql.
 */
#include "select.h"

#include <sqlite3.h>

#include "sql_case_folding.h"

namespace kestran {

QString quoted_name(const QString& name) {
    // There is no way to escape "]" inside brackets, so such a name, like an empty one, is refused
    // rather than quoted.
    if (name.contains(QLatin1Char(']')) || name.isEmpty())
        throw DatabaseError(SQLITE_MISUSE,
                            QStringLiteral("Invalid table or field name: \"%1\"").arg(name));
    return QLatin1Char('[') + name + QLatin1Char(']');
}

Condition Condition::eq(const QString& field, const QVariant& value) {
    Condition c;
    const bool is_text = value.typeId() == QMetaType::QString;
    c.sql_ = quoted_name(field) + QStringLiteral(" = ?");
    // Only QString values get the collation, so numbers and other types compare as stored.
    if (is_text) c.sql_ += QStringLiteral(" COLLATE ") + QLatin1String(kFoldedCollation);
    c.value_ = value;
    return c;
}

namespace {
QString escaped_for_like(const QString& text) {
    QString escaped = text;
    // The backslash goes first; otherwise the backslashes added before '%' and '_' would be
    // doubled as well, so "50%_" becomes "50\%\_".
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return escaped;
}
}  // namespace

Condition Condition::like(const QString& field, const QString& sql_pattern) {
    Condition c;
    c.sql_ = quoted_name(field) + QStringLiteral(" LIKE ? ESCAPE '\\'");
    c.value_ = sql_pattern;
    return c;
}

Condition Condition::contains(const QString& field, const QString& text) {
    return like(field, QLatin1Char('%') + escaped_for_like(text) + QLatin1Char('%'));
}

Condition Condition::matches(const QString& field, const QString& pattern) {
    QString sql_pattern = escaped_for_like(pattern);
    // This runs after escaping, so a literal '%' is already "\%" before any '*' turns into one:
    // "a*_?" becomes "a%\__".
    sql_pattern.replace(QLatin1Char('*'), QLatin1Char('%'));
    sql_pattern.replace(QLatin1Char('?'), QLatin1Char('_'));
    return like(field, sql_pattern);
}

Condition Condition::class_in_key(long long class_id, const QString& field) {
    // For class 7 this binds "%-7-%".
    return contains(field, QStringLiteral("-%1-").arg(class_id));
}

Select& Select::add(const char* joiner, const Condition& c) {
    // The first condition is added with no joiner at all.
    if (!where_.isEmpty()) where_ += QLatin1String(joiner);
    where_ += c.sql_;
    params_.append(c.value_);
    return *this;
}

Select& Select::where(const Condition& c) {
    // where() must start the chain, and and_/or_ extend it.
    if (!where_.isEmpty()) throw std::logic_error("Select::where called twice; join with and_/or_");
    return add("", c);
}

Select& Select::and_(const Condition& c) { return add(" AND ", c); }
Select& Select::or_(const Condition& c) { return add(" OR ", c); }

Select& Select::first_of_each(const QStringList& key_fields) {
    QStringList keys;
    for (const QString& field : key_fields) keys << quoted_name(field);
    // min(rowid) picks the first stored row of each group, taken over the whole table before any
    // condition applies.
    first_of_each_ = QStringLiteral("rowid IN (SELECT min(rowid) FROM %1 GROUP BY %2)")
                         .arg(quoted_name(table_), keys.join(QStringLiteral(", ")));
    return *this;
}

QString Select::where_sql() const {
    if (first_of_each_.isEmpty())
        return where_.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where_;
    if (where_.isEmpty()) return QStringLiteral(" WHERE ") + first_of_each_;
    // With where_ "a OR b" this gives " WHERE rowid IN (…) AND (a OR b)"; without the parentheses
    // the OR would escape the key restriction.
    return QStringLiteral(" WHERE %1 AND (%2)").arg(first_of_each_, where_);
}

}  // namespace kestran
