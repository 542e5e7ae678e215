#pragma once

#include <QChar>
#include <QStringView>

namespace kestran {

// Whether a text is a number written correctly but larger in size than any double (above about
// 1.8E+308 either side of 0), rather than malformed or merely too near zero to be told from it.
bool is_beyond_double_range(QStringView text, QChar decimal_separator = QLatin1Char('.'));

}  // namespace kestran
