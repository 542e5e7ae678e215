#pragma once

#include <QString>
#include <vector>

#include "settings_store.h"

namespace kestran::test {

// The real store that also records every write in order, as "Section/Key=value".
class RecordingSettingsStore : public SettingsStore {
  public:
    void SaveSetting(const QString& app, const QString& section, const QString& key,
                     const QString& value) override {
        writes.push_back(section + QLatin1Char('/') + key + QLatin1Char('=') + value);
        SettingsStore::SaveSetting(app, section, key, value);
    }
    std::vector<QString> writes;
};

}  // namespace kestran::test
