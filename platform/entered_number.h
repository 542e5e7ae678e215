#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

#include "number_text.h"

namespace kestran {

// Numbers a user brings in: typed, pasted, dropped, or a workbook's text cell. Such a text is
// read with the machine's decimal mark `decimal_separator`; the other of "." and "," is that
// machine's group separator and never a decimal mark. The program's own stored figures are read
// by `parse_stored_number` instead.

// The group separator that goes with a decimal mark: "," with ".", "." with ",".
QChar group_separator_for(QChar decimal_separator);

// The text with its group separators taken out, when each one parts the whole digits into
// groups of three after a first group of one to three digits that does not start with 0
// ("1,000", "-12,345,678.5" with "." read "1000", "-12345678.5"); the text as it is when it holds
// no group separator; nothing when one stands anywhere else ("1,5", "0,117", "1,00", ",5").
std::optional<QString> ungrouped_number_text(QStringView text, QChar decimal_separator);

// Why a text whose group separator stands where `ungrouped_number_text` does not take it is no
// number, for a refusal to say: this computer's decimal mark is ".", and "," may only part ...
QString misplaced_group_separator_text(QChar decimal_separator);

// What a text a user brings in holds as a number, read through `ungrouped_number_text` and then
// as `read_number` reads; a misplaced group separator makes it no number.
NumberRead read_entered_number(QStringView text, QChar decimal_separator);
std::optional<double> parse_entered_number(QStringView text, QChar decimal_separator);

}  // namespace kestran
