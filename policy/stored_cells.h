#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>
#include <map>
#include <vector>

#include "grid.h"

namespace kestran {

// One cell of a policy project file's `Policy Grids` table, at its place in one of the
// project's grids.
struct StoredCell {
    Grid* grid;
    int row;
    int col;
    int text;  // the row of `StoredCells::texts` that holds it
};

struct StoredExtent {
    long long records = 0;
    int rows = 0;
    int cols = 0;

    void add(const StoredCell& c) {
        ++records;
        rows = std::max(rows, c.row + 1);
        cols = std::max(cols, c.col + 1);
    }
};

// The cells the file stores, in stored order, and each grid's extent. A filled project stores
// over a million cells: their texts are kept in one grid, a few bytes each, rather than each in
// a string of its own, and the extents are counted as the cells come rather than by a walk over
// all of them for each question.
struct StoredCells {
    std::vector<StoredCell> cells;
    Grid texts;
    std::map<const Grid*, StoredExtent> extents;

    QStringView text(const StoredCell& c, QString& buffer) const {
        return texts.TextView(c.text, 0, buffer);
    }
    void add(const StoredCell& c) {
        cells.push_back(c);
        extents[c.grid].add(c);
    }
    // Keeps only the cells `keep` names.
    template <class Keep>
    void keep_only(Keep&& keep) {
        std::erase_if(cells, [&](const StoredCell& c) { return !keep(c); });
        extents.clear();
        for (const StoredCell& c : cells) extents[c.grid].add(c);
    }
};

// A grid's extent as its stored cells give it; none for a grid without one.
inline StoredExtent stored_extent(const Grid& grid, const StoredCells& stored) {
    const auto found = stored.extents.find(&grid);
    return found == stored.extents.end() ? StoredExtent{} : found->second;
}

}  // namespace kestran
