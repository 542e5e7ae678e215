#pragma once

#include <QTableWidget>

class QLineEdit;
class QValidator;

namespace kestran {

class SettingsForm;

// The settings dialog's factor grid `MSFlexGrid2` over the form's `NormFactorGrid`, with its edit
// box `Text1` laid over the current cell; Qt's own cell editors never open. The keys go to the
// model: Enter or a double-click opens the box on the cell's text, a character typed opens it
// with that character as the whole text (on the value column only a digit or the decimal
// separator; any other key there changes nothing and is said at the cell). Enter in the box
// closes it and makes the next row current unless the row is the last. Tab in the box gives the
// grid back the focus; Tab on the grid leaves it for the dialog's next control, as from every grid
// of a dialog (`let_tab_leave_boxes`).
class NormFactorGridView : public QTableWidget {
  public:
    NormFactorGridView(SettingsForm& form, QChar decimal_separator, QWidget* parent = nullptr);
    ~NormFactorGridView() override;

    // The factors as the form holds them, with its current cell; an open box closes.
    void refresh();
    // The box opened on the current cell with its text, as Enter opens it.
    void open_edit();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

  private:
    void show_edit();
    void close_edit();
    void show_current();
    void show_current_text();
    QRect current_cell() const;

    SettingsForm& form_;
    QChar separator_;
    QLineEdit* Text1_;
    QValidator* value_validator_;
    int edit_row_ = 0;
    bool showing_ = false;
};

}  // namespace kestran
