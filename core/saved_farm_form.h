#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "database.h"
#include "saved_quantities.h"

namespace kestran {

// The item codes an assessment file ticks ("XSave Items" with the scenario's suffix), in stored
// order; none when the file has no such table.
std::vector<QString> saved_item_codes(Database& file, const QString& suffix = QString());

// The data items of mineral fertiliser N other than urea and of urea N, and the components that
// take urea N's direct and indirect N2O beside those of the other mineral N.
inline constexpr long long kMineralNItem = 9;
inline constexpr long long kUreaNItem = 36;
struct UreaComponentBeside {
    long long mineral_n;
    long long urea_n;
};
inline constexpr UreaComponentBeside kUreaComponentsBeside[] = {{24, 47}, {25, 48}};

// Before urea N was a quantity of its own, a farm that used urea treated with a urease inhibitor
// gave all its fertiliser N as mineral fertiliser N, and the inhibitor's factors took that N as
// urea. Today the inhibitor acts on urea N alone, so such a file, read as it stands, would total
// as untreated mineral N while still ticking the inhibitor. Such a file ticks the treated-urea
// class, gives mineral N and has no row for urea N: its mineral N is moved to urea N (mineral
// N left at 0) and the urea components are ticked, so that the farm totals what it did. A file
// of today's form is left as it is. Returns the kg N moved, or nothing when nothing was moved.
std::optional<double> update_older_urea_form(std::vector<QString>& codes,
                                             std::vector<SavedQuantity>& quantities);
// The same for the rows of a file's data table as checked for a run, as the main window's
// summary lists them; a row the run refuses is no quantity to move.
std::optional<double> update_older_urea_form(std::vector<QString>& codes,
                                             std::vector<CheckedQuantity>& quantities);

// A file's saved selection and quantities in today's form, as every reader of a farm takes them:
// the wizard, the headless run and the policy project's scenarios. `urea_moved` is what
// `update_older_urea_form` moved.
struct SavedFarmForm {
    std::vector<QString> codes;
    std::vector<SavedQuantity> quantities;
    std::optional<double> urea_moved;
};
// Failures to read the quantities throw the DatabaseError `read_saved_quantities` throws.
SavedFarmForm read_saved_farm_form(Database& file, Database& core,
                                   const QString& suffix = QString(),
                                   QuantityReading reading = QuantityReading::ForRun);

// The one sentence telling the user what `update_older_urea_form` moved.
QString older_urea_form_note(double moved_kg_n, QChar decimal_separator);

}  // namespace kestran
