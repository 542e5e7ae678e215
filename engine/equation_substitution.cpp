#include "equation_substitution.h"

#include "no_data.h"
#include "number_text.h"
#include "program_state.h"
#include "text_routines.h"

namespace kestran {

std::optional<QString> substitute_data_values(const QString& equation, const ProgramState& state) {
    return substitute_data_values(equation, state.data_values, state.decimal_char());
}

std::optional<QString> substitute_data_values(const QString& equation,
                                              const std::array<double, 601>& data_values,
                                              QChar separator) {
    static_assert(ProgramState::kDataValueCount == 601);
    // A stored equation writes its decimals with "." and separates a function's values with ",":
    // the separators become ";" before numbers written with the locale's mark go in, so that a
    // comma mark cannot make max(~1~,2) one number.
    QString text = equation;
    text.replace(QLatin1Char(','), QLatin1Char(';'));
    qsizetype open = text.indexOf(QLatin1Char('~'));
    while (open >= 0) {
        const qsizetype close = text.indexOf(QLatin1Char('~'), open + 1);
        if (close < 0) return std::nullopt;
        bool ok = false;
        const int id = QStringView(text).mid(open + 1, close - open - 1).trimmed().toInt(&ok);
        if (!ok || id < 0 || id >= ProgramState::kDataValueCount) return std::nullopt;
        const QString value =
            equation_number_text(data_values[static_cast<std::size_t>(id)], separator);
        text.replace(open, close - open + 1, value);
        open = text.indexOf(QLatin1Char('~'), open + value.size());
    }
    return text;
}

bool is_no_value_equation(const QString& text, QChar decimal_separator) {
    QString number = text.trimmed();
    if (number.startsWith(QLatin1Char('(')) && number.endsWith(QLatin1Char(')')))
        number = number.mid(1, number.size() - 2).trimmed();
    const std::optional<double> value = parse_number(number, decimal_separator);
    return value && *value == -99;
}

QString substitute_source_value(QString& equation, const QString& name, double value,
                                QChar decimal_separator) {
    if (!equation.contains(name) || value == kNoData) return QString(kNoValueText);
    return replace_text(equation, name, equation_number_text(value, decimal_separator));
}

}  // namespace kestran
