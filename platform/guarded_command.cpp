#include "guarded_command.h"

#include <exception>

namespace kestran {

bool run_guarded(DialogService& dialogs, const std::function<void()>& command) {
    QString reason;
    try {
        command();
        return true;
    } catch (const std::exception& e) {
        reason = QString::fromUtf8(e.what());
    } catch (...) {
    }
    if (reason.isEmpty())
        reason = QStringLiteral("The command stopped on a failure that gave no reason.");
    dialogs.MsgBox(reason, msgbox::OKOnly + msgbox::Critical, kCommandFailedTitle);
    return false;
}

}  // namespace kestran
