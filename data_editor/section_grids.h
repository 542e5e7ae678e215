#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "grid.h"
#include "section_layout.h"

namespace kestran {

// What a data row holds in the section's table for the component the pair belongs to, as a load
// read it or a save wrote it: its place among the component's rows in Sequence order (ties in
// stored order), from 0, its rowid, and the values of the fields a save writes (the layout's
// fields in column order, then Modifiers). A save keeps every value whose text the row still
// shows, so a value no one edited stays as it is stored, an empty one empty.
struct StoredRow {
    int place = 0;
    long long rowid = 0;
    QVariantList values;
};

// The grid pair of the editor: the display grid the user edits (`MSFlexGrid1`) and its hidden
// twin of the same shape holding the IDs behind the texts (`MSFlexGrid2`): unit and impact
// category IDs, the class ID in each modifier cell and the modifier ID in each modifier
// column's header. Row 0 holds the headers; data row r is the factor row saved with Sequence r.
//
// The pair remembers the section and component it was loaded for, so that saving and export
// act on what the grid shows even when the tree's selection has moved since.
class SectionGrids {
  public:
    Grid display{1, 1};
    Grid ids{1, 1};

    int section() const { return section_; }
    long long component_id() const { return component_id_; }
    const SectionLayout& layout() const { return section_layout(section_); }
    bool laid_out() const { return section_ != 0; }

    // Empties both grids and gives them the section's fixed columns and the header row alone;
    // the pair then belongs to the component.
    void grid_set(int section, long long component_id);

    int data_rows() const { return display.Rows() - 1; }
    // Both grids (and the carried classes) get 1 + `rows` rows; new rows are empty.
    void set_data_rows(int rows);
    // Removes data row r (1..data_rows()) from both grids; the rows below move up.
    void remove_row(int row);
    // Removes column c from both grids; the columns to its right move left.
    void remove_column(int col);

    int first_modifier_column() const { return layout().fixed_count(); }
    // Column whose display header reads `header` exactly (case included); -1 when none.
    int column_of(const QString& header) const;
    // Appends a column for the modifier unless a column of that header exists (fixed columns
    // included); whether one was added.
    bool add_modifier_column(const QString& modifier_name, long long modifier_id);
    // The modifier column whose ID header holds `modifier_id`; -1 when none.
    int modifier_column_of(long long modifier_id) const;

    // Counts the loads of the pair and every change of its rows or columns, so that an editor
    // opened on a cell can tell the pair it was opened on from one reloaded or reshaped since.
    int reshapes() const { return reshapes_; }

    // Classes of a data row that the grid has no column for (a class unknown to the core
    // database, a modifier without a column): kept out of sight and saved with the row.
    const std::vector<long long>& carried_classes(int row) const;
    void set_carried_classes(int row, std::vector<long long> classes);

    // The stored row behind data row r: none for a row added since the load or the last save
    // ("Add rows", a paste, an import of more rows than there were). It moves with its row and
    // goes with it.
    const std::optional<StoredRow>& stored_row(int row) const;
    void set_stored_row(int row, std::optional<StoredRow> stored);

    // The component's rows in the section's table as the pair last read or wrote them, by rowid
    // in Sequence order: every row the load read (also where a large load was declined), or
    // every row the last save left. A save that finds other rows there knows that another window
    // or program added, removed or reordered rows since.
    const std::vector<long long>& known_rows() const { return known_rows_; }
    void set_known_rows(std::vector<long long> rows) { known_rows_ = std::move(rows); }

    // Whether the user declined to load the component's stored rows into the pair: the grids
    // then show none of them, and a save would take that for every row deleted. A sheet
    // imported whole is meant to replace them, and ends it.
    bool rows_left_unloaded() const { return rows_left_unloaded_; }
    void set_rows_left_unloaded(bool left) { rows_left_unloaded_ = left; }

    // The pair as it stands becomes the one it was loaded with (after a load or a save);
    // `edited()` tells whether anything has changed since, so a switch can ask before dropping it.
    void mark_unedited();
    bool edited() const;

  private:
    struct Contents {
        int rows = 0;
        int cols = 0;
        QStringList cells;  // display then IDs, row by row
        std::vector<std::vector<long long>> carried;
        bool operator==(const Contents&) const = default;
    };
    Contents contents() const;

    int section_ = 0;
    long long component_id_ = 0;
    int reshapes_ = 0;
    std::vector<std::vector<long long>> carried_;  // index = row; row 0 unused
    std::vector<std::optional<StoredRow>> stored_;  // index = row; row 0 unused
    std::vector<long long> known_rows_;
    bool rows_left_unloaded_ = false;
    Contents unedited_;
};

}  // namespace kestran
