#pragma once

#include <QSet>
#include <QString>

#include "grid.h"

namespace kestran {

// How many typed values a rebuild of the data grid put back into it, and how many it had to set
// aside because the grid no longer has their circumstance or data item, because rows of the grid
// they came from give their circumstance twice (`repeated`), or because their row's key is not
// written as the program writes one, so that no grid ever has their circumstance (`misspelt`);
// the last two are counted in `set_aside` too.
struct CarriedValues {
    int carried = 0;
    int set_aside = 0;
    int repeated = 0;
    int misspelt = 0;
};

// Carries the typed values into a rebuilt data grid `data` keyed by `ids`: those of `old_data`
// (keyed by the row keys and column ids of `old_ids`) and those `set_aside` holds from earlier
// rebuilds. A value goes to every row whose key names the same set of classes and every column
// of the same id; where the old grid and `set_aside` both hold one for the same place, the old
// grid's is the later and wins. Empty cells, the modifier cells (no column id) and the zeros the
// calculation wrote into empty cells (`is_untyped_zero`) are no typed values. Rows of the old grid,
// or of `set_aside`, that name one circumstance (whatever their modifier cells and values say)
// cannot be told apart: which of them was typed for it is not certain, so their values are placed
// nowhere and stay aside, each row as it was. What finds no place replaces `set_aside`, so that a
// later rebuild that brings its circumstance and data item back puts it back: row 0 holds the
// column ids from column 1, and each further row a row key in column 0 and its values under their
// ids.
CarriedValues carry_typed_values(Grid& data, const Grid& ids, const Grid& old_data,
                                 const Grid& old_ids, Grid& set_aside);

// The circumstance a row key names: its set of classes (`class_set_of_key`) when it is written as
// the program writes it (`key_as_written`); any other spelling names a circumstance of its own,
// which no row the program builds has, so that its values stay aside rather than go to the row
// of a class the spelling only resembles.
QString circumstance_of_key(const QString& key);

// The circumstances (`circumstance_of_key`) that more than one of rows 1 to
// `rows` - 1 of `keys` names in column `key_col`; a key that names no class is one too.
QSet<QString> repeated_circumstances(const Grid& keys, int key_col, int rows);

// The number of values `set_aside` holds.
int set_aside_count(const Grid& set_aside);

// What the results pages and the headless run tool say of the values `set_aside` holds, which no
// figure takes in; empty when it holds none.
QString kept_aside_notice(const Grid& set_aside);

}  // namespace kestran
