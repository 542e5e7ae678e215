#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace kestran::test {

// A stored value with its kind ("null", "whole 5", "real 0.10000000000000001", "text a"), so that
// an empty value, the number 0, the text "0" and a real's last bit all tell apart.
inline QString kind_and_value(const QVariant& value) {
    if (value.isNull()) return QStringLiteral("null");
    switch (value.typeId()) {
        case QMetaType::LongLong:
            return QStringLiteral("whole ") + value.toString();
        case QMetaType::Double:
            return QStringLiteral("real ") + QString::number(value.toDouble(), 'g', 17);
        default:
            return QStringLiteral("text ") + value.toString();
    }
}

}  // namespace kestran::test
