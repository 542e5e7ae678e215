#pragma once

#include "grid.h"
#include "page_writer.h"

namespace kestran {

// Every row and column of `grid`, header row 0 in bold, as one bordered table on the page's own
// background: each cell top-aligned in Verdana at `size` (as size_open() takes it), escaped, an
// empty cell as "&nbsp;".
void write_plain_grid_table(PageWriter& page, const Grid& grid, int size);

}  // namespace kestran
