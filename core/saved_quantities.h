#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "database.h"

namespace kestran {

// One quantity of an assessment file: the data item and the amount given for it.
struct SavedQuantity {
    long long data_id;
    double value;
};

// The largest quantity taken from a file. No farm keeps, farms or spreads a million million of
// anything in a year (head, hectares, kilograms or litres), and below it the products and
// powers the calculations form stay far inside the range of a double, so no sum or grid cell
// overflows.
inline constexpr double kLargestQuantity = 1e12;

// Why a quantity is not taken from a file, after the words naming it ("is 150; a percentage lies
// between 0 and 100"), and the same in a few words; nothing when it is taken. `percentage` when
// the core database measures its data item in "%" (`is_percentage_item`). Saving refuses what
// reading would refuse, so that no file the program writes is refused when opened again.
struct QuantityRefusal {
    QString problem;
    const char* mark;
};
std::optional<QuantityRefusal> quantity_refusal(double value, bool percentage);
// Whether the core database's units of a data item make it a percentage.
bool is_percentage_item(const QString& units);

// One row of an assessment file's data table as checked for a run: the data item it names (when
// its ID is usable) and the quantity, or, for a row the run refuses, why: `problem` the whole
// sentence, `mark` the same in a few words. `share_over_100` when the row is refused only for a
// percentage above 100, which the wizard's quantities step names and has corrected.
struct CheckedQuantity {
    std::optional<long long> data_id;
    double value = 0;
    QString problem;
    QString mark;
    bool share_over_100 = false;
};

// Every row of an assessment file's data table ("XSave Data" with the scenario's suffix), each
// checked as `read_saved_quantities` checks it, without refusing a row. A table that cannot be
// read as one throws the DatabaseError `read_saved_quantities` throws.
std::vector<CheckedQuantity> check_saved_quantities(Database& file, Database& core,
                                                    const QString& suffix = QString());

// Who takes a file's quantities: a run calculates from them; the wizard opened to edit the file
// shows them for the user to correct, and does not leave its quantities step while a percentage
// is above 100, so such a share (from an earlier version, or a file edited by hand) is taken
// there as it stands rather than keeping the whole file from being mended.
enum class QuantityReading { ForRun, ForEditing };

// The quantities of an assessment file's data table ("XSave Data" with the scenario's suffix),
// checked before anything is taken from them. The table must be a real table with its two
// fields; each Data ID a whole number given once; each quantity a number from 0 to
// `kLargestQuantity`, and from 0 to 100 for the data items the core database measures in "%"
// (for editing, a percentage may be above 100). Anything else is a damaged file: one
// DatabaseError naming the file and the data item.
std::vector<SavedQuantity> read_saved_quantities(
    Database& file, Database& core, const QString& suffix = QString(),
    QuantityReading reading = QuantityReading::ForRun);

}  // namespace kestran
