#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "grid.h"
#include "page_writer.h"
#include "program_state.h"

namespace kestran {

// The listing window `BigGrid1` without widgets: the grid `MSFlexGrid1` filled by `allcalcs` or
// `datacompcalcs`, the colour of each row's ID cell held with its row, the sort by a column and
// the printed page. It never writes to the database.
class CalculationListing {
  public:
    // The ID cell of a suspended calculation: red 255, green 128, blue 128, as a colour number
    // with red in its low byte.
    static constexpr int kSuspendedColour = 8421631;

    explicit CalculationListing(const ProgramState& state);

    // The width every column gets in a grid of that width: (width - 400) / columns - 1, rounded
    // half to even; never below 0.
    static int column_width(int grid_width, int columns);

    Grid MSFlexGrid1;

    // Every calculation: ID, component, class, description and its equation in words.
    void allcalcs();
    // Every row of [Data-Comp-Calcs]: the component and the data item's description.
    void datacompcalcs();

    // The background of a row's ID cell, as a colour number; nothing for the grid's own colour.
    std::optional<int> id_cell_colour(int row) const;

    // A double-click on a cell: a cell outside the fixed first column becomes current; then the
    // rows are sorted ascending by the current column (numbers as numbers, else as text), each
    // row moving whole with its colour. The header row stays on top.
    void double_click(int row, int col);

    // Writes the grid as `print.htm` in `folder` and opens it through `open_page`. False, with
    // the writer's error, when the page could not be written (nothing is opened then).
    bool print(const QString& folder, const std::function<void(const QString&)>& open_page,
               QString& error, PageStamp stamp = PageStamp::program());

  private:
    void start(const QStringList& headings);

    const ProgramState& state_;
    std::vector<bool> suspended_;  // by grid row
};

}  // namespace kestran
