#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace kestran {

// One value of a write of several.
struct SettingWrite {
    QString section;
    QString key;
    QString value;
};

// The per-user store of text settings, addressed by application name, section and key. Kept in
// an INI file of the organisation "KESTRAN" in the user's configuration folder.
// Its operations are virtual so that tests can record the order of writes.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // The stored text, or `default_value` when the key is absent.
    virtual QString GetSetting(const QString& app, const QString& section, const QString& key,
                               const QString& default_value = QString()) const;
    // Writes one value; one the file does not take is not kept either.
    virtual void SaveSetting(const QString& app, const QString& section, const QString& key,
                             const QString& value);
    // Writes the values in their order, all at once: either the file takes every one, or it
    // keeps what it held and so does the store's copy in memory, so that no later read gives a
    // value the next start would not find. The failure, in words naming the file and the reason.
    virtual std::optional<QString> SaveSettings(const QString& app,
                                                const std::vector<SettingWrite>& writes);
};

// The file in which the store keeps the settings of `app`, to name it to the user.
QString settings_file(const QString& app);

}  // namespace kestran
