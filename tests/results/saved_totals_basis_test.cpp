// Whether totals read from a farm file were worked from the calculations of a run, judged from the
// component rows saved beside them.

#include "saved_totals_basis.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "grid_titles.h"
#include "shipped_run.h"

namespace kestran {
namespace {

// A component grid of rows "ID CO2 CH4 N2O tCO2e sequestration", the other cells empty.
Grid component_rows(const std::vector<QStringList>& rows) {
    // The header row comes from the component ID titles, so data rows start at row 1.
    Grid grid;
    set_up_with_headers(grid, CompIdCol::Count, titles::CompGridID);
    for (const QStringList& figures : rows) {
        const int r = grid.Rows();
        grid.setRows(r + 1);
        // Figures fill these columns in turn; a shorter list leaves the later columns empty, as
        // the pasture row saved with three figures does below.
        const int cols[] = {CompIdCol::CompId, CompIdCol::CO2,  CompIdCol::CH4,
                            CompIdCol::N2O,    CompIdCol::CO2e, CompIdCol::Sequestration};
        for (int i = 0; i < figures.size(); ++i) grid.setTextMatrix(r, cols[i], figures[i]);
    }
    return grid;
}

// The reference dairy farm's rows of 100 cows: enteric fermentation (12) 11.7 t CH4, housed
// slurry (13) and pasture (7) CH4 and N2O.
const QStringList kEnteric{"12", "0", "11.7", "0", "292.5", "0"};
// Without N2O, tCO2e drops by 0.0330377 x 298 = 9.8452346, from 73.4526896 to 63.607455, which is
// the CH4 alone at 2.5442982 x 25.
const QStringList kSlurry{"13", "0", "2.5442982", "0.0330377", "73.4526896", "0"};
const QStringList kSlurryWithoutNitrousOxide{"13", "0", "2.5442982", "0", "63.607455", "0"};
const QStringList kPasture{"7", "0", "0.1496646", "0.200291", "63.428333", "0"};

// An empty list means the saved rows cover the run; a list names the components or gases the saved
// rows lack; nullopt means the saved rows cannot be judged, because they hold something the run
// lacks, are empty, or hold a cell or ID that is not a number.
TEST(SavedTotalsBasis, WhatSavedTotalsLackOfARunIsJudgedFromTheirRows) {
    QTemporaryDir dir;
    const ProgramState state = test::shipped_run_state(dir);
    const struct {
        const char* what;
        std::vector<QStringList> saved;
        std::vector<QStringList> run;
        std::optional<QStringList> lacks;
    } cases[] = {
        {"the same components and figures",
         {kEnteric, kSlurry, kPasture},
         {kPasture, kSlurry, kEnteric},
         QStringList{}},
        {"other amounts of the same figures",
         {kEnteric, kPasture},
         {{"12", "0", "23.4", "0", "585", "0"}, kPasture},
         QStringList{}},
        {"a component without a row",
         {kSlurry, kPasture},
         {kEnteric, kSlurry, kPasture},
         QStringList{"Dairy cows: enteric fermentation"}},
        {"a gas of a component",
         {kEnteric, kSlurryWithoutNitrousOxide},
         {kEnteric, kSlurry},
         QStringList{"Dairy cows: housed slurry (N2O)"}},
        {"a saved row of figures that are all 0",
         {{"12", "0", "0", "0", "0", "0"}, kPasture},
         {kEnteric, kPasture},
         QStringList{"Dairy cows: enteric fermentation"}},
        {"saved rows holding a component the run lacks",
         {kEnteric, kSlurry, kPasture},
         {kSlurry, kPasture},
         std::nullopt},
        {"saved rows holding a gas the run lacks",
         {kEnteric, kSlurry},
         {kEnteric, kSlurryWithoutNitrousOxide},
         std::nullopt},
        {"no saved rows", {}, {kEnteric}, std::nullopt},
        {"a saved cell that is no number",
         {{"12", "0", "x", "0", "292.5", "0"}},
         {kEnteric},
         std::nullopt},
        {"a saved ID that is no number",
         {{"twelve", "0", "11.7", "0", "292.5", "0"}},
         {kEnteric},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only which components and gases carry figures matters: enteric CH4 of 11.7 against 23.4
        // still counts as covered, while a saved row whose figures are all 0 counts as missing.
        EXPECT_EQ(saved_totals_lack(component_rows(c.saved), component_rows(c.run), state),
                  c.lacks);
    }
}

// Figures saved with the other decimal mark read alike.
TEST(SavedTotalsBasis, SavedRowsWithTheOtherDecimalMarkReadAlike) {
    QTemporaryDir dir;
    ProgramState state = test::shipped_run_state(dir);
    state.decimal_separator = QStringLiteral(",");
    // The saved pasture row has CH4 0,1 but empty N2O, tCO2e and sequestration, while the run's
    // row carries all three, so those three are named as lacking.
    const Grid saved = component_rows({{"12", "0", "11,7", "0", "292,5", "0"}, {"7", "0", "0,1"}});
    const Grid run = component_rows(
        {{"12", "0", "11,7", "0", "292,5", "0"}, {"7", "0", "0,2", "0,3", "0,1", "0,5"}});
    EXPECT_EQ(
        saved_totals_lack(saved, run, state),
        QStringList{"Dairy cows: dung and urine at pasture (N2O, tCO2e, tCO2 sequestration)"});
}

}  // namespace
}  // namespace kestran
