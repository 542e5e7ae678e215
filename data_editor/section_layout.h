#pragma once

#include <QString>
#include <vector>

namespace kestran {

// What a fixed column of a section grid holds and how it travels to its table field.
enum class FixedColumnKind {
    Number,          // a double; an empty cell is saved as 0 and then shows "0"
    OptionalNumber,  // a double that may be empty: an empty cell stays empty and is stored empty
    Text,            // text, unchanged
    Unit,            // unit text shown, Unit_ID behind it in the ID grid
    Category,        // impact category name shown, Cat ID behind it in the ID grid
};

struct FixedColumn {
    QString header;
    QString field;
    FixedColumnKind kind;
    // An empty or Null stored value leaves the cell empty (otherwise Null also reads empty).
    bool guarded = true;
};

// One of the five factor sections of the editor (1 Emissions .. 5 Energy).
struct SectionLayout {
    int section;
    QString tab_caption;  // "Economics" for the third, whose table is "Economic"
    QString table;
    std::vector<FixedColumn> columns;
    bool asks_before_large_load;
    // Whether an empty unit ID is written (as 0) rather than leaving the field unassigned.
    bool unit_always_written;

    int fixed_count() const { return static_cast<int>(columns.size()); }
    // Column index of a fixed header; -1 when the section has none of that name.
    int column_of(const QString& header) const;
};

constexpr int kSectionCount = 5;
// More rows than this make the sections that ask put a question before loading.
constexpr int kLargeLoadRows = 100;

// The layout of section 1..5; another number throws std::out_of_range.
const SectionLayout& section_layout(int section);

}  // namespace kestran
