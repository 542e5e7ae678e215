#pragma once

#include <vector>

#include "grid.h"
#include "list_model.h"
#include "section_grids.h"

namespace kestran {

// The copy buffer of the editor (`MSFlexGrid3` and `MSFlexGrid5` in `Frame3`): a copy of the
// whole grid pair with the mode and the cell current at Copy. It lives as long as the window,
// so a copy from one component or section pastes into another. Paste appends rows, never
// overwrites, and places each value under the column of the same header; a modifier column the
// target lacks is added first when a modifier of that name is listed.
class GridClipboard {
  public:
    enum Mode { None = 0, Cell = 1, Row = 2, Col = 3, WholeGrid = 4 };

    Grid MSFlexGrid3{1, 1};
    Grid MSFlexGrid5{1, 1};
    int copy_mode = None;
    int copy_row = 0;
    int copy_col = 0;

    // Copy (`Command11`) with the option chosen.
    void copy(const SectionGrids& grids, Mode mode);
    // Paste (`Command12`); `modifiers` is `Combo2`.
    void paste(SectionGrids& grids, const ListModel& modifiers) const;

  private:
    // Classes carried out of sight with each copied row, pasted with whole rows.
    std::vector<std::vector<long long>> carried_;
};

}  // namespace kestran
