#pragma once

#include <QString>
#include <functional>

#include "dialog_service.h"

namespace kestran {

// Asks ("File changed") whether a Save writes over what another window or program changed since
// the load: `changed` names what that changed ("The rows of Crops of Wheat"), `shown` what the
// Save writes over it ("rows"). Enter keeps the other's changes: replacing them takes a
// deliberate Yes.
bool replace_changes_made_elsewhere(DialogService& dialogs, const QString& changed,
                                    const QString& shown);

// Saves one record, `what` ("the data item Wheat"), over what another window or program wrote
// since the load. `write` writes in one transaction, reading the row there, and gives false,
// having written nothing, where `edits_win` is false and the other changed a field the user also
// edited to another value (`changed_on_both_sides`). The user is then asked: Yes writes again
// with `edits_win`, so the user's value goes there and the other's other changes stay; No
// writes nothing, and the next Save asks again. The question is asked holding no lock on the
// file. Whether it wrote.
bool save_record_over_changes_elsewhere(DialogService& dialogs, const QString& what,
                                        const std::function<bool(bool edits_win)>& write);

}  // namespace kestran
