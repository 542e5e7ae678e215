#pragma once

#include <QString>

#include "impact_category_texts.h"
#include "list_model.h"
#include "program_state.h"

namespace kestran {

// The HTML inside one table cell for the coded texts of the result grids. Every text taken
// from a cell or the database is made page-safe here; "&nbsp;" passes through as it came.

// A cost code "capital#annual#note^note": a capital cost bar, annual benefit stars or burden
// arrows, and one line per note. "0" and "&nbsp;" give "&nbsp;"; a text without "#" comes back
// as it is.
QString format_cost_icons(const QString& code);

// An impact text "category:value;...": one icon and statement per category (kind 2 the impact
// statements, kind 3 the change statements), with the value in brackets when the settings show
// scores. Zero entries say nothing and are left out; with nothing left the cell is "&nbsp;".
// `pairs` receives the parsed pairs; the statements come through `texts`, kept for the table.
QString format_impact_icons(const QString& impact_text, int kind, ListModel& pairs,
                            ImpactCategoryTexts& texts);

// A data-quality score as one of five bars, with the score after it when the settings say so.
QString format_quality_bar(const QString& score, const ProgramState& state);

}  // namespace kestran
