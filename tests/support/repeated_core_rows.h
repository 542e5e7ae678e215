// A row of a core table stored a second time, as a hand edit or a merged update leaves it, for
// the tests of what every run makes of such a core.
#pragma once

#include <QString>
#include <string>

#include "database.h"

namespace kestran::test {

// One row of a core table to store again, and how to store it otherwise.
struct RepeatedCoreRow {
    const char* table;
    const char* row;        // the condition selecting the row repeated
    const char* otherwise;  // the SET clause of the differing copy: a field the runs read
    const char* key;        // how the runs name the key in their refusal
};

// Rows of the shipped core that the reference dairy farm (test::save_dairy_farm) reads by key. It
// ticks the dairy cows (component 1) with their enteric fermentation (12), housed slurry (13) and
// pasture (7), and the class "No additive" (1). Stored again as it was, a row is the same row:
// counted once, the farm gives its 429.3810226 (292.5 + 73.4526896 + 63.428333). Counted twice,
// the dairy cows would give 2 x 429.3810226 = 858.7620452, the enteric fermentation listed twice
// under them 429.3810226 + 292.5 = 721.8810226, and "No additive" twice the key "-1-1-", which no
// Emissions row holds. Stored otherwise, no run can tell which row the core means: the enteric
// fermentation's lowest methane the step-5 list reads (0.0819 t a head, 3-NOP) would be 0.05.
inline constexpr RepeatedCoreRow kDairyFarmRepeatedRows[] = {
    {"Components", "[Component ID] = 1", "[Component Name] = 'Dairy herd'", "Component ID 1"},
    {"Component Structure", "[Parent ID] = 1 AND [Child ID] = 12", "[Autocheck] = 0",
     "Parent ID 1, Child ID 12"},
    {"Modifier Classes", "[Class ID] = 1", "[Mod ID] = 4", "Class ID 1"},
    {"Calculations", "[Calc ID] = 1", "[Equation] = '~1~*CH4*2'", "Calc ID 1"},
    {"Emissions", "[Component ID] = 12 AND [Modifiers] = '-1-'", "[CH4] = 0.2",
     "Component ID 12, Modifiers \"-1-\""},
    {"Emissions_processed_minmax", "[Comp ID] = 12", "[CH4 min] = 0.05",
     "Comp ID 12, Fixed Mods \"\""},
};

// Stores again, in the core database at `core`, the row `c` selects; changed as `c` says when
// `differing`.
inline void repeat_core_row(const QString& core, const RepeatedCoreRow& c, bool differing) {
    Database db = Database::open(core);
    db.execute(QStringLiteral("CREATE TEMP TABLE copied AS SELECT * FROM [%1] WHERE %2")
                   .arg(QLatin1String(c.table), QLatin1String(c.row)));
    if (differing)
        db.execute(QStringLiteral("UPDATE copied SET %1").arg(QLatin1String(c.otherwise)));
    db.execute(QStringLiteral("INSERT INTO [%1] SELECT * FROM copied").arg(QLatin1String(c.table)));
    db.execute(QStringLiteral("DROP TABLE copied"));
}

// The case's name in a test's trace.
inline std::string repeated_row_case(const RepeatedCoreRow& c, bool differing) {
    return std::string(c.table) + (differing ? ", differing" : ", identical");
}

// The words every run refuses such a core in, up to the key.
inline QString differing_rows_named(const RepeatedCoreRow& c) {
    return QStringLiteral("The core database holds two different rows of the table \"%1\" for %2.")
        .arg(QLatin1String(c.table), QLatin1String(c.key));
}

}  // namespace kestran::test
