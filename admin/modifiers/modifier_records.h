#pragma once

#include <QString>
#include <functional>

#include "database.h"

namespace kestran {

// The modifier and class rows the editor and the add dialog read and write, with the core
// database's names. Callers pass an open connection and hold any transaction themselves.

// Whether a row of the statement holds the name in `field`, compared without regard to letter
// case for every letter (the names are unique by that rule).
bool name_taken(Database& db, const Select& rows, const QString& field, const QString& name);

// The rows of `table` in all.
int row_count(Database& db, const QString& table);

// The size-limit warning given after an add that brings a table to `limit` rows or more.
QString size_limit_text(const QString& what, int limit);
inline const QString kSizeLimitTitle = QStringLiteral("Variable array size limit");

}  // namespace kestran

namespace kestran {

class DialogService;

// Runs an action of the editor on the core database; a database failure is shown as a message
// and the editor goes on. False when the action failed.
bool run_reporting_failure(DialogService& dialogs, const std::function<void()>& action);

}  // namespace kestran
