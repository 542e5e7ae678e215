#include "gwp_settings.h"

#include <QStringList>

#include "number_text.h"
#include "settings_keys.h"
#include "settings_store.h"

namespace kestran {
namespace {

QString stored_text(const SettingsStore& store, const settings::Key& key) {
    return store.GetSetting(settings::kMainApp, settings::kSettings, key.name, key.default_value);
}

}  // namespace

std::optional<int> stored_gwp(const SettingsStore& store, const settings::Key& key,
                              QChar separator) {
    const std::optional<double> value = parse_number(stored_text(store, key), separator);
    if (!value) return std::nullopt;
    const double rounded = round_half_even(*value, 0);
    if (!usable_gwp(rounded)) return std::nullopt;
    return static_cast<int>(rounded);
}

QString unusable_gwps_text(const SettingsStore& store, QChar separator) {
    using namespace settings;
    QStringList unused;
    for (const auto& [key, gas] : {std::pair{&kGwpCh4, QStringLiteral("methane (CH4)")},
                                   std::pair{&kGwpN2o, QStringLiteral("nitrous oxide (N2O)")}}) {
        if (stored_gwp(store, *key, separator)) continue;
        unused << QStringLiteral("%1=%2: %3 is used for %4.")
                      .arg(key->name, stored_text(store, *key).left(40), key->default_value, gas);
    }
    if (unused.isEmpty()) return {};
    return QStringLiteral("The settings file \"%1\" holds a global warming potential that is no "
                          "whole number from 1 to %2, which no gas has, so the default is used in "
                          "its place:\n%3\n\nToolbox > Settings, on the tab \"Default values\", "
                          "stores another.")
        .arg(settings_file(kMainApp), QString::number(kMaxGwp), unused.join(QLatin1Char('\n')));
}

}  // namespace kestran
