#pragma once

#include <QChar>
#include <QString>
#include <optional>

namespace kestran {

// Quantities are typed as digits with at most one decimal separator, the locale's.

// Whether the in-place editor Text2 lets a typed character through into `text`: Backspace, a
// digit, or the separator when `text` holds none yet.
bool Text2_accepts(const QString& text, QChar typed, QChar decimal_separator);

// What a character typed on the quantities grid does to the "Data" cell holding `cell_text`.
enum class GridKeyEffect {
    Nothing,         // discarded
    OpenEditor,      // Enter: the editor opens on the cell as it stands
    ReplaceAndEdit,  // the editor opens holding the typed character alone
};
GridKeyEffect grid_key_effect(const QString& cell_text, QChar typed, QChar decimal_separator);

// Whether a whole text (a paste, a loaded cell) is something the editor could have produced.
bool is_quantity_text(const QString& text, QChar decimal_separator);

// The text the editor holds for a text about to replace its own (a key, a paste, a drop), read
// as typing reads it: the text itself when its keys could have typed it; a number whose group
// separators part the whole digits into threes without them ("1,000" as "1000" with ".", as
// typing it makes); nothing otherwise, "1,5" with "." among them.
std::optional<QString> quantity_text_taken(const QString& text, QChar decimal_separator);

// Whether a "Data" cell is a quantity the readers can take: empty, or a number (a negative one
// from a file included). The separator alone, or pasted text, is not.
bool is_readable_quantity(const QString& text, QChar decimal_separator);

// Whether a data item's units make its quantity a percentage ("%", "% of the year", "percent").
bool is_percentage_unit(const QString& units);

}  // namespace kestran
