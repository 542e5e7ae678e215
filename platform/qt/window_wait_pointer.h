#pragma once

#include "busy_indicator.h"

class QWidget;

namespace kestran {

// The wait pointer over one window only (the rest of the program keeps its pointer); calls nest,
// and the normal pointer comes back after the outermost step.
class WindowWaitPointer : public BusyIndicator {
  public:
    explicit WindowWaitPointer(QWidget& window) : window_(window) {}
    void set_busy(bool busy) override;
    void repaint() override;

  private:
    QWidget& window_;
    int depth_ = 0;
};

}  // namespace kestran
