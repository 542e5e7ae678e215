#pragma once

#include <QString>
#include <functional>

#include "dialog_service.h"

namespace kestran {

// The title of the message a command refused shows: a user's file or the core database that
// cannot be read or is refused, a value that is not what it must be, a settings store that
// cannot be written.
inline const QString kCommandFailedTitle = QStringLiteral("Cannot proceed");
// The titles of a command stopped by something the user's files and typing did not cause: a
// fault in the program itself, or too little memory. These say so, so that they are not taken
// for a refusal the user could put right.
inline const QString kProgramFaultTitle = QStringLiteral("Program fault");
inline const QString kOutOfMemoryTitle = QStringLiteral("Out of memory");

// What the message says of a fault in the program; `detail` is what the fault itself said.
QString program_fault_text(const QString& detail);
inline const QString kOutOfMemoryText =
    QStringLiteral("The command stopped because there was not enough memory to finish it.");

// Runs one command a window was given: a click, a menu item, a link, a timer's step. A failure
// it throws is told in one message, and false is returned, so that the window that ran the
// command runs on; left to Qt's event loop it would end the program. True when the command ran
// to its end.
//
// A refusal (std::runtime_error and what derives from it: the database's, the workbooks', the
// equations' and the file system's errors; std::invalid_argument, which the readers of stored
// and typed values throw for one that is not what it must be) is told in its own words under
// "Cannot proceed". Every other failure (an index outside a list or grid, another broken rule
// of the program, an exception of no known kind) is a fault of the program and is told as one,
// with what it said; running out of memory is told as that.
bool run_guarded(DialogService& dialogs, const std::function<void()>& command);

}  // namespace kestran
