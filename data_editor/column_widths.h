#pragma once

#include <QStringList>
#include <vector>

namespace kestran {

// The widths, in twips, of the display grid's columns for a grid `grid_width` twips wide,
// chosen by each column's header text: "Unit" a fifth, "Ref", "Quality", "Notes" and
// "Case studies" a twentieth each, and the value and modifier columns sharing three fifths
// among the columns less four. A grid narrower than its scroll bar gives zero widths.
std::vector<int> section_column_widths(const QStringList& headers, int grid_width);

}  // namespace kestran
