#pragma once

// Copies of the shipped core database whose components' level labels (`Type`) and structure
// disagree, for every reader of a farm: the wizard's steps, its reopening and the main window's
// summary (component_level_test), and the headless run tool (kestran_bench_run_test). A
// component's level is where the structure lists it, as the wizard's trees show it, whatever its
// label says.

#include <QFile>
#include <QString>

#include "build_paths.h"
#include "database.h"

namespace kestran::test {

struct ComponentLevelCase {
    const char* label;
    const char* core_change;  // SQL run on the copy of the shipped core
    // Whether the wizard's component tree offers the enteric fermentation (S12) under the dairy
    // cows (C1) of the dairy enterprise (E1).
    bool enteric_offered;
    // The reference dairy farm as saved on the shipped core (test::save_dairy_farm): its total
    // on this core, as the tool prints it too, and what is named of it; empty: nothing.
    double total;
    const char* tool_total;
    QString said;
};

// The reference dairy farm: enteric 100 cows x 0.117 t CH4 x 25 = 292.5, housed slurry 50 x
// (0.050885964 x 25 + 0.000660754 x 298) = 73.4526896, pasture 50 x (0.002993292 x 25 +
// 0.00400582 x 298) = 63.428333: 429.3810226 t CO2e; without its enteric methane 136.8810226.
inline const ComponentLevelCase kComponentLevelCases[] = {
    {"the enteric fermentation labelled first level",
     "UPDATE [Components] SET [Type] = 1 WHERE [Component ID] = 12", true, 429.3810226,
     "429.3810226", QString()},
    {"the dairy cows labelled second level",
     "UPDATE [Components] SET [Type] = 2 WHERE [Component ID] = 1", true, 429.3810226,
     "429.3810226", QString()},
    {"the enteric fermentation unlabelled",
     "UPDATE [Components] SET [Type] = NULL WHERE [Component ID] = 12", true, 429.3810226,
     "429.3810226", QString()},
    {"the enteric fermentation listed under no component",
     "DELETE FROM [Component Structure] WHERE [Child ID] = 12", false, 136.8810226, "136.8810226",
     QStringLiteral("the ticked code \"S12\" is a sub-component code, but the core database's "
                    "structure lists component 12 under no component; it is not used")},
};

// A copy of the shipped core database at `path` with the case's change made; false when it could
// not be copied.
inline bool copy_core_with(const QString& path, const ComponentLevelCase& c) {
    QFile::remove(path);
    if (!QFile::copy(build_paths::program_dir() + QStringLiteral("/dbases/kestran1.mdb"), path))
        return false;
    Database::open(path).execute(QString::fromLatin1(c.core_change));
    return true;
}

}  // namespace kestran::test
