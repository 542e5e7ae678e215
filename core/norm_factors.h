#pragma once

#include <QString>
#include <optional>

namespace kestran {

class Grid;
class SettingsStore;

// The most default normalisation factors the program reads from the settings. Each factor is
// two reads of the settings file, and a file of more than about 180 factors is parsed anew for
// every read, so that the policy window and the settings dialog take seconds to open where they
// took a fraction of one (see docs/ARCHITECTURE.md, "Default normalisation factors"). The
// settings dialog's "Add" stops at it, so that every factor the dialog stores is read.
constexpr int kMaxNormFactors = 100;

// The count of the default normalisation factors, `NumberNormFactors`, as every reader takes it.
struct NormFactorCount {
    // The stored text read as every number a file stores as text is (`parse_one_reading`) and
    // rounded to a whole number (a half to the even one); none for a text with no one reading
    // and for no count stored.
    std::optional<double> reading;
    // The factors read: the reading within 0 to `kMaxNormFactors`, a count beyond either end
    // taken as that end; 0 for no reading.
    int used = 0;
    // Whether the stored text reads as `used` itself ("100", "100.0"): not for a count beyond
    // the bound or with a fraction, which the start names.
    bool read_as_stored = false;

    // Whether the start seeds the two standard factors: the count reads 0, or as no number.
    bool seeds() const { return !reading || *reading == 0; }
};
NormFactorCount stored_norm_factor_count(const SettingsStore& store);

// Names a count the settings hold that is not read as it stands (below 0, above
// `kMaxNormFactors`, or with a fraction), with the factors read in its place, for the start-up
// to tell once after its seeding; empty for a count read as stored and for one that seeds.
QString norm_factor_count_not_as_stored_text(const SettingsStore& store);

// `load_norm_factors_from_settings`: the user's default normalisation factors replace the whole
// grid: the headers "Select", "Title", "Value (tCO2e)", then one unticked row per factor of the
// settings (`stored_norm_factor_count`), its value read with either decimal mark and shown with
// `decimal_separator`; a value that reads as no number is shown as stored. The current cell is
// left in column 2 of the last row.
void load_norm_factors_from_settings(Grid& grid, const SettingsStore& settings,
                                     const QString& decimal_separator);

}  // namespace kestran
