/*
 * Backs a yes/no message dialog. A setup method fills the caption, text and an id, and press
 * records the answer in shared state. On close, the "do not show again" choice is saved only for
 * id "1".
 */
#include "message_dialog_model.h"

#include "settings_keys.h"

namespace kestran {

MessageDialogModel::MessageDialogModel(ProgramState& state, SettingsStore& settings)
    : state_(state), settings_(settings) {
    // Reset so a dialog closed without a press leaves 0 as the answer.
    state_.mymsg_result = 0;
}

void MessageDialogModel::miti_calc_options() {
    yes_visible_ = true;
    no_visible_ = true;
    caption_ = QStringLiteral("Mitigation calculation options");
    message_ = QStringLiteral("Do you want to change the mitigation calculation options?");
    id_ = QStringLiteral("1");
}

void MessageDialogModel::press(int answer) { state_.mymsg_result = answer; }

void MessageDialogModel::close(bool do_not_show_again) {
    // Only the mitigation-options dialog has a stored setting, so any other id saves nothing.
    if (id_ != QLatin1String("1")) return;
    const int chosen = do_not_show_again ? 1 : 0;
    if (!settings_.SaveAndTell(settings::kMainApp, settings::kSettings,
                              settings::kDoNotShowMiticalcOptions.name, QString::number(chosen)))
        state_.do_not_show_miticalc_options = chosen;
}

}  // namespace kestran
