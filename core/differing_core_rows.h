#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "database.h"

namespace kestran {

// The refusal of a core holding two rows under one key that differ in a field the runs read,
// in the words the runs refuse it with, for a reader that shows it in place of what it cannot
// read; nothing when the keyed tables named (every one when none is) hold no such rows. When
// none is named, the refusal of a core that lacks a table or field the runs read comes first,
// as it does in the runs (`refuse_differing_core_rows`). Any other database failure throws as
// it did.
std::optional<QString> differing_core_rows_refusal(Database& core, const QStringList& tables = {});

}  // namespace kestran
