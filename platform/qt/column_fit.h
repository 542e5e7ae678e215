#pragma once

#include <vector>

class QTableView;

namespace kestran {

// Column widths that let a table's texts be read: cells never wrap (a wrapped figure reads as two
// numbers), and each column is as wide as the width its window's rule gives (`rule_widths`, in
// pixels; a missing entry counts as 0), widened to its header and its widest cell, but to no more
// than `cap` pixels; a text that still does not fit shows whole in its cell's tooltip.
void fit_columns(QTableView& view, const std::vector<int>& rule_widths, int cap);

// The width, in pixels, a column of `view` needs to show its header and every cell whole.
int needed_column_width(const QTableView& view, int column);

}  // namespace kestran
