#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace kestran::update {

// The update server's base address as the settings hold it, when it may be used: `https` to any
// host, or plain `http` only to a loopback address written as a number (127.0.0.1, ::1), whose
// replies cannot have been changed on the way. A trailing "/" is dropped.
std::optional<QUrl> update_server_address(const QString& text);

// Whether a request may go to `url` at all, the server's own or one it redirects to: `https`
// to any host, or plain `http` only to a loopback address written as a number.
bool may_be_asked(const QUrl& url);

// Why a redirect of a request for `from` to `to` is not followed, in words that give the rule
// (the address rule above, and never from https to plain http); nothing when it is followed.
std::optional<QString> redirect_refusal(const QUrl& from, const QUrl& to);

// Why an address the settings hold cannot be used, naming it and where it is set (the setting
// "Update_Server" of the section [Settings] in `settings_file`); nothing when it can be used or
// none is set. The user is told this rather than that the network is down, since no server was
// asked.
std::optional<QString> update_server_refusal(const QString& text, const QString& settings_file);

// Whether the settings name an update server at all: the address is empty until the user sets
// one, and an empty one is no fault of the network.
bool update_server_set(const QString& text);

// Tells the user that no update server is set and where its address is set: the setting
// "Update_Server" of the section [Settings] in `settings_file`.
QString no_update_server_text(const QString& settings_file);

// `path` (starting with "/") under the server's base address.
QUrl update_server_url(const QUrl& base, const QString& path);

}  // namespace kestran::update
