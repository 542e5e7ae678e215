#include "settings_store.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <utility>

#include "dialog_service.h"
#include "whole_file_save.h"

namespace kestran {
namespace {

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

}  // namespace

QString SettingsStore::GetSetting(const QString& app, const QString& section, const QString& key,
                                  const QString& default_value) const {
    QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KESTRAN"), app);
    const QVariant value = store.value(path_of(section, key));
    return value.isValid() ? value.toString() : default_value;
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
    return failure +
           QStringLiteral(" Nothing was saved: the settings keep the values they had.");
}

std::optional<QString> SettingsStore::SaveSettings(const QString& app,
                                                   const std::vector<SettingWrite>& writes) {
    QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KESTRAN"), app);
    std::vector<std::pair<QString, QVariant>> before;
    before.reserve(writes.size());
    for (const SettingWrite& write : writes) {
        const QString path = path_of(write.section, write.key);
        before.emplace_back(path, store.value(path));
        store.setValue(path, write.value);
    }
    store.sync();
    // A file that cannot be read or written is an access error; a format error is one of
    // reading only, and the write went on.
    if (store.status() != QSettings::AccessError) return std::nullopt;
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
