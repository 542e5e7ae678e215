#include "locale_decimal.h"

#include <QLocale>

namespace kestran {

QString get_locale_info(int, int info_type) {
    if (info_type == LOCALE_SDECIMAL) return QLocale::system().decimalPoint();
    return {};
}

QString localise_decimal_separator(QString& text, const QString& decimal_separator) {
    if (decimal_separator.isEmpty() || decimal_separator.contains(QLatin1Char('.'))) return text;
    text.replace(QLatin1Char('.'), decimal_separator);
    return text;
}

}  // namespace kestran
