#include "update_server.h"

#include <QDir>
#include <QHostAddress>
#include <utility>

namespace kestran::update {

namespace {

// Why a request may not go to `url` at all (empty when it may): the rule for the server's own
// address and for every address a redirect leads to.
QString address_rule_refusal(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) {
        if (!url.host().isEmpty()) return {};
        return QStringLiteral("an https address names a host");
    }
    if (scheme == QLatin1String("http")) {
        const QHostAddress host(url.host());
        if (!host.isNull() && host.isLoopback()) return {};
        return QStringLiteral(
            "plain http is used only with this computer's own address "
            "written as a number, 127.0.0.1 or [::1], since the "
            "replies of any other could be changed on the way; another "
            "server, or a name such as \"localhost\", needs https");
    }
    return QStringLiteral(
               "the server is asked only with https (or plain http to "
               "127.0.0.1 or [::1]), not with \"%1\"")
        .arg(url.scheme().left(20));
}

// The address as a URL, and why it cannot be used (empty when it can).
std::pair<QUrl, QString> read_address(const QString& text) {
    QString trimmed = text.trimmed();
    while (trimmed.endsWith(QLatin1Char('/'))) trimmed.chop(1);
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return {url, QStringLiteral("it is no web address with a host, such as "
                                    "https://updates.example.org")};
    if (!url.query().isEmpty() || !url.fragment().isEmpty() || !url.userInfo().isEmpty())
        return {url, QStringLiteral("a server's address holds no user name, no \"?\" and no "
                                    "\"#\"")};
    return {url, address_rule_refusal(url)};
}

}  // namespace

bool may_be_asked(const QUrl& url) { return address_rule_refusal(url).isEmpty(); }

std::optional<QString> redirect_refusal(const QUrl& from, const QUrl& to) {
    QString refusal = address_rule_refusal(to);
    const bool step_down =
        from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
        to.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
    if (refusal.isEmpty() && step_down)
        refusal = QStringLiteral(
            "an answer given over https is never followed to plain http, "
            "whose replies could be changed on the way");
    if (refusal.isEmpty()) return std::nullopt;
    return refusal;
}

std::optional<QUrl> update_server_address(const QString& text) {
    auto [url, refusal] = read_address(text);
    if (!refusal.isEmpty()) return std::nullopt;
    return url;
}

std::optional<QString> update_server_refusal(const QString& text, const QString& settings_file) {
    if (!update_server_set(text)) return std::nullopt;
    const QString refusal = read_address(text).second;
    if (refusal.isEmpty()) return std::nullopt;
    return QStringLiteral(
               "The update server's address \"%1\", the setting Update_Server in the "
               "section [Settings] of %2, cannot be used: %3. No server was asked.")
        .arg(text.trimmed().left(200), QDir::toNativeSeparators(settings_file), refusal);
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
