#pragma once

#include <QString>
#include <vector>

#include "lookup_tables.h"
#include "policy_project.h"
#include "stored_cells.h"

namespace kestran {

// The checks of what a stored policy project holds, which the loader runs as it reads the file
// (`load_policy_data_hub`): each throws `DamagedFile` naming what in the file contradicts itself
// or the core database, so that no figure is calculated from it without a word. Why each holds
// is said beside its definition.

// A file the loader refuses; `reason` says, where it can, what in the file contradicts itself.
struct DamagedFile {
    QString reason;
};

// What the file's general row says of the project type. Saving stores none (null) while no type
// is chosen, and one of the three otherwise: any other value would leave the project without a
// type, its data columns read by no pass and every total 0. Every project file has the row
// (opening gives an empty table one); a file without it stores no type either.
struct StoredType {
    bool typed = false;    // its handling follows once the file is read whole
    bool has_row = false;  // whether the general table holds the row at all
};

// A data grid row whose key is not one the program writes; `why` is empty for a row without a
// key.
struct KeyFault {
    int row;
    QString key;
    QString why;
};

// Whether a data grid's keys name a data column (an id the program writes, or one of another
// spelling).
bool has_data_columns(const Grid& ids);

// What the general row and the components say against the data grid.
void refuse_data_columns_without_type(const StoredType& stored, const Grid& ids);
void refuse_data_columns_without_components(const PolicyProject& project);
void refuse_components_without_stored_grid(const PolicyProject& project,
                                           const StoredCells& stored);

// The stored cells of one grid: no extent beyond its records, each cell once, each column's id
// once (columns before `first_col` hold none).
void check_stored_extent(const Grid& grid, const StoredCells& stored);
void check_cells_stored_once(const Grid& grid, const QString& grid_name,
                             const StoredCells& stored);
void refuse_repeated_column_ids(const Grid& grid, const QString& grid_name, int first_col,
                                const StoredCells& stored);

// The rows of a data grid keyed otherwise than the program keys them; `across_rows` false leaves
// the modifiers of the grid's other rows unchecked.
std::vector<KeyFault> key_faults(const Grid& ids, const CoreLookupTables& tables,
                                 bool across_rows);
// What is wrong with column `col`'s id in a project of type `type`; empty when nothing is.
QString column_id_fault(const Grid& data, const Grid& ids, int col, const QString& type);

// A data grid, stored or used as stored, whose rows or columns no calculation could place.
void refuse_data_columns_without_id(const Grid& data, const Grid& ids);
void refuse_repeated_circumstances(const Grid& ids);
void refuse_keys_read_otherwise(const Grid& ids, const CoreLookupTables& tables);
void refuse_unreadable_column_ids(const Grid& data, const Grid& ids, const QString& type);

// Whether a data grid has circumstances: the layout without them is one row without a key.
bool has_circumstances(const Grid& ids);

// A data grid used as stored gives a row to each class its scenarios choose for its components
// of each modifier it varies, as the program builds one: the classes of each modifier it varies,
// all of them, a row for each combination. Judged by the scenarios as read (`CompGridID`,
// `CompGridID_Future`), and by the classes of its own rows, each combination of which is a
// circumstance of its scenarios (a class the core gained since it was saved is not asked for);
// the keys and repeated circumstances have been checked already (`refuse_keys_read_otherwise`,
// `refuse_repeated_circumstances`).
void refuse_chosen_classes_without_row(const PolicyProject& project,
                                       const CoreLookupTables& tables);

}  // namespace kestran
