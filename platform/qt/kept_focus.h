#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace kestran {

// Gives the keyboard focus back, when a long step of `window` ends, to the control that had it
// when the step began, if the step took it away by disabling or hiding that control (a
// calculation that disables the window's controls while it runs, a load that hides the grid):
// the keys of a user who left the focus in a tree would otherwise move nothing until a Tab or a
// click. A focus the step did not take, or a control gone or still unable to take it, is left
// as it is.
class KeptFocus : public QObject {
  public:
    explicit KeptFocus(QWidget& window);
    ~KeptFocus() override;
    KeptFocus(const KeptFocus&) = delete;
    KeptFocus& operator=(const KeptFocus&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> control_;
    bool taken_ = false;
};

}  // namespace kestran
