#pragma once

#include <QObject>

namespace kestran {

// Keeps the second click of a double-click with the control that took the first. A launcher item
// runs its command on the first click's release, so the window the command opens may already lie
// under the pointer when the second click lands. Armed at that release, the guard drops the
// second click wherever it lands: Qt hands it to widgets as a double-click event, never as a
// press, followed by a release. A plain press anywhere disarms it first, so later clicks reach
// their controls untouched.
class SecondClickGuard : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    void arm();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void disarm();

    bool armed_ = false;
    Qt::MouseButton dropping_ = Qt::NoButton;  // the button whose release still belongs to it
};

}  // namespace kestran
