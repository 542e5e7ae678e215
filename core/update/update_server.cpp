#include "update_server.h"

#include <QDir>
#include <QHostAddress>

namespace kestran::update {

std::optional<QUrl> update_server_address(const QString& text) {
    QString trimmed = text.trimmed();
    while (trimmed.endsWith(QLatin1Char('/'))) trimmed.chop(1);
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.query().isEmpty() ||
        !url.fragment().isEmpty() || !url.userInfo().isEmpty()) {
        return std::nullopt;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) return url;
    if (scheme == QLatin1String("http")) {
        const QHostAddress host(url.host());
        if (!host.isNull() && host.isLoopback()) return url;
    }
    return std::nullopt;
}

bool update_server_set(const QString& text) { return !text.trimmed().isEmpty(); }

QString no_update_server_text(const QString& settings_file) {
    return QStringLiteral(
               "No update server is set, so there is nothing to check or download. "
               "The server's address is the setting Update_Server in the section "
               "[Settings] of %1.")
        .arg(QDir::toNativeSeparators(settings_file));
}

QUrl update_server_url(const QUrl& base, const QString& path) {
    QUrl url(base);
    url.setPath(base.path() + path);
    return url;
}

}  // namespace kestran::update
