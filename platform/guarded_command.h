#pragma once

#include <QString>
#include <functional>

#include "dialog_service.h"

namespace kestran {

// The title of the message a failed command shows.
inline const QString kCommandFailedTitle = QStringLiteral("Cannot proceed");

// Runs one command a window was given: a click, a menu item, a link, a timer's step. A failure
// it throws (a user's file or the core database that cannot be read or is refused, a settings
// store that cannot be written) is told in one message in its own words, and false is returned,
// so that the window that ran the command runs on; left to Qt's event loop it would end the
// program. True when the command ran to its end.
bool run_guarded(DialogService& dialogs, const std::function<void()>& command);

}  // namespace kestran
