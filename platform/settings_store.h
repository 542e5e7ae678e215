#pragma once

#include <QString>

namespace kestran {

// The per-user store of text settings, addressed by application name, section and key. Kept in
// an INI file of the organisation "KESTRAN" in the user's configuration folder.
// Its two operations are virtual so that tests can record the order of writes.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // The stored text, or `default_value` when the key is absent.
    virtual QString GetSetting(const QString& app, const QString& section, const QString& key,
                               const QString& default_value = QString()) const;
    virtual void SaveSetting(const QString& app, const QString& section, const QString& key,
                             const QString& value);
};

// The file in which the store keeps the settings of `app`, to name it to the user.
QString settings_file(const QString& app);

}  // namespace kestran
