#pragma once

#include <QChar>
#include <QSet>
#include <QStringList>
#include <vector>

#include "database.h"
#include "saved_quantities.h"

namespace kestran {

// What a farm's saved selection ticks that the core database lacks, one sentence each, in
// stored order and each once: a ticked item without a code, a component code (C or S) naming
// no component and a class code (N) naming no class. A core database replaced since the farm
// was saved, or another one, may lack them, and every run would otherwise leave them out
// without a word. Codes of other kinds are not judged here.
QStringList item_codes_not_in_core(const std::vector<QString>& codes, Database& core);

// The same for the quantities given for data items the core database lacks; each quantity is
// written with `decimal_separator`.
QStringList data_items_not_in_core(const std::vector<SavedQuantity>& quantities, Database& core,
                                   QChar decimal_separator);

// What the wizard and the main window's summary say above those sentences.
inline const QString kFarmItemsNotInCoreText = QStringLiteral(
    "The core database in use lacks what this assessment names below, so its results leave it "
    "out:");

// The IDs of the core database's components.
QSet<long long> core_component_ids(Database& core);

}  // namespace kestran
