#pragma once

#include <QString>

#include "program_state.h"
#include "settings_store.h"

namespace kestran {

// "Beta Version: " and the three numbers of the version, in plain decimal.
QString about_version_text(int major, int minor, int revision);
// The running program's.
QString about_version_text();

// The about box's check box "Show this dialog when the program starts": it changes the start-up
// choice for this run at once, and stores it only when the box is closed with OK.
class AboutBoxModel {
  public:
    AboutBoxModel(ProgramState& state, SettingsStore& settings)
        : state_(state), settings_(settings) {}

    bool show_at_start() const { return state_.show_splash == 1; }
    void set_show_at_start(bool show) { state_.show_splash = show ? 1 : 0; }
    // OK: "ShowSplash" takes the choice.
    void ok();

  private:
    ProgramState& state_;
    SettingsStore& settings_;
};

}  // namespace kestran
