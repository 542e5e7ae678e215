#pragma once

#include "busy_indicator.h"

namespace kestran {

// What Data Input shows while a section is loaded or saved: the wait pointer, the display grid
// hidden while it fills, and `ProgressBar1` over the splitter, moved once per row. The window
// shows them; the web export and tests pass none or record the calls.
class SectionProgress : public BusyIndicator {
  public:
    virtual void show_bar(int max) = 0;
    virtual void set_bar_value(int value) = 0;
    virtual void hide_bar() = 0;
    virtual void set_grid_visible(bool visible) = 0;
};

// `ProgressBar1` for its own lifetime, so that the bar is hidden however the rows end (a
// database failure included). A null progress shows nothing.
class ShownProgressBar {
  public:
    ShownProgressBar(SectionProgress* progress, int max) : progress_(progress) {
        if (progress_) progress_->show_bar(max);
    }
    ~ShownProgressBar() {
        if (progress_) progress_->hide_bar();
    }
    ShownProgressBar(const ShownProgressBar&) = delete;
    ShownProgressBar& operator=(const ShownProgressBar&) = delete;

    void set_value(int value) {
        if (progress_) progress_->set_bar_value(value);
    }

  private:
    SectionProgress* progress_;
};

}  // namespace kestran
