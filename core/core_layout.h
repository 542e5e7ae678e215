#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "database.h"

namespace kestran {

// A core table and the fields of it the runs read by name.
struct CoreLayoutTable {
    QString table;
    QStringList fields;
};

// The layout of the core database that the farm and policy runs read, in the window and in the
// headless tool: every table they open and every field they read of it by name or name in a
// statement, from the first reading of the core (its lookup tables) through the wizard's trees and
// quantities, the engine, the mitigation search, the policy project's scenarios, circumstances
// and calculation, to the results pages they write. A field no run reads (a factor row's unit,
// sequence, case studies and notes, a component's category) and a table no run reads (units,
// case studies, the version, the calculation details) are not in it.
const std::vector<CoreLayoutTable>& core_layout();

// The refusal of a core that lacks a table or a field of `core_layout`, naming the first one
// missing in the order of the list; the empty text for a core that holds them all, whatever the
// letter case of their names. It costs one `PRAGMA table_info` a table, and is worked once for
// the core as it stands on disk (`worked_once_for_content`).
QString core_layout_refusal(Database& core);

// Throws a DatabaseError with that refusal, for a core every run would stop on as it reads the
// missing field ("Item not found in this collection").
void refuse_core_layout(Database& core);

}  // namespace kestran
