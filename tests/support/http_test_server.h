#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>

#include "event_waits.h"

namespace kestran::test {

// A small HTTP server on 127.0.0.1 for the update tests, run by the test's own event loop.
// Each path answers with a fixed reply; unknown paths get a 404 page. Every connection is
// closed after its reply.
class HttpTestServer : public QObject {
    Q_OBJECT
  public:
    struct Reply {
        int status = 200;
        QByteArray body;
        bool send_length = true;
        qint64 cut_after = -1;   // send the full length but only this many body bytes
        qint64 chunk = 0;        // > 0: send the body this many bytes at a time ...
        int chunk_delay_ms = 0;  // ... with this pause between chunks
        bool never_answer = false;
        qint64 announced_length = -1;  // >= 0: the Content-Length sent, whatever the body
        bool endless = false;          // send the body over and over until the client goes
        QByteArray location;           // not empty: sent as the Location header

        static Reply with_status(int status, const QByteArray& body) {
            Reply r;
            r.status = status;
            r.body = body;
            return r;
        }
        static Reply cut(const QByteArray& body, qint64 after) {
            Reply r = with_status(200, body);
            r.cut_after = after;
            return r;
        }
        static Reply slow(const QByteArray& body, qint64 chunk, int delay_ms) {
            Reply r = with_status(200, body);
            r.chunk = chunk;
            r.chunk_delay_ms = delay_ms;
            return r;
        }
        // A body that never ends, announced with `length` bytes or, when negative, no length.
        static Reply without_end(const QByteArray& body, qint64 length) {
            Reply r = with_status(200, body);
            r.endless = true;
            r.send_length = length >= 0;
            r.announced_length = length;
            return r;
        }
        // A redirect to `to` (a whole address) that carries a body of its own, as servers' moved
        // pages do.
        static Reply redirect(const QString& to, const QByteArray& body) {
            Reply r = with_status(302, body);
            r.location = to.toUtf8();
            return r;
        }
        static Reply silent() {
            Reply r;
            r.never_answer = true;
            return r;
        }
    };

    HttpTestServer();
    // The server's base address, "http://127.0.0.1:<port>".
    QString address() const;
    void serve(const QString& path, const Reply& reply) { replies_[path] = reply; }
    void serve(const QString& path, const QByteArray& body) {
        replies_[path] = Reply::with_status(200, body);
    }
    void remove(const QString& path) { replies_.remove(path); }
    // "GET /path" and "HEAD /path", in the order the requests came.
    const QStringList& requests() const { return requests_; }

  private:
    void on_connection();

    QTcpServer server_;
    QMap<QString, Reply> replies_;
    QStringList requests_;
};

}  // namespace kestran::test
