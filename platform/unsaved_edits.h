#pragma once

#include <QString>
#include <functional>

#include "dialog_service.h"
#include "list_model.h"

namespace kestran {

// Before a command shows something else in a form that holds edits not yet saved (another
// entry chosen, a search, a filter, a new record, the window closed): the user is asked under
// `title` whether to keep them, with Yes, No and Cancel. Yes runs `save`, No runs `drop`
// (the form shows its record as stored again), and either lets the command go on; Cancel keeps
// the edits and stops the command, as does a save that stored nothing. True when the command
// may go on; a form without edits asks nothing.
bool may_replace_edits(DialogService& dialogs, bool edited, const QString& prompt,
                       const std::function<bool()>& save, const std::function<void()>& drop,
                       const QString& title = QStringLiteral("Save changes"));

// Entry `index` of `list` chosen by a click or a key in a form with a record shown: nothing
// more when it is the shown one already; otherwise `may_leave` (the form's question through
// `may_replace_edits`) first, and the entry chosen when the edits went. A save may have filled
// the list anew, so the entry is found again by its item data and text (the first, second, ...
// of the entries alike, as it was). False when the edits were kept and the shown entry stays.
bool choose_after_question(ListModel& list, int index, const std::function<bool()>& may_leave);

// The place of entry `index` among the entries of `list` with its item data and text, from 0.
int place_among_alike(const ListModel& list, int index);

}  // namespace kestran
