/*
 * Reads the methane and nitrous oxide warming potentials from the main settings as text. It parses
 * and rounds them as the settings dialog would, and keeps only values in the usable range. It also
 * builds the one start-up notice that names each value not used exactly as stored.
 */
#include "gwp_settings.h"

#include <QStringList>

#include "number_text.h"
#include "settings_keys.h"
#include "settings_store.h"

namespace kestran {
namespace {

QString stored_text(const SettingsStore& store, const settings::Key& key) {
    // The store is given the key's default, so a missing setting reads as that default's text.
    return store.GetSetting(settings::kMainApp, settings::kSettings, key.name, key.default_value);
}

}  // namespace

std::optional<int> stored_gwp(const SettingsStore& store, const settings::Key& key) {
    const std::optional<double> value = parse_one_reading(stored_text(store, key));
    if (!value) return std::nullopt;
    // Rounding comes before the range check, half to even. 1.5 gives 2 and is kept, while 0.5
    // gives 0 and is rejected.
    const double rounded = round_half_even(*value, 0);
    if (!usable_gwp(rounded)) return std::nullopt;
    return static_cast<int>(rounded);
}

QString gwps_not_as_stored_text(const SettingsStore& store) {
    using namespace settings;
    QStringList defaulted;
    QStringList rounded;
    for (const auto& [key, gas] : {std::pair{&kGwpCh4, QStringLiteral("methane (CH4)")},
                                   std::pair{&kGwpN2o, QStringLiteral("nitrous oxide (N2O)")}}) {
        const QString text = stored_text(store, *key);
        const std::optional<int> used = stored_gwp(store, *key);
        // A value used exactly as stored (for example "25") is not mentioned. "25.5" becomes 26
        // and goes under rounded. Text with no one number, or out of range, goes under defaulted
        // with the key's default shown as used.
        if (used && parse_one_reading(text) == static_cast<double>(*used)) continue;
        const QString readings = two_readings_text(text);
        const QString line =
            QStringLiteral("%1=%2%3: %4 is used for %5.")
                .arg(key->name, text.left(40),
                     readings.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(readings),
                     used ? QString::number(*used) : key->default_value, gas);
        (used ? rounded : defaulted) << line;
    }
    QStringList parts;
    if (!defaulted.isEmpty())
        parts << QStringLiteral(
                     "The settings file \"%1\" holds a global warming potential that is "
                     "no whole number from 1 to %2, which no gas has, so the default is "
                     "used in its place:\n%3")
                     .arg(settings_file(kMainApp), QString::number(kMaxGwp),
                          defaulted.join(QLatin1Char('\n')));
    if (!rounded.isEmpty())
        parts << QStringLiteral(
                     "The settings file \"%1\" holds a global warming potential with a "
                     "fraction, which no gas has, so it is rounded to a whole number as "
                     "the settings dialog rounds one typed there:\n%2")
                     .arg(settings_file(kMainApp), rounded.join(QLatin1Char('\n')));
    // The hint about the settings dialog is added only when there is something to report.
    if (parts.isEmpty()) return {};
    parts << QStringLiteral("Toolbox > Settings, on the tab \"Default values\", stores another.");
    return parts.join(QStringLiteral("\n\n"));
}

}  // namespace kestran
