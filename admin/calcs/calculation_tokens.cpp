#include "calculation_tokens.h"

#include <algorithm>
#include <optional>

#include "edited_fields.h"
#include "entered_number.h"
#include "equation_tokens.h"
#include "number_text.h"

namespace kestran {

namespace {

struct SequencedToken {
    long long sequence;
    CalculationToken token;
};

CalculationToken token_of(const Recordset& rs) {
    return {rs.text(QStringLiteral("Data-Process")), rs.whole(QStringLiteral("DP ID")),
            static_cast<int>(rs.whole(QStringLiteral("Type")))};
}

std::vector<CalculationToken> in_sequence(std::vector<SequencedToken>& rows) {
    std::stable_sort(
        rows.begin(), rows.end(),
        [](const SequencedToken& a, const SequencedToken& b) { return a.sequence < b.sequence; });
    std::vector<CalculationToken> tokens;
    tokens.reserve(rows.size());
    for (SequencedToken& row : rows) tokens.push_back(std::move(row.token));
    return tokens;
}

std::optional<long long> whole_number(const QString& text) {
    bool ok = false;
    const long long value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<long long>(value) : std::nullopt;
}

}  // namespace

std::vector<CalculationToken> read_calculation_tokens(Database& db, long long calc_id) {
    Recordset rs = db.OpenRecordset(Select(QStringLiteral("Calculations Details"))
                                        .where(Condition::eq(QStringLiteral("Calc ID"), calc_id)));
    std::vector<SequencedToken> rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows.push_back({rs.whole(QStringLiteral("Sequence")), token_of(rs)});
    return in_sequence(rows);
}

std::map<long long, std::vector<CalculationToken>> read_all_calculation_tokens(Database& db) {
    std::map<long long, std::vector<SequencedToken>> rows;
    Recordset rs = db.OpenRecordset(Select(QStringLiteral("Calculations Details")));
    for (; !rs.Eof(); rs.MoveNext())
        rows[rs.whole(QStringLiteral("Calc ID"))].push_back(
            {rs.whole(QStringLiteral("Sequence")), token_of(rs)});
    std::map<long long, std::vector<CalculationToken>> tokens;
    for (auto& [calc_id, calc_rows] : rows) tokens.emplace(calc_id, in_sequence(calc_rows));
    return tokens;
}

namespace {

// Whether the text is a number as a user types one: a sign, then digits or the decimal mark
// first, then digits and marks, blanks round it. Value tokens may hold any part of an equation
// (",2" after a function's first value), and only such a text is read as a number.
bool typed_as_number(QStringView text, QChar decimal_separator) {
    QStringView t = text.trimmed();
    if (!t.isEmpty() && (t.front() == QLatin1Char('-') || t.front() == QLatin1Char('+')))
        t = t.mid(1);
    const auto is_digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (t.isEmpty() || !(is_digit(t.front()) || t.front() == decimal_separator)) return false;
    bool digit = false;
    for (const QChar c : t) {
        if (is_digit(c))
            digit = true;
        else if (c != QLatin1Char('.') && c != QLatin1Char(','))
            return false;
    }
    return digit;
}

}  // namespace

QString stored_value_text(const QString& typed, QChar decimal_separator) {
    if (!typed_as_number(typed, decimal_separator) ||
        read_entered_number(typed, decimal_separator).kind != NumberTextKind::Number)
        return typed;
    QString stored = ungrouped_number_text(typed.trimmed(), decimal_separator).value_or(typed);
    stored.replace(decimal_separator, QLatin1Char('.'));
    return stored;
}

std::optional<QString> value_fault(const QString& typed, QChar decimal_separator) {
    if (typed.trimmed().isEmpty())
        return QStringLiteral(
            "holds an empty value: type the value and press Enter, or delete the row");
    if (!typed_as_number(typed, decimal_separator)) {
        // Numbers inside a longer value reach the equation as typed, where "." is the decimal
        // mark; a value row of its own is read with the machine's mark, "." parting groups of
        // three. The same digits would give two figures, "*1.000" 1 and "1.000" 1000.
        if (decimal_separator != QLatin1Char('.') && typed.contains(QLatin1Char('.')))
            return QStringLiteral(
                       "holds \"%1\", whose \".\" the equation would read as the decimal mark, "
                       "while on this computer \"%2\" is the decimal mark and \".\" parts groups "
                       "of three: type each number as a value row of its own")
                .arg(typed, decimal_separator);
        return std::nullopt;
    }
    const NumberTextKind kind = read_entered_number(typed, decimal_separator).kind;
    if (kind == NumberTextKind::Number) return std::nullopt;
    if (kind == NumberTextKind::OutOfRange)
        return QStringLiteral("holds \"%1\", a number beyond those the program can hold")
            .arg(typed);
    const QString words = QStringLiteral("holds \"%1\", which is no number").arg(typed);
    return has_misplaced_group_separator(typed, decimal_separator)
               ? words + QStringLiteral(": ") + misplaced_group_separator_text(decimal_separator)
               : words;
}

QString shown_value_text(const QString& stored, QChar decimal_separator) {
    if (decimal_separator == QLatin1Char('.') || !typed_as_number(stored, QLatin1Char('.')) ||
        read_number(stored).kind != NumberTextKind::Number)
        return stored;
    QString shown = stored;
    shown.replace(QLatin1Char('.'), decimal_separator);
    return shown;
}

ComposedEquation compose_equation(const Grid& grid, QChar decimal_separator) {
    ComposedEquation composed;
    const auto stop_at = [&composed](int row, std::optional<QString> fault = {}) {
        composed.incomplete_row = row;
        composed.value_fault = std::move(fault);
        composed.tokens.clear();
        composed.equation.clear();
        return composed;
    };
    for (int row = 1; row < grid.Rows(); ++row) {
        const QString text = grid.TextMatrix(row, 0);
        const QString dp_id_text = grid.TextMatrix(row, 1);
        const QString type_text = grid.TextMatrix(row, 2);
        if (text.isEmpty() && dp_id_text.trimmed().isEmpty() && type_text.trimmed().isEmpty())
            continue;
        const std::optional<long long> dp_id = whole_number(dp_id_text);
        const std::optional<long long> type = whole_number(type_text);
        if (!dp_id || !type || *type < token_type::DataItem || *type > token_type::Value)
            return stop_at(row);
        CalculationToken token{text, *dp_id, static_cast<int>(*type)};
        if (token.type == token_type::Value) {
            if (std::optional<QString> fault = value_fault(text, decimal_separator))
                return stop_at(row, std::move(fault));
            token.data_process = stored_value_text(text, decimal_separator);
        }
        composed.equation +=
            token.type == token_type::DataItem
                ? QLatin1Char('~') + QString::number(token.dp_id) + QLatin1Char('~')
                : token.data_process;
        composed.tokens.push_back(std::move(token));
    }
    return composed;
}

bool store_equation(Database& db, long long calc_id, const ComposedEquation& equation,
                    std::optional<long long> calc_type) {
    Transaction transaction(db);
    if (db.OpenRecordset(Select(QStringLiteral("Calculations"))
                             .where(Condition::eq(QStringLiteral("Calc ID"), calc_id)))
            .Eof())
        return false;
    // Rows and fields the equation keeps are left as stored, in their place.
    std::vector<QVariantMap> details;
    long long sequence = 0;
    for (const CalculationToken& token : equation.tokens)
        details.push_back({{QStringLiteral("Calc ID"), calc_id},
                           {QStringLiteral("Sequence"), ++sequence},
                           {QStringLiteral("Data-Process"), token.data_process},
                           {QStringLiteral("DP ID"), token.dp_id},
                           {QStringLiteral("Type"), token.type}});
    write_rows_in_place(db,
                        Select(QStringLiteral("Calculations Details"))
                            .where(Condition::eq(QStringLiteral("Calc ID"), calc_id)),
                        details);
    for (Recordset rs =
             db.OpenRecordset(Select(QStringLiteral("Calculations"))
                                  .where(Condition::eq(QStringLiteral("Calc ID"), calc_id)));
         !rs.Eof(); rs.MoveNext()) {
        std::vector<SavedField> fields{{QStringLiteral("Equation"), equation.equation}};
        if (calc_type) fields.push_back({QStringLiteral("Calc Type"), *calc_type});
        write_differing_fields(rs, fields);
    }
    transaction.commit();
    return true;
}

}  // namespace kestran
