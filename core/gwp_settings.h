#pragma once

#include <QString>
#include <optional>

namespace kestran {

class SettingsStore;
namespace settings {
struct Key;
}

// The warming potentials the settings keep, and the settings dialog stores: whole numbers from 1
// to `kMaxGwp`. A gas weighed at 0 or less would lower a farm's emissions as it emits more of it.
constexpr int kMaxGwp = 32767;
constexpr bool usable_gwp(double value) { return value >= 1 && value <= kMaxGwp; }

// The warming potential the setting `key` holds, read as every number a file stores as text is
// (`parse_one_reading`, whatever the machine's decimal mark) and rounded to a whole number as
// the dialog rounds one typed there (a half to the even one); nothing for one the dialog never
// stores: no one number, or not a usable one.
std::optional<int> stored_gwp(const SettingsStore& store, const settings::Key& key);

// Names each warming potential of the settings that is not used as it stands, for the start-up
// to tell once: one not used at all, with the default used in its place, and one with a
// fraction, with the whole number used; empty when both are used as stored.
QString gwps_not_as_stored_text(const SettingsStore& store);

}  // namespace kestran
