#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <optional>

#include "dialog_service.h"
#include "settings_store.h"
#include "small_disk.h"

namespace kestran::test {

// A settings folder that stops taking writes, in each of the ways that stop the administrator
// too: the settings file's path taken by a folder, the folder that would hold the file taken by
// a file, a full disk. While it lives the store keeps its files (INI, per user) there; the
// store is seeded first, and `block` then stops the writes.
class UnwritableSettings {
  public:
    enum Way { FileIsAFolder, FolderIsAFile, DiskFull };
    struct Case {
        const char* what;
        Way way;
        const char* reason;  // the system's words for it
    };
    static constexpr Case kCases[] = {
        {"the file's path is a folder", FileIsAFolder, "Filename refers to a directory"},
        {"its folder is a file", FolderIsAFile, "Not a directory"},
        {"the disk is full", DiskFull, "No space left on device"},
    };

    explicit UnwritableSettings(Way way) : way_(way) {
        if (way == DiskFull) disk_.emplace(256 << 10);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root());
    }
    ~UnwritableSettings() {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           qEnvironmentVariable("XDG_CONFIG_HOME"));
    }
    UnwritableSettings(const UnwritableSettings&) = delete;
    UnwritableSettings& operator=(const UnwritableSettings&) = delete;

    // Whether the folder could be made (a disk takes the administrator's rights), and why not.
    bool ready() const { return !disk_ || disk_->mounted(); }
    QString why_not() const { return disk_ ? disk_->why_not() : QString(); }

    // Stops the writes to the settings file `file`.
    void block(const QString& file) {
        switch (way_) {
            case FileIsAFolder:
                QFile::remove(file);
                QDir().mkpath(file);
                return;
            case FolderIsAFile: {
                const QString folder = QFileInfo(file).absolutePath();
                QDir(folder).removeRecursively();
                QFile taken(folder);
                taken.open(QIODevice::WriteOnly);
                return;
            }
            case DiskFull:
                disk_->fill();
                return;
        }
    }

  private:
    QString root() const { return disk_ ? disk_->path() : folder_.path(); }

    Way way_;
    QTemporaryDir folder_;
    std::optional<SmallDisk> disk_;
};

// For a caller of the store: the main program's settings seeded with `seed`, then a full disk
// under the settings file, which still holds the seed, and the one message the store then tells
// through `dialogs`.
class BlockedMainSettings {
  public:
    BlockedMainSettings(SettingsStore& store, ScriptedDialogService& dialogs,
                        const std::vector<SettingWrite>& seed)
        : dialogs_(dialogs) {
        ok_ = folder_.ready() && !store.SaveSettings(kMain, seed);
        folder_.block(settings_file(kMain));
        store.tell_failures_through(&dialogs);
    }
    bool ready() const { return ok_; }
    // The store's words for any write of the main program's settings from now on.
    static QString told() {
        return settings_not_saved_text(
            QStringLiteral("The settings file \"%1\" cannot be written: No space left on "
                           "device.")
                .arg(QDir::toNativeSeparators(settings_file(kMain))));
    }
    // The prompts of every message shown, to compare with {told()}.
    std::vector<QString> prompts() const {
        std::vector<QString> out;
        for (const auto& asked : dialogs_.asked()) out.push_back(asked.prompt);
        return out;
    }

  private:
    static inline const QString kMain = QStringLiteral("KESTRAN_DB1");
    UnwritableSettings folder_{UnwritableSettings::DiskFull};
    ScriptedDialogService& dialogs_;
    bool ok_ = false;
};

}  // namespace kestran::test
