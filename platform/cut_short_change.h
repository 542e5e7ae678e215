#pragma once

#include <QString>

namespace kestran {

// For a database file of the program's own (the core, the workspace, the assessment list and
// the copies of the core it makes in its folder), which it reads through connections that only
// read and so never finish an undo themselves: when a change to the file was cut short (its
// writer killed inside its transaction, a power cut) and the journal that undoes it lies beside
// it, has the engine play the journal back, so that the file holds what it held before that
// change, and the journal is gone. The engine alone judges the journal: one whose writer still
// works (holding the file's lock) is not played back and is left as it is. So is anything the
// engine cannot finish (a file or folder it may not write, a file that is no database): the
// opening that follows tells it as it did. A file another program holds locked past the one
// wait every reading makes (`kLockWaitMs`) throws the DatabaseError that says it is in use
// (`file_in_use_text`): the opening that follows would only wait as long again to say the same.
// Not for a user's file from outside, which it would open unguarded: a reading of one has the
// engine finish such a change on a guarded connection itself (`Database::open_for_reading`).
void finish_cut_short_change(const QString& path);

}  // namespace kestran
