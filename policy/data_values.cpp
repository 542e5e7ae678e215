/*
 * Reads a data cell's text into a `DataValue` verdict, brings a user's value into the form a cell
 * keeps, and words the refusals for messages. Stored text goes through `data_value_of`, which
 * reads either decimal mark. A user's value goes through `entered_value`, which reads only the
 * machine's mark, and then `kept_value_text`. `refused_cells` walks the editable cells below the
 * header with `data_value_of`, and `refused_value_text` names each one by its column title and by
 * the row's modifier classes from `circumstance_words`. A zero the calculation wrote is held as a
 * figure, not text, and `given_value_text` reads it as empty.
 */
#include "data_values.h"

#include <QStringList>
#include <algorithm>
#include <optional>

#include "entered_number.h"
#include "named_few.h"
#include "number_text.h"
#include "policy_project.h"

namespace kestran {
namespace {

// A value as a message quotes it: whole when short, else its first characters and its length.
QString quoted_value(const QString& text) {
    // Values of up to 20 characters are quoted whole. A 25-character value shows its first 16
    // characters and then "(25 characters)".
    constexpr int kShown = 16;
    if (text.size() <= kShown + 4) return QStringLiteral("\"%1\"").arg(text);
    return QStringLiteral("\"%1...\" (%2 characters)").arg(text.left(kShown)).arg(text.size());
}

// Gives the words that follow "The value ... for ... in row ..." in `refused_value_text`.
// `decimal_separator` is used only for `NotAsTyped` and `Misgrouped`.
QString reason_of(DataValue value, const QString& text, QChar decimal_separator) {
    switch (value) {
        case DataValue::NotAsTyped:
            return QStringLiteral("is not taken: ") + typed_text_refusal(text, decimal_separator);
        case DataValue::Misgrouped:
            return QStringLiteral("is not a number: ") +
                   misplaced_group_separator_text(decimal_separator);
        case DataValue::TwoReadings:
            return QStringLiteral("reads as two numbers: ") + two_readings_text(text) +
                   QStringLiteral(", so which number it is is not certain");
        case DataValue::Negative:
            return QStringLiteral("is negative; data values are numbers of zero or more");
        case DataValue::OutOfRange:
            return QStringLiteral(
                "is beyond the range of numbers the program can calculate "
                "with (about 1.8E+308 at most)");
        // `refused_cells` and `paste_text` never put an `Empty` or `Number` value in a
        // `RefusedCell`, so these cases only share the general wording with `NotANumber`.
        case DataValue::Empty:
        case DataValue::Number:
        case DataValue::NotANumber:
            break;
    }
    return QStringLiteral("is not a number; data values are numbers or nothing");
}

// Only a read number can be refused as negative: "-3" reads as -3 and becomes `Negative`, not
// `NotANumber`.
DataValue value_of_read(const NumberRead& read) {
    switch (read.kind) {
        case NumberTextKind::Number:
            return read.value < 0 ? DataValue::Negative : DataValue::Number;
        case NumberTextKind::OutOfRange:
            return DataValue::OutOfRange;
        case NumberTextKind::NotANumber:
            break;
    }
    return DataValue::NotANumber;
}

}  // namespace

// `data_value_of` never returns `Misgrouped` or `NotAsTyped`, so a `RefusedCell` from
// `refused_cells` never needs its `decimal_separator`.
DataValue data_value_of(QStringView text) {
    if (text.isEmpty()) return DataValue::Empty;
    // Read as the calculation reads it, whichever mark the value was written with, but telling a
    // number beyond the range from no number.
    const StoredNumberText readings = stored_number_readings(text);
    // A text with two readings is refused before its reading is looked at, even when both readings
    // are numbers of zero or more.
    if (readings.grouped) return DataValue::TwoReadings;
    return value_of_read(readings.read);
}

// Only text made of digits and at most one mark, "." or ",", is rewritten. Text with no digit,
// such as "" or ",", and text with any other character come back unchanged.
QString kept_value_text(const QString& text) {
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (std::none_of(text.begin(), text.end(), digit) ||
        !std::all_of(text.begin(), text.end(),
                     [&](QChar c) { return digit(c) || c == u'.' || c == u','; }))
        return text;
    qsizetype mark = text.indexOf(u'.');
    if (mark < 0) mark = text.indexOf(u',');
    // A second mark of either kind, as in "1.000,5", leaves the text as it is.
    if (mark >= 0 && (text.indexOf(u'.', mark + 1) >= 0 || text.indexOf(u',', mark + 1) >= 0))
        return text;
    QStringView whole = QStringView(text).left(mark < 0 ? text.size() : mark);
    QStringView decimals = mark < 0 ? QStringView() : QStringView(text).mid(mark + 1);
    while (whole.size() > 1 && whole.front() == u'0') whole = whole.mid(1);
    while (!decimals.isEmpty() && decimals.back() == u'0') decimals.chop(1);
    QString kept = whole.isEmpty() ? QStringLiteral("0") : whole.toString();
    // The text's own mark is reused, so "007,50" gives "7,5" with its comma. "10.000" loses all
    // its decimals and gives "10" with no mark.
    if (!decimals.isEmpty()) kept += text[mark] + decimals.toString();
    return kept;
}

EnteredValue entered_value(QStringView text, QChar decimal_separator) {
    // A line of a spreadsheet's clipboard text ends in CR, which is no part of its last cell.
    const QStringView value_text = text.trimmed();
    if (value_text.isEmpty()) return {DataValue::Empty, QString()};
    std::optional<QString> plain = ungrouped_number_text(value_text, decimal_separator);
    // A refusal carries the text as it came, blanks included, so that the message quotes what the
    // user brought in.
    if (!plain) return {DataValue::Misgrouped, text.toString()};
    const DataValue value = value_of_read(read_number(*plain, decimal_separator));
    // Only a number is checked against typing. "1e3" reads as 1000, but the keys could not have
    // typed it, so it is `NotAsTyped`.
    if (value == DataValue::Number && !is_typed_number_text(*plain, decimal_separator))
        return {DataValue::NotAsTyped, text.toString()};
    // The text returned is the trimmed value without its group separators. It is not yet in kept
    // form, so callers pass it on to `kept_value_text`.
    return {value, std::move(*plain)};
}

QString circumstance_words(const Grid& data, const Grid& ids, int row) {
    QStringList parts;
    // Every non-editable column counts as a modifier column. With no modifier columns the result
    // is empty, and `refused_value_text` then names the row by its number alone.
    for (int c = 0; c < data.Cols(); ++c) {
        if (data_cell_editable(ids, c)) continue;
        const QString title = data.TextMatrix(0, c);
        const QString value = data.TextMatrix(row, c);
        parts << (title.isEmpty() ? value : title + QStringLiteral(": ") + value);
    }
    return parts.join(QStringLiteral(", "));
}

// Written with `setNumber`, the zero is a figure rather than text. `is_untyped_zero` tells it
// apart from a typed "0".
void write_untyped_zero(Grid& data, int row, int col) { data.setNumber(row, col, 0.0); }

bool is_untyped_zero(const Grid& data, int row, int col) {
    const std::optional<Grid::Figure> figure = data.FigureAt(row, col);
    // Only a figure equal to 0 counts; text in the cell, "0" included, gives no figure.
    return figure && figure->value == 0.0;
}

QString given_value_text(const Grid& data, int row, int col) {
    return is_untyped_zero(data, row, col) ? QString() : data.TextMatrix(row, col);
}

bool is_data_value(QStringView text) {
    const DataValue value = data_value_of(text);
    return value == DataValue::Empty || value == DataValue::Number;
}

std::vector<RefusedCell> refused_cells(const Grid& data, const Grid& ids) {
    std::vector<RefusedCell> cells;
    QString buffer;
    // Row 0 is the header row. Modifier columns are skipped, so only data cells are judged.
    for (int r = 1; r < data.Rows(); ++r)
        for (int c = 0; c < data.Cols(); ++c) {
            if (!data_cell_editable(ids, c)) continue;
            const QStringView text = data.TextView(r, c, buffer);
            const DataValue value = data_value_of(text);
            if (value != DataValue::Empty && value != DataValue::Number)
                cells.push_back({r, c, text.toString(), value});
        }
    return cells;
}

QString refused_value_text(const Grid& data, const Grid& ids, const RefusedCell& cell) {
    const QString circumstance = circumstance_words(data, ids, cell.row);
    const QString place = circumstance.isEmpty()
                              ? QStringLiteral("row %1").arg(cell.row)
                              : QStringLiteral("row %1 (%2)").arg(cell.row).arg(circumstance);
    return QStringLiteral("The value %1 for \"%2\" in %3 %4.")
        .arg(quoted_value(cell.text), data.TextMatrix(0, cell.col), place,
             reason_of(cell.value, cell.text, cell.decimal_separator));
}

QString refused_values_text(const Grid& data, const Grid& ids,
                            const std::vector<RefusedCell>& cells) {
    // No cells gives an empty text. One cell gives its sentence alone, with no count line before
    // it.
    if (cells.empty()) return {};
    if (cells.size() == 1) return refused_value_text(data, ids, cells.front());
    QStringList lines{
        QStringLiteral("%1 values of the data grid cannot be calculated with:").arg(cells.size())};
    lines << first_few_named(static_cast<qsizetype>(cells.size()), [&](qsizetype i) {
        return refused_value_text(data, ids, cells[static_cast<std::size_t>(i)]);
    });
    // The period is added to the last line only when there are more cells than `kNamedAtMost`.
    if (static_cast<qsizetype>(cells.size()) > kNamedAtMost) lines.last() += QLatin1Char('.');
    return lines.join(QLatin1Char('\n'));
}

}  // namespace kestran
