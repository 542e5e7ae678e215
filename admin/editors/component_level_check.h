#pragma once

#include <QString>

#include "database.h"

namespace kestran {

// The components editor's refusal of level `type` (1 primary, 2 secondary) for component `id`
// where the core's structure holds it at the other level (`component_levels.h`): the wizard's
// trees, every reader of a saved farm and the headless run tool take a component's level from
// the structure, and pre-processing builds the modifier and data-item tables of the secondary
// components by `Type`, so the two must agree. Names the links that make the other level; empty
// when none contradicts `type`.
QString level_refusal(Database& db, long long id, int type);

inline const QString kLevelRefusalTitle = QStringLiteral("Component level");

}  // namespace kestran
