#pragma once

#include <QByteArray>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace kestran::update {

struct FetchResult {
    bool answered = false;  // a whole reply arrived (any status), within the size limit
    int status = 0;
    std::optional<qint64> length;  // the Content-Length header
    QByteArray body;

    bool succeeded() const { return answered && status >= 200 && status <= 299; }
};

// A small request ("GET" or "HEAD") whose whole body is kept, up to `max_body` bytes (a longer
// body ends the request unanswered). `done` runs once, from the event loop.
QPointer<QNetworkReply> fetch(QNetworkAccessManager& network, const QUrl& url,
                              const QByteArray& verb, int timeout_ms, qint64 max_body,
                              std::function<void(const FetchResult&)> done);

// The same, waiting in a local event loop (events keep being handled; nothing spins).
FetchResult fetch_and_wait(QNetworkAccessManager& network, const QUrl& url, const QByteArray& verb,
                           int timeout_ms, qint64 max_body);

}  // namespace kestran::update
