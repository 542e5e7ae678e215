#pragma once

#include <optional>
#include <vector>

class QTableView;

namespace kestran {

// The rows a column's width is measured on: every row, or, where `rows_beyond_view` is set, the
// rows in view and that many more beside them. Measuring every cell of a long table takes seconds
// at each refresh, and its figures are alike enough for a sample.
struct MeasuredRows {
    std::optional<int> rows_beyond_view;
};

// Column widths that let a table's texts be read: cells never wrap (a wrapped figure reads as two
// numbers), and each column is as wide as the width its window's rule gives (`rule_widths`, in
// pixels; a missing entry counts as 0), widened to its header and its widest measured cell, but to
// no more than `cap` pixels; a text that still does not fit shows whole in its cell's tooltip.
void fit_columns(QTableView& view, const std::vector<int>& rule_widths, int cap,
                 MeasuredRows measured = {});

// The width, in pixels, a column of `view` needs to show its header and its measured cells whole.
int needed_column_width(const QTableView& view, int column, MeasuredRows measured = {});

}  // namespace kestran
