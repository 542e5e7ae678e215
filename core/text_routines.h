#pragma once

#include <QString>
#include <cstdlib>
#include <functional>

#include "dialog_service.h"
#include "grid.h"
#include "list_model.h"
#include "lookup_tables.h"
#include "program_state.h"

namespace kestran {

// Makes `target` a copy of `source`: its size and every cell's font and text. Both grids' current
// cells end on the last cell.
void copy_grid(Grid& source, Grid& target);

// A path longer than 40 characters as its first 3 characters, "..." and its last 34.
QString shorten_path_for_display(const QString& text);

// Mode 1 asks "Are you sure you want to exit?" and ends the program on Yes; any other mode ends
// it at once. Ending runs no window's closing handler.
void confirm_exit(
    int mode, DialogService& dialogs,
    const std::function<void()>& end_program = [] { std::exit(0); });

// Splits pairs "ID:value" joined by ";" into `list`: one entry per pair, its text the value as a
// number's text with `decimal_separator`, its ItemData the ID. A value is read with either
// decimal mark, as a file saved on another machine holds it. `pairs` ends holding the last pair. Pairs that are empty,
// lack the ":" or hold no numbers are left out.
void fill_list_from_pairs(QString& pairs, ListModel& list, QChar decimal_separator);

// Splits IDs joined by "-" into `list_a` and `list_b`, each ID once, in order of first
// appearance. With `route_flag` 1 the classes that are variable for the assessment
// (get_class_mod_type_in_wizard with `List5` and `wizard_flag`) go to list B, the rest to list A;
// with any other route flag every ID goes to list A. Pieces that are no number are left out.
void split_modifier_list(const CoreLookupTables& tables, const ListModel* List5,
                         const QString& dash_list, int route_flag, ListModel& list_a,
                         ListModel& list_b, int wizard_flag);

// Of a tree node key such as 12-S45: selector 1 the part after the first "-" (S45; the whole
// text when it has no "-"), selector 2 that part without its kind letter (45), else "".
QString get_dash_part(const QString& text, int selector);
QString text_after_dash(const QString& text);

// Display text of a calculation token: a data item's description (kind 1), an operator (kind
// 2, codes 1..6) or a factor source (kind 3, codes 1..11); "" for anything else.
QString equation_token_text(const ProgramState& state, int kind, long long code);

// Replaces each occurrence of `searched`, left to right; the inserted text is not searched
// again. An empty `searched` changes nothing. `text` is changed in place and returned.
QString replace_text(QString& text, const QString& searched, const QString& replacement);

// 1 when the text holds the locale's one-character decimal separator, else 0.
int has_decimal_separator(const ProgramState& state, const QString& text);

// The suffix a figure of this unit is written with in pages (" t", " ha", "%", ...).
QString unit_suffix(const QString& unit_name);

// A colour number (red in its low byte, as the settings store colours) as HTML's RRGGBB.
QString bgr_color_to_html_hex(const QString& colour_text);

}  // namespace kestran
