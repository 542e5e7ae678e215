#pragma once

#include <QString>

namespace kestran {

// Locale information types understood by get_locale_info.
constexpr int LOCALE_SDECIMAL = 14;

// One setting of the user's locale; the empty text for a setting this platform does not know.
// The `locale` argument is kept for callers' sake: the user's locale (0) is the only one asked.
QString get_locale_info(int locale, int info_type);

// Turns every "." of `text` into `decimal_separator`, in place, and returns the new text.
// Leaves the text alone when the separator is ".", empty, or itself holds a "." (a replacement
// holding "." would otherwise be replaced again without end).
QString localise_decimal_separator(QString& text, const QString& decimal_separator);

}  // namespace kestran
