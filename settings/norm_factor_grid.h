#pragma once

#include <QChar>
#include <QString>
#include <vector>

#include "grid.h"
#include "settings_store.h"

namespace kestran {

// The normalisation-factor grid of the settings dialog, `MSFlexGrid2`, with its in-place edit
// box `Text1`: a title column and a value column below one header row, row i holding factor i.
class NormFactorGrid {
  public:
    enum Column { Title = 0, Value = 1 };

    NormFactorGrid();

    // The stored factors (as many as `stored_norm_factor_count` reads), each value with its "."
    // shown as `decimal_separator`.
    void load(const SettingsStore& store, const QString& decimal_separator);
    // The store's writes of the count and of every factor as it stands, in that order; keys
    // above the count are left in the store.
    std::vector<SettingWrite> writes() const;

    // "Add": an empty row at the end becomes current; the current column stays. A list that
    // already holds as many factors as the program reads (`kMaxNormFactors`) takes none: a row
    // past them would be stored and never read, and the next save would drop it. False then.
    bool add_row();
    // "Default": the header and the two standard factors.
    void reset_default();
    // "Delete": removes the current factor row; the header row and an empty list stay as they
    // are. The row below (or the new last row) becomes current.
    void delete_current_row();

    const Grid& grid() const { return MSFlexGrid2; }
    int factor_count() const { return MSFlexGrid2.Rows() - 1; }
    void set_current(int row, int col);

    // The edit box.
    bool edit_visible() const { return edit_visible_; }
    const QString& edit_text() const { return edit_text_; }
    // Enter or a double-click on the grid: the box opens with the cell's text.
    void open_edit();
    // A character typed on the grid: on the title column any character opens the box with it as
    // the whole text; on the value column a digit or the decimal separator does; other keys
    // change nothing. True when the box opened.
    bool type_on_grid(QChar key, QChar decimal_separator);
    // Whether a key typed in the box passes (Backspace is QChar(8)): every key on the title
    // column; digits, Backspace and one decimal separator on the value column.
    bool edit_accepts(QChar key, QChar decimal_separator) const;
    // Every change of the box's text goes into the current cell at once.
    void set_edit_text(const QString& text);
    // Enter in the box: the box hides and the next row, if any, becomes current.
    void edit_enter();
    // A change of the current cell or a scroll of the grid.
    void hide_edit() { edit_visible_ = false; }

  private:
    Grid MSFlexGrid2;
    bool edit_visible_ = false;
    QString edit_text_;
};

}  // namespace kestran
