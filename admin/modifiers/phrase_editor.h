#pragma once

#include <QString>
#include <QStringList>

#include "grid.h"

namespace kestran {

// The economic phrases of one class: the grid `MSFlexGrid1` (one column, its header row
// "Economic info", one phrase per row from row 1) and the in-place editor `Text4` that floats
// over the current cell. Every change of the editor's text lands in the cell at once; phrases
// reach the database only through the class save.
class PhraseEditor {
  public:
    PhraseEditor();

    Grid MSFlexGrid1{1, 1};
    QString Text4;
    bool Text4_visible = false;

    // Back to the header row alone, the editor emptied and hidden.
    void reset();
    void append(const QString& phrase);
    // The phrases in grid order, empty rows included.
    QStringList phrases() const;

    // A click on a cell: on a data row the editor opens over it with the cell's text.
    void click(int row);
    void Text4_change(const QString& text);
    // Enter in the editor: it closes, and opens again one row down unless on the last row.
    void Text4_enter();
    // "Add rows": one empty phrase row at the end.
    void Command8_click();
};

}  // namespace kestran
