#include "settings_store.h"

#include <QSettings>

namespace kestran {
namespace {
QString path_of(const QString& section, const QString& key) {
    return section + QLatin1Char('/') + key;
}
}  // namespace

QString SettingsStore::GetSetting(const QString& app, const QString& section, const QString& key,
                                  const QString& default_value) const {
    QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KESTRAN"), app);
    const QVariant value = store.value(path_of(section, key));
    return value.isValid() ? value.toString() : default_value;
}

void SettingsStore::SaveSetting(const QString& app, const QString& section, const QString& key,
                                const QString& value) {
    QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KESTRAN"), app);
    store.setValue(path_of(section, key), value);
}

QString settings_file(const QString& app) {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KESTRAN"), app)
        .fileName();
}

}  // namespace kestran
