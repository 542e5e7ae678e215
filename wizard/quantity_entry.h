#pragma once

#include <QChar>
#include <QString>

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

// Whether a "Data" cell is a quantity the readers can take: empty, or a number (a negative one
// from a file included). The separator alone, or pasted text, is not.
bool is_readable_quantity(const QString& text, QChar decimal_separator);

// Whether a data item's units make its quantity a percentage ("%", "% of the year", "percent").
bool is_percentage_unit(const QString& units);

}  // namespace kestran
