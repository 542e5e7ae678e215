// Cores copied over the open one in place, as a file manager or `cp` lays a file over another:
// the same inode with other bytes. Two copies of one core, each with one change made with sqlite3,
// carry the same change count in their header, which is all the engine checks before trusting
// the pages it holds of the file; each case here is such a copy, laid over the core the program
// read before it.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include "core_changes.h"
#include "file_laid_over.h"
#include "repeated_core_rows.h"

namespace kestran::test {

// The dairy cows' enteric fermentation without a feed additive (component 12, key "-1-"), 0.117 t
// CH4 a head on the shipped core and on the policy fixture.
inline constexpr RepeatedCoreRow kEntericRow{"Emissions",
                                             "[Component ID] = 12 AND [Modifiers] = '-1-'",
                                             "[CH4] = 0.2", "Component ID 12, Modifiers \"-1-\""};

inline void enteric_factor_set(const QString& core, const char* ch4) {
    changed_by_another_program(core, QStringLiteral("UPDATE [Emissions] SET [CH4] = %1 WHERE %2")
                                         .arg(QLatin1String(ch4), QLatin1String(kEntericRow.row)));
}

// The core the program reads before the copy lands: the enteric factor set to 0.2 with sqlite3.
inline void enteric_factor_at_0_2(const QString& core) { enteric_factor_set(core, "0.2"); }

struct CoreCopiedInPlace {
    const char* name;
    // The one change made with sqlite3 to the copy of the core as shipped.
    void (*change)(const QString& copy);
    bool refused;  // whether every run refuses it, naming kEntericRow's table and key
    // The times the copy leaves the core: put back, the copy of the core's very size differs from
    // it in the change time alone.
    LaidTimes laid = LaidTimes::Written;
};

inline constexpr CoreCopiedInPlace kCoresCopiedInPlace[] = {
    {"a copy whose enteric factor is 0.15",
     [](const QString& copy) { enteric_factor_set(copy, "0.15"); }, false},
    {"a copy holding the enteric row twice alike",
     [](const QString& copy) { repeat_core_row(copy, kEntericRow, false); }, false},
    {"a copy holding the enteric row twice, the second at 0.2",
     [](const QString& copy) { repeat_core_row(copy, kEntericRow, true); }, true},
    {"a copy whose enteric factor is 0.15, of the core's size, its modification time put back",
     [](const QString& copy) { enteric_factor_set(copy, "0.15"); }, false, LaidTimes::PutBack},
};

// Makes a copy of `shipped` (the core as shipped, which `core` was copied from before its own one
// change) beside `core` with the case's change, and lays it over `core` in place.
inline void copy_over_in_place(const QString& shipped, const QString& core,
                               const CoreCopiedInPlace& c) {
    const QString copy = core + QStringLiteral(".copy");
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(shipped, copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    c.change(copy);
    ASSERT_EQ(change_count(copy), change_count(core)) << "both copies made alike";
    lay_over_in_place(copy, core, c.laid);
    QFile::remove(copy);
}

}  // namespace kestran::test
