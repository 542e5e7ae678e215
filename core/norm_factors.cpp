#include "norm_factors.h"

#include "grid.h"
#include "number_text.h"
#include "settings_keys.h"
#include "settings_store.h"

namespace kestran {

using namespace settings;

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
    bool ok = false;
    const int count = settings
                          .GetSetting(kMainApp, kSettings, kNumberNormFactors.name,
                                      kNumberNormFactors.default_value)
                          .trimmed()
                          .toInt(&ok);
    if (!ok) return;
    for (int i = 1; i <= count; ++i) {
        const QString title =
            settings.GetSetting(kMainApp, kNormFactors, text_norm_factor_key(i), QString());
        const QString value_text = settings.GetSetting(kMainApp, kNormFactors,
                                                       value_norm_factor_key(i),
                                                       QStringLiteral("0"));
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
