#pragma once

#include <QString>
#include <functional>

#include "database.h"
#include "dialog_service.h"
#include "program_state.h"

namespace kestran {

// The core database at `core_db_path`, opened for one edit.
Database open_core_for_edit(const ProgramState& state);

// Runs one edit of the core database inside one transaction, which holds the write lock from
// its start so what the edit reads is what it writes over, committed when `edit` returns. A
// database failure rolls everything of the edit back and is shown once, naming the action and
// the reason; the answer then is false.
bool run_core_edit(const ProgramState& state, DialogService& dialogs, const QString& action,
                   const std::function<void(Database&)>& edit);

// Runs a record's Save as `run_core_edit` does, over what another window or program wrote since
// the load (`save_record_over_changes_elsewhere`, about `what`): `edit` gives false, having
// written nothing, where `edits_win` is false and that other changed a field the user edited to
// another value (`changed_on_both_sides`); the user is then asked, and Yes runs it again with
// `edits_win`. False when the user answered No or a database failure was shown.
bool run_record_save(const ProgramState& state, DialogService& dialogs, const QString& action,
                     const QString& what,
                     const std::function<bool(Database& db, bool edits_win)>& edit);

// Whether a row of `table` other than those `skip` picks holds `name` in `field`, letter case
// ignored for every letter (`text_compare.h`).
bool name_in_use(Database& db, const QString& table, const QString& field, const QString& name,
                 const std::function<bool(const Recordset&)>& skip = {});

// The refusal every editor shows for a name already in use: exclamation icon, OK only.
void refuse_name(DialogService& dialogs, const QString& text, const QString& title);

}  // namespace kestran
