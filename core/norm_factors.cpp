#include "norm_factors.h"

#include <algorithm>

#include "grid.h"
#include "number_text.h"
#include "settings_keys.h"
#include "settings_store.h"

namespace kestran {

using namespace settings;

NormFactorCount stored_norm_factor_count(const SettingsStore& store) {
    NormFactorCount count;
    const std::optional<double> value = parse_one_reading(store.GetSetting(
        kMainApp, kSettings, kNumberNormFactors.name, kNumberNormFactors.default_value));
    if (!value) return count;
    count.reading = round_half_even(*value, 0);
    count.used = static_cast<int>(std::clamp(*count.reading, 0.0, double(kMaxNormFactors)));
    count.read_as_stored = *value == static_cast<double>(count.used);
    return count;
}

QString norm_factor_count_not_as_stored_text(const SettingsStore& store) {
    const NormFactorCount count = stored_norm_factor_count(store);
    // A count that seeds is replaced by the standard factors as the program starts.
    if (count.seeds() || count.read_as_stored) return {};
    const QString text = store.GetSetting(kMainApp, kSettings, kNumberNormFactors.name,
                                          kNumberNormFactors.default_value);
    return QStringLiteral(
               "The settings file \"%1\" holds %2=%3 as the number of default normalisation "
               "factors, which is no whole number from 0 to %4, the most the program reads, so "
               "%5.\n\nToolbox > Settings, on the tab \"Default values\", stores the factors "
               "again.")
        .arg(settings_file(kMainApp), kNumberNormFactors.name, text.trimmed().left(40),
             QString::number(kMaxNormFactors),
             count.used == 0   ? QStringLiteral("none is read")
             : count.used == 1 ? QStringLiteral("the first is read")
                               : QStringLiteral("the first %1 are read").arg(count.used));
}

void load_norm_factors_from_settings(Grid& grid, const SettingsStore& settings,
                                     const QString& decimal_separator) {
    const QChar separator =
        decimal_separator.isEmpty() ? QLatin1Char('.') : decimal_separator.at(0);
    grid.Clear();
    grid.setCols(3);
    grid.setRows(1);
    grid.setTextMatrix(0, 0, QStringLiteral("Select"));
    grid.setTextMatrix(0, 1, QStringLiteral("Title"));
    grid.setTextMatrix(0, 2, QStringLiteral("Value (tCO2e)"));
    grid.setRow(0);
    grid.setCol(2);
    const int count = stored_norm_factor_count(settings).used;
    for (int i = 1; i <= count; ++i) {
        const QString title =
            settings.GetSetting(kMainApp, kNormFactors, text_norm_factor_key(i), QString());
        const QString value_text = settings.GetSetting(
            kMainApp, kNormFactors, value_norm_factor_key(i), QStringLiteral("0"));
        // Stored as typed, with the decimal mark of the machine it was typed on and never a
        // group separator: read the same on every machine. A value no number can be read from
        // stays as stored, for the results and the save to name, never 0.
        const std::optional<double> value = parse_stored_number(value_text.trimmed());
        const int row = grid.Rows();
        grid.setRows(row + 1);
        grid.setTextMatrix(row, 1, title);
        grid.setTextMatrix(row, 2, value ? format_number(*value, separator) : value_text);
        grid.setRow(row);
    }
}

}  // namespace kestran
