#include "copy_paste.h"

namespace kestran {

void GridClipboard::copy(const SectionGrids& grids, Mode mode) {
    copy_col = grids.display.Col();
    copy_row = grids.display.Row();
    const int rows = grids.display.Rows();
    const int cols = grids.display.Cols();
    for (Grid* buffer : {&MSFlexGrid3, &MSFlexGrid5}) {
        buffer->Clear();
        buffer->setRows(rows);
        buffer->setCols(cols);
    }
    carried_.assign(static_cast<std::size_t>(rows), {});
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            MSFlexGrid3.setTextMatrix(r, c, grids.display.TextMatrix(r, c));
            MSFlexGrid5.setTextMatrix(r, c, grids.ids.TextMatrix(r, c));
        }
        if (r > 0) carried_[static_cast<std::size_t>(r)] = grids.carried_classes(r);
    }
    copy_mode = mode;
}

void GridClipboard::paste(SectionGrids& grids, const ListModel& modifiers) const {
    if (MSFlexGrid3.Rows() <= 1) return;
    const bool one_column = copy_mode == Cell || copy_mode == Col;
    const int first = one_column ? copy_col : 0;
    const int last = one_column ? copy_col : MSFlexGrid3.Cols() - 1;
    for (int b = first; b <= last; ++b) {
        const QString header = MSFlexGrid3.TextMatrix(0, b);
        if (grids.column_of(header) >= 0) continue;
        for (int i = 0; i < modifiers.ListCount(); ++i)
            if (modifiers.List(i) == header)
                grids.add_modifier_column(header, modifiers.ItemData(i));
    }
    const auto append_row = [&grids] {
        grids.set_data_rows(grids.data_rows() + 1);
        return grids.data_rows();
    };
    const auto write = [&](int row, int col, int buffer_row, int buffer_col) {
        grids.display.setTextMatrix(row, col, MSFlexGrid3.TextMatrix(buffer_row, buffer_col));
        if (col != 0)
            grids.ids.setTextMatrix(row, col, MSFlexGrid5.TextMatrix(buffer_row, buffer_col));
    };
    // Every (display column, buffer column) pair of equal headers, left to right.
    std::vector<std::pair<int, int>> matches;
    for (int c = 0; c < grids.display.Cols(); ++c)
        for (int b = first; b <= last; ++b)
            if (grids.display.TextMatrix(0, c) == MSFlexGrid3.TextMatrix(0, b))
                matches.emplace_back(c, b);
    const auto paste_row = [&](int buffer_row) {
        const int row = append_row();
        for (const auto& [c, b] : matches) write(row, c, buffer_row, b);
        if (static_cast<std::size_t>(buffer_row) < carried_.size())
            grids.set_carried_classes(row, carried_[static_cast<std::size_t>(buffer_row)]);
    };
    switch (copy_mode) {
        case Cell:
            if (!matches.empty()) write(append_row(), matches.front().first, copy_row, copy_col);
            break;
        case Row:
            paste_row(copy_row);
            break;
        case Col:
            if (matches.empty()) break;
            for (int r = 1; r < MSFlexGrid3.Rows(); ++r)
                write(append_row(), matches.front().first, r, copy_col);
            break;
        case WholeGrid:
            if (matches.empty()) break;
            for (int r = 1; r < MSFlexGrid3.Rows(); ++r) paste_row(r);
            break;
        default:
            break;
    }
}

}  // namespace kestran
