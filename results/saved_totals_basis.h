#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "co2e.h"
#include "grid.h"
#include "program_state.h"

namespace kestran {

// A farm file keeps its totals but not the warming potentials they were worked with. The
// "Emissions (prior to mitigation)" figure may stand beside a new total only when both were
// worked with the same potentials, so the program works them out from the file as it is on
// disk: any instance, or a copy over the file, may have written its totals since this session
// last did, so nothing a session remembers of the file decides.

// The potentials of the saved totals of the open file (`saved_total_emissions` as read from
// it), with `CompGridID` the component grid saved beside them: the potentials in force now when
// its components' gases, weighed with them as a run weighs them, add up to its saved emissions
// total; nothing when they do not (the total was worked with other potentials) or when the file
// keeps no component grid to tell.
std::optional<Gwp> saved_totals_gwp(const ProgramState& state, const Grid& CompGridID);
// Whether those rows tell that the saved totals were worked with other potentials than those in
// force now: they add up to the saved emissions total only with others.
bool saved_totals_on_other_potentials(const ProgramState& state, const Grid& CompGridID);

// Nor does the file say which calculations its totals were worked from, so they may stand beside
// a run's only when the component rows saved beside them (`saved`, `CompGridID` as the file holds
// it) hold a figure wherever the run's (`run`) do: per component its CO2, CH4, N2O, tCO2e and
// sequestration. The answer names what the saved totals lack, one line a component: its name
// alone when the saved rows give it no figure at all, else its name and the figures they lack
// ("Dairy cows: slurry (CH4)"); empty when they lack nothing. Nothing when the saved rows hold a
// figure the run's lack (the run left out what they hold), a cell is no number, or the file
// saved no component rows. Both grids hold figures with the decimal mark in use.
std::optional<QStringList> saved_totals_lack(const Grid& saved, const Grid& run,
                                             const ProgramState& state);

// Nor does it say which warming potentials, core data or farm its results and mitigation options
// were worked from; the component rows saved with them (`saved`) beside those of the farm it
// holds calculated now (`now`), both CompGridID, tell. Per component under each parent, its CO2,
// CH4, N2O and sequestration and its tCO2e, equal to the rounding of the saved figures: the same
// basis. Only the tCO2e differing: other warming potentials. Anything else, a cell that is no
// number among it: other core data or another farm (one saved after changes without calculating).
enum class SavedResultsBasis { Same, OtherPotentials, Other, OtherCoreData };
SavedResultsBasis saved_results_basis(const Grid& saved, const Grid& now, QChar decimal_separator);

// The component rows tell nothing of the options' own factors, costs and classes; the file
// records the core data its results were worked from (`saved`, `core_data_identity`; empty for a
// file that records none, judged by the rows alone). A farm that calculates the same on other
// core data: `OtherCoreData`; other potentials on other core data: `Other`.
SavedResultsBasis judged_with_core_data(SavedResultsBasis rows_basis, const QString& saved,
                                        const QString& now);

// What the report pages say above results read from the file on another basis than today's.
QString earlier_basis_text(SavedResultsBasis basis, const Gwp& now);

}  // namespace kestran
