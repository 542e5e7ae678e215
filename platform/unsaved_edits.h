#pragma once

#include <QString>
#include <functional>

#include "dialog_service.h"

namespace kestran {

// Before a command shows something else in a form that holds edits not yet saved (another
// entry chosen, a search, a filter, a new record, the window closed): the user is asked under
// "Save changes" whether to keep them, with Yes, No and Cancel. Yes runs `save`, No runs `drop`
// (the form shows its record as stored again), and either lets the command go on; Cancel keeps
// the edits and stops the command, as does a save that stored nothing. True when the command
// may go on; a form without edits asks nothing.
bool may_replace_edits(DialogService& dialogs, bool edited, const QString& prompt,
                       const std::function<bool()>& save, const std::function<void()>& drop);

}  // namespace kestran
