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

// Whether a text holds a group separator where `ungrouped_number_text` does not take it, so
// that a refusal must say why ("1,5" with "."; not "1,000" or "12abc").
bool has_misplaced_group_separator(QStringView text, QChar decimal_separator);

// Why a text whose group separator stands where `ungrouped_number_text` does not take it is no
// number, for a refusal to say: this computer's decimal mark is ".", and "," may only part ...
QString misplaced_group_separator_text(QChar decimal_separator);

// What a text a user brings in holds as a number, read through `ungrouped_number_text` and then
// as `read_number` reads; a misplaced group separator makes it no number.
NumberRead read_entered_number(QStringView text, QChar decimal_separator);
std::optional<double> parse_entered_number(QStringView text, QChar decimal_separator);

// Boxes and cells for an unsigned figure let their keys type digits and at most one decimal
// mark: whether a text is one such keys could have typed ("", "12,5" with ","; not "12,5,1",
// "12.5", "-3", "1e3" or " 12").
bool is_typed_number_text(QStringView text, QChar decimal_separator);

// Whether such a box, holding `text`, takes the key `key`: a digit, Backspace, or the decimal
// mark while the text has none.
bool typed_key_accepted(QChar key, QStringView text, QChar decimal_separator);

// Why such a box does not take the key `key` typed into `text`, in words the box says where the
// key was typed, so that a figure never changes without a word (a "," dropped from "2,5" on a
// "." machine would make 25 of it): empty when the box takes the key, or when the key is no
// character (Backspace, Enter, a shortcut such as Ctrl+A), which the box handles as any box does.
QString typed_key_refusal(QChar key, QStringView text, QChar decimal_separator);

// Why such a box does not take a text that comes whole (a paste, a drop) in place of its own, in
// the same words as its keys say it; empty when `typed_number_text` takes the text.
QString typed_text_refusal(QStringView text, QChar decimal_separator);

// The text such a box holds for a text about to replace its own, however it came (a key, a
// paste, a drop), read as typing reads it: the text itself when its keys could have typed it; a
// number whose group separators part the whole digits into threes without them ("1,000" as
// "1000" with ".", as typing it makes); nothing otherwise, "1,5" with "." among them.
std::optional<QString> typed_number_text(QStringView text, QChar decimal_separator);

}  // namespace kestran
