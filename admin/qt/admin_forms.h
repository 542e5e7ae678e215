#pragma once

#include <QString>
#include <functional>

#include "dialog_service.h"
#include "form_opener.h"
#include "program_state.h"
#include "settings_store.h"

class QWidget;

namespace kestran {

// The one place that tells the administration console which windows of the program it can
// open: each registered form opens modally over `parent`. A form missing here leaves its
// console button disabled. `open_wizard` is the program's wizard, which the main program
// gives with its report window and message dialog; without it the wizard is not offered.
void register_admin_forms(FormOpener& forms, ProgramState& state, DialogService& dialogs,
                          SettingsStore& settings, const std::function<void()>& open_wizard,
                          QWidget* parent);

}  // namespace kestran
