#pragma once

#include <QString>
#include <vector>

#include "settings_store.h"

namespace kestran::test {

// The real store that also records every write in order, as "Section/Key=value".
class RecordingSettingsStore : public SettingsStore {
  public:
    std::optional<QString> SaveSettings(const QString& app,
                                        const std::vector<SettingWrite>& values) override {
        for (const SettingWrite& value : values) record(value.section, value.key, value.value);
        return SettingsStore::SaveSettings(app, values);
    }
    std::vector<QString> writes;

  private:
    void record(const QString& section, const QString& key, const QString& value) {
        writes.push_back(section + QLatin1Char('/') + key + QLatin1Char('=') + value);
    }
};

}  // namespace kestran::test
