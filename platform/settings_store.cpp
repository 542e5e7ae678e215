#include "settings_store.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryFile>
#include <algorithm>
#include <utility>

#include "dialog_service.h"
#include "settings_file_lines.h"
#include "whole_file_save.h"

namespace kestran {
namespace {

// How long the settings file's own lock is waited for, to put its user's lines back after a
// write; another program holding it longer leaves the file as QSettings wrote it.
constexpr int kSettingsLockWaitMs = 2000;

QString path_of(const QString& section, const QString& key) {
    return section + QLatin1Char('/') + key;
}

// QSettings reports only that a write failed, not why: the same kind of write (the file's own
// bytes into a temporary file beside it, thrown away afterwards) meets the system's reason.
QString why_not_written(const QString& file) {
    QSaveFile probe(file);
    if (!probe.open(QIODevice::WriteOnly)) return probe.errorString();
    QFile current(file);
    QByteArray bytes = current.open(QIODevice::ReadOnly) ? current.readAll() : QByteArray();
    bytes += '\n';
    const bool written = write_through(probe, bytes);
    const QString reason = probe.errorString();
    probe.cancelWriting();
    return written ? QStringLiteral("the file could not be replaced") : reason;
}

// The text of `key` in `section` as the file at `file` spells it, for a value QSettings reads
// as a list: an unquoted "," in a value written by hand ("gwp_ch4=27,5") splits it, and the
// list's own text is empty.
QString text_as_written(const QString& file, const QString& section, const QString& key) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return {};
    return settings_value_as_written(in.readAll(), {section, key}).value_or(QString());
}

// The stored text of `path`, as the user reads it in the file.
std::optional<QString> stored_text(const QSettings& store, const QString& section,
                                   const QString& key) {
    const QVariant value = store.value(path_of(section, key));
    if (!value.isValid()) return std::nullopt;
    if (value.typeId() == QMetaType::QStringList)
        return text_as_written(store.fileName(), section, key);
    return value.toString();
}

// Whether QSettings reads `text` as the settings `store` holds, each as the user reads it.
bool reads_as(const QByteArray& text, const QSettings& store) {
    QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("kestran-XXXXXX.ini")));
    if (!file.open() || file.write(text) != text.size() || !file.flush()) return false;
    const QSettings read(file.fileName(), QSettings::IniFormat);
    QStringList keys = read.allKeys();
    QStringList held = store.allKeys();
    keys.sort();
    held.sort();
    if (keys != held) return false;
    return std::all_of(keys.begin(), keys.end(), [&](const QString& path) {
        if (path.count(QLatin1Char('/')) != 1) return read.value(path) == store.value(path);
        const QString section = path.section(QLatin1Char('/'), 0, 0);
        const QString key = path.section(QLatin1Char('/'), 1);
        return stored_text(read, section, key) == stored_text(store, section, key);
    });
}

// QSettings has just written the whole file anew in its own form, dropping the user's comments,
// their order and the form of every value. The file as it was before (`before`) is put back with
// only the lines of the written keys changed, when QSettings reads it as the values it holds now
// (another program's write meanwhile reads otherwise); else the file stays as QSettings wrote
// it, which holds every value already.
void keep_lines_as_written(const QSettings& store, const QByteArray& before,
                           const std::vector<SettingWrite>& written) {
    if (before.isEmpty()) return;
    const QString path = store.fileName();
    QLockFile lock(path + QStringLiteral(".lock"));  // the one QSettings takes to write the file
    if (!lock.tryLock(kSettingsLockWaitMs)) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray rewritten = file.readAll();
    file.close();
    std::vector<SettingPlace> places;
    for (const SettingWrite& write : written) places.push_back({write.section, write.key});
    const std::optional<QByteArray> kept = settings_lines_kept(before, rewritten, places);
    if (!kept || *kept == rewritten || !reads_as(*kept, store)) return;
    save_whole_file(path, *kept);
}

}  // namespace

QString SettingsStore::GetSetting(const QString& app, const QString& section, const QString& key,
                                  const QString& default_value) const {
    const QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KESTRAN"),
                          app);
    return stored_text(store, section, key).value_or(default_value);
}

bool SettingsStore::HasSetting(const QString& app, const QString& section,
                               const QString& key) const {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KESTRAN"), app)
        .contains(path_of(section, key));
}

std::optional<QString> SettingsStore::SaveSetting(const QString& app, const QString& section,
                                                  const QString& key, const QString& value) {
    return SaveSettings(app, {{section, key, value}});
}

std::optional<QString> SettingsStore::SaveAndTell(const QString& app,
                                                  const std::vector<SettingWrite>& writes) {
    std::optional<QString> failure = SaveSettings(app, writes);
    if (failure && dialogs_)
        dialogs_->MsgBox(settings_not_saved_text(*failure), msgbox::OKOnly + msgbox::Exclamation,
                         QStringLiteral("Settings"));
    return failure;
}

std::optional<QString> SettingsStore::SaveAndTell(const QString& app, const QString& section,
                                                  const QString& key, const QString& value) {
    return SaveAndTell(app, {{section, key, value}});
}

QString settings_not_saved_text(const QString& failure) {
    return failure + QStringLiteral(" Nothing was saved: the settings keep the values they had.");
}

std::optional<QString> SettingsStore::SaveSettings(const QString& app,
                                                   const std::vector<SettingWrite>& writes) {
    QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KESTRAN"), app);
    // The last value given for a key is the one written; one the file holds as it stands changes
    // nothing, so the file is left as its user wrote it.
    std::vector<SettingWrite> changes;
    for (const SettingWrite& write : writes) {
        std::erase_if(changes, [&](const SettingWrite& earlier) {
            return earlier.section == write.section && earlier.key == write.key;
        });
        changes.push_back(write);
    }
    std::erase_if(changes, [&](const SettingWrite& write) {
        return stored_text(store, write.section, write.key) == write.value;
    });
    if (changes.empty()) return std::nullopt;
    QFile file(store.fileName());
    const QByteArray file_before = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    // QSettings writes the whole file anew, a list as "27, 5": a value it read as a list is
    // written back as the text the user wrote, which then reads as it did. (The program's keys
    // all stand one level down, in a section of their own.)
    for (const QString& path : store.allKeys()) {
        if (path.count(QLatin1Char('/')) != 1 ||
            store.value(path).typeId() != QMetaType::QStringList)
            continue;
        const QString section = path.section(QLatin1Char('/'), 0, 0);
        const QString key = path.section(QLatin1Char('/'), 1);
        store.setValue(path, text_as_written(store.fileName(), section, key));
    }
    std::vector<std::pair<QString, QVariant>> before;
    before.reserve(changes.size());
    for (const SettingWrite& write : changes) {
        const QString path = path_of(write.section, write.key);
        before.emplace_back(path, store.value(path));
        store.setValue(path, write.value);
    }
    store.sync();
    // A file that cannot be read or written is an access error; a format error is one of
    // reading only, and the write went on.
    if (store.status() != QSettings::AccessError) {
        keep_lines_as_written(store, file_before, changes);
        return std::nullopt;
    }
    // Backwards, so that a key written twice gets back the value it had before the first.
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
        if (it->second.isValid())
            store.setValue(it->first, it->second);
        else
            store.remove(it->first);
    }
    return QStringLiteral("The settings file \"%1\" cannot be written: %2.")
        .arg(QDir::toNativeSeparators(store.fileName()), why_not_written(store.fileName()));
}

QString settings_file(const QString& app) {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KESTRAN"), app)
        .fileName();
}

}  // namespace kestran
