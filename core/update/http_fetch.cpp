#include "http_fetch.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>

namespace kestran::update {

QPointer<QNetworkReply> fetch(QNetworkAccessManager& network, const QUrl& url,
                              const QByteArray& verb, int timeout_ms, qint64 max_body,
                              std::function<void(const FetchResult&)> done) {
    QNetworkRequest request(url);
    request.setTransferTimeout(timeout_ms);
    QNetworkReply* reply = verb == "HEAD" ? network.head(request) : network.get(request);
    auto body = std::make_shared<QByteArray>();
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, body, max_body] {
        *body += reply->readAll();
        if (body->size() > max_body) reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, body, max_body, done] {
        *body += reply->readAll();
        FetchResult result;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // An error status still is a whole answer; a broken connection, a timeout or a body
        // over the limit is none.
        const bool whole = reply->error() == QNetworkReply::NoError ||
                           reply->error() >= QNetworkReply::ContentAccessDenied;
        result.answered = whole && status.isValid() && body->size() <= max_body;
        result.status = status.toInt();
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid()) result.length = length.toLongLong();
        result.body = *body;
        reply->deleteLater();
        done(result);
    });
    return reply;
}

FetchResult fetch_and_wait(QNetworkAccessManager& network, const QUrl& url, const QByteArray& verb,
                           int timeout_ms, qint64 max_body) {
    FetchResult result;
    bool finished = false;
    QEventLoop loop;
    fetch(network, url, verb, timeout_ms, max_body, [&](const FetchResult& r) {
        result = r;
        finished = true;
        loop.quit();
    });
    if (!finished) loop.exec();
    return result;
}

}  // namespace kestran::update
