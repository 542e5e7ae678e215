#pragma once

#include <QChar>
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

// The warming potential the setting `key` holds, rounded to a whole number as the dialog rounds
// it (a half to the even one, read with `separator` as decimal mark); nothing for one the dialog
// never stores: no number, or not a usable one.
std::optional<int> stored_gwp(const SettingsStore& store, const settings::Key& key,
                              QChar separator);

// Names each warming potential of the settings that is not used, with the default the start-up
// uses in its place, for the start-up to tell once; empty when both are used as stored.
QString unusable_gwps_text(const SettingsStore& store, QChar separator);

}  // namespace kestran
