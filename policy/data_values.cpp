#include "data_values.h"

#include "number_text.h"
#include "policy_project.h"

namespace kestran {
namespace {

// A value as a message quotes it: whole when short, else its first digits and its length.
QString quoted_value(const QString& text) {
    constexpr int kShown = 16;
    if (text.size() <= kShown + 4) return QStringLiteral("\"%1\"").arg(text);
    return QStringLiteral("\"%1...\" (%2 characters)").arg(text.left(kShown)).arg(text.size());
}

}  // namespace

DataValue data_value_of(QStringView text, QChar separator) {
    if (text.isEmpty()) return DataValue::Empty;
    NumberRead read = read_number(text, separator);
    if (read.kind == NumberTextKind::NotANumber && separator != QLatin1Char('.'))
        read = read_number(text, QLatin1Char('.'));
    switch (read.kind) {
        case NumberTextKind::Number:
            return DataValue::Number;
        case NumberTextKind::OutOfRange:
            return DataValue::OutOfRange;
        case NumberTextKind::NotANumber:
            break;
    }
    return DataValue::NotANumber;
}

std::vector<RefusedCell> out_of_range_cells(const Grid& data, const Grid& ids, QChar separator) {
    std::vector<RefusedCell> cells;
    QString buffer;
    for (int r = 1; r < data.Rows(); ++r)
        for (int c = 0; c < data.Cols(); ++c) {
            if (!data_cell_editable(ids, c)) continue;
            const QStringView text = data.TextView(r, c, buffer);
            // Only a text of 300 characters or more, or one with an exponent, can be out of
            // range: the test is cheap for the many short cells of a large grid.
            if (text.size() < 300 && !text.contains(u'e') && !text.contains(u'E')) continue;
            if (data_value_of(text, separator) == DataValue::OutOfRange)
                cells.push_back({r, c, text.toString(), true});
        }
    return cells;
}

QString out_of_range_text(const Grid& data, const RefusedCell& cell) {
    return QStringLiteral("The value %1 for \"%2\" in row %3 is beyond the range of numbers the "
                          "program can calculate with (about 1.8E+308 at most).")
        .arg(quoted_value(cell.text), data.TextMatrix(0, cell.col))
        .arg(cell.row);
}

}  // namespace kestran
