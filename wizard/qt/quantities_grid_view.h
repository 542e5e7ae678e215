#pragma once

#include <QLineEdit>
#include <QTableWidget>
#include <functional>

#include "grid.h"
#include "wizard_steps.h"

namespace kestran {

// The quantities grid MSFlexGrid2 over its model, with the in-place editor Text2: typing a digit
// or the decimal separator on a "Data" cell opens the editor holding that character, Enter or
// a double-click opens it on the cell as it stands, and every change in the editor reaches the
// cell at once. A click, a move to another cell or a scroll closes the editor.
class QuantitiesGridView : public QTableWidget {
  public:
    QuantitiesGridView(Grid& model, WizardSteps& steps, QChar decimal_separator,
                       std::function<void()> changed, QWidget* parent = nullptr);

    void refresh();
    QLineEdit* editor() const { return Text2_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void open_editor(const QString& replacing);
    void hide_editor();
    void current_changed(int row, int col);
    void show_current();

    Grid& model_;
    WizardSteps& steps_;
    std::function<void()> changed_;
    QLineEdit* Text2_;
    QChar separator_;
    bool showing_ = false;
};

}  // namespace kestran
