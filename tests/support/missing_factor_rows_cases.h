#pragma once

// The worked policy project's core (tests/fixtures/policy_calc_fixture.sql) edited so that a
// calculation finds no factor row, for the policy window's calculation and the headless run
// tool alike: each names the calculation with its key and circumstances in the same words.

#include <QString>

namespace kestran::test {

// The fertiliser factor keyed on the nitrification inhibitor (class 10) and the N rate (class
// 33): a scenario that ticks no N rate forms the key -10-, which has no Emissions row.
inline const char* const kFertiliserKeyedOnNRate =
    "INSERT INTO [Modifiers] VALUES (13, 'Rate of N applied', 2, 2);"
    "INSERT INTO [Modifier Classes] VALUES (33, 'At the recommended rate', 13, 2, '0', '0');"
    "INSERT INTO [Class-Comp-Tab] VALUES (33, 24, 'Emissions');"
    "UPDATE [Emissions] SET [Modifiers] = '-10-33-' WHERE [Component ID] = 24;";
// Both scenarios of the worked project tick the N rate.
inline const char* const kNRateTicked =
    "INSERT INTO [XSave Items Baseline] VALUES ('N33');"
    "INSERT INTO [XSave Items Future] VALUES ('N33');";
// A soil carbon calculation of the fertiliser, keyed on the inhibitor, without its row...
inline const char* const kSoilCarbon =
    "INSERT INTO [Calculations] VALUES (25, 24, 0, 2, 0, '~9~*Cseq', 'Soil carbon', 0, 7);"
    "INSERT INTO [Class-Comp-Tab] VALUES (10, 24, 'Sequestration');";
// ...and its row: 0.002 t CO2e a kg N.
inline const char* const kSoilCarbonRow =
    "INSERT INTO [Sequestration] VALUES (24, 1, '-10-', 0.002, NULL, NULL, NULL, 1, '10', '', "
    "'3', '');";
// The ammonia score's row deleted.
inline const char* const kNoAmmoniaScoreRow =
    "DELETE FROM [Other impacts] WHERE [Component ID] = 24;";

// How the calculations are named.
inline const char* const kNoNitrousOxideRow =
    "Mineral fertiliser N: direct N2O, calculation 23: no Emissions row for the modifier key "
    "\"-10-\", left out in 2 of 2 circumstances (1 with a quantity given for it)";
inline const char* const kAmmoniaScoreCountedAs0 =
    "Mineral fertiliser N: direct N2O, calculation 24: no Other impacts row for the modifier key "
    "\"-10-\" and impact category 2, counted as 0 in 2 of 2 circumstances (0 with a quantity "
    "given for it)";
inline const char* const kSoilCarbonCountedAs0 =
    "Mineral fertiliser N: direct N2O, calculation 25: no Sequestration row for the modifier key "
    "\"-10-\", counted as 0 in 2 of 2 circumstances (1 with a quantity given for it)";

}  // namespace kestran::test
