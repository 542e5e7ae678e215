#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace kestran {

class DialogService;

// One value of a write of several.
struct SettingWrite {
    QString section;
    QString key;
    QString value;
};

// The per-user store of text settings, addressed by application name, section and key. Kept in
// an INI file of the organisation "KESTRAN" in the user's configuration folder.
// Its reading and its one way of writing are virtual, so that tests can record the order of
// writes.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // The stored text, or `default_value` when the key is absent.
    virtual QString GetSetting(const QString& app, const QString& section, const QString& key,
                               const QString& default_value = QString()) const;
    // Whether the file holds the key at all.
    bool HasSetting(const QString& app, const QString& section, const QString& key) const;
    // Writes one value, as SaveSettings does.
    std::optional<QString> SaveSetting(const QString& app, const QString& section,
                                       const QString& key, const QString& value);
    // Writes the values in their order, all at once: either the file takes every one, or it
    // keeps what it held and so does the store's copy in memory, so that no later read gives a
    // value the next start would not find. The failure, in words naming the file and the reason.
    [[nodiscard]] virtual std::optional<QString> SaveSettings(
        const QString& app, const std::vector<SettingWrite>& writes);

    // Writes as SaveSettings does and tells a failure once, through the dialogs given to
    // `tell_failures_through`, so that no caller tells it again; the failure is returned too,
    // for the caller to keep showing what the file still holds. Every write the program makes
    // while the user works goes this way, so none fails unseen.
    std::optional<QString> SaveAndTell(const QString& app, const std::vector<SettingWrite>& writes);
    std::optional<QString> SaveAndTell(const QString& app, const QString& section,
                                       const QString& key, const QString& value);
    // Where SaveAndTell tells failures; none (the default) leaves them to the returned text
    // alone, as in a program without windows.
    void tell_failures_through(DialogService* dialogs) { dialogs_ = dialogs; }

  private:
    DialogService* dialogs_ = nullptr;
};

// What the user is told of a choice the settings file did not take.
QString settings_not_saved_text(const QString& failure);

// The file in which the store keeps the settings of `app`, to name it to the user.
QString settings_file(const QString& app);

}  // namespace kestran
