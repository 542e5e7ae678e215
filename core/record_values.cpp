#include "record_values.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "database.h"
#include "number_text.h"

namespace kestran {

QString stored_value_shown(const QVariant& value) {
    if (value.isNull()) return QStringLiteral("empty");
    if (value.typeId() == QMetaType::QByteArray) return QStringLiteral("a binary value");
    if (value.typeId() == QMetaType::Double) return format_number(value.toDouble());
    const QString text = value.toString();
    if (std::any_of(text.begin(), text.end(),
                    [](QChar c) { return c.category() == QChar::Other_Control; }))
        return QStringLiteral("a text holding control characters");
    return QStringLiteral("\"%1\"").arg(text);
}

std::optional<long long> whole_number(const QVariant& value) {
    if (value.isNull() || !value.isValid()) return std::nullopt;
    std::optional<double> number;
    if (value.typeId() == QMetaType::QString)
        number = parse_number(value.toString());
    else if (value.canConvert<double>())
        number = value.toDouble();
    if (!number) return std::nullopt;
    return rounded_whole(*number);
}

std::optional<double> finite_stored_number(const QVariant& value) {
    std::optional<double> number;
    switch (value.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Double:
            number = value.toDouble();
            break;
        case QMetaType::QString:
            number = parse_one_reading(value.toString());
            break;
        default:
            break;
    }
    if (number && !std::isfinite(*number)) return std::nullopt;
    return number;
}

std::optional<long long> whole_field(const Recordset& rs, const QString& field) {
    return whole_number(rs.field(field));
}

long long loose_id(const QVariant& value) {
    if (value.isNull() ||
        (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()))
        return 0;
    const std::optional<long long> id = whole_number(value);
    if (!id) throw std::invalid_argument("not an ID: " + value.toString().toStdString());
    return *id;
}

}  // namespace kestran
