#pragma once

#include <QStringList>

#include "grid.h"

namespace kestran::titles {

// Header rows of the engine's grids, in column order; an empty title is an untitled column.
// Six of these grids are stored cell by cell in assessment files, so the titles are part of
// that format.
extern const QStringList FarmCalsGrid;
extern const QStringList MitiCalcsGrid;
extern const QStringList CompGridDisplay;
extern const QStringList CompGridID;
extern const QStringList ParentGridDisplay;
extern const QStringList MitiGridID;
extern const QStringList MitiPotGrid;
extern const QStringList ModMitiGridDisplay;
extern const QStringList ModPotGrid;
extern const QStringList MitPotMain;
extern const QStringList QuickMitGrid;
extern const QStringList QuantMitGrid;
extern const QStringList OutputGrid;
extern const QStringList AllocateGrid;

}  // namespace kestran::titles

namespace kestran {

// Empties the grid and leaves the header row alone: one row of `cols` columns holding `titles`
// (fewer titles than columns leave the rest untitled).
void set_up_with_headers(Grid& grid, int cols, const QStringList& titles = {});

// Appends an empty row and makes it the current row; returns its index.
int append_row(Grid& grid);

}  // namespace kestran
