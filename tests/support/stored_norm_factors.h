#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "settings_keys.h"
#include "settings_store.h"

namespace kestran::test {

// The settings hold `count` default normalisation factors, "Factor i" worth i tCO2e, in one
// write; the failure to write them, in words.
[[nodiscard]] inline std::optional<QString> store_norm_factors(SettingsStore& store, int count) {
    std::vector<SettingWrite> writes{
        {settings::kSettings, settings::kNumberNormFactors.name, QString::number(count)}};
    for (int i = 1; i <= count; ++i) {
        writes.push_back({settings::kNormFactors, settings::text_norm_factor_key(i),
                          QStringLiteral("Factor %1").arg(i)});
        writes.push_back(
            {settings::kNormFactors, settings::value_norm_factor_key(i), QString::number(i)});
    }
    return store.SaveSettings(settings::kMainApp, writes);
}

}  // namespace kestran::test
