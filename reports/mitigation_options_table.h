#pragma once

#include <QStringList>

#include "grid.h"
#include "list_model.h"
#include "page_writer.h"
#include "program_state.h"

namespace kestran {

// The class of the mitigation options table, by which the report pages' print style finds it.
inline constexpr char kMitigationTableClass[] = "mitigation_options";

// The print style's rules for the mitigation options table. Its data cells wrap anywhere, so
// only the headings' words set how narrow a column may be; on paper that is narrow even for
// that (`narrow_paper_class` on the page's root element) the columns take fixed shares of the
// page's width and the headings wrap too, so no column can pass the page's edge.
QStringList mitigation_table_print_rules(const QString& narrow_paper_class);

// The colour key of the mitigation options table, in the colours of the settings.
void write_colour_code_key(PageWriter& page, int size, const ProgramState& state);

// The icon key; `sort_row` 1 adds the entry explaining the sort icon.
void write_icon_key(PageWriter& page, int size, int sort_row);

// Both keys and the colour-coded table of the mitigation options (MitPotMain), its rows from
// the last to the first. `sort_kind` 1 (emissions), 2 (cost) or 3 (both) names the headings that
// carry the sort link.
void write_mitigation_options_table(PageWriter& page, const Grid& grid, int size, int sort_kind,
                                    const ProgramState& state, ListModel& pairs);

}  // namespace kestran
