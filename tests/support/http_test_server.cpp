#include "http_test_server.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <memory>
#include <stdexcept>

namespace kestran::test {
namespace {

QByteArray status_line(int status) {
    const char* text = status == 200   ? "OK"
                       : status == 302 ? "Found"
                       : status == 403 ? "Forbidden"
                       : status == 404 ? "Not Found"
                       : status == 500 ? "Internal Server Error"
                                       : "Status";
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + text + "\r\n";
}

// Sends `body` over and over while the client takes it, until it goes away.
void send_without_end(QPointer<QTcpSocket> socket, QByteArray body) {
    if (!socket || socket->state() != QAbstractSocket::ConnectedState) return;
    if (socket->bytesToWrite() < 4 * body.size()) socket->write(body);
    QTimer::singleShot(1, socket, [=] { send_without_end(socket, body); });
}

// Sends `body` from `offset` in chunks, then closes.
void send_body(QPointer<QTcpSocket> socket, QByteArray body, qint64 offset, qint64 chunk,
               int delay_ms) {
    if (!socket) return;
    if (offset >= body.size()) {
        socket->disconnectFromHost();
        return;
    }
    const qint64 n = chunk > 0 ? chunk : body.size() - offset;
    socket->write(body.mid(offset, n));
    QTimer::singleShot(chunk > 0 ? delay_ms : 0, socket,
                       [=] { send_body(socket, body, offset + n, chunk, delay_ms); });
}

}  // namespace

HttpTestServer::HttpTestServer() {
    if (!server_.listen(QHostAddress::LocalHost, 0)) {
        throw std::runtime_error("the test server cannot listen");
    }
    connect(&server_, &QTcpServer::newConnection, this, &HttpTestServer::on_connection);
}

QString HttpTestServer::address() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

void HttpTestServer::on_connection() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
            *request += socket->readAll();
            if (!request->contains("\r\n\r\n")) return;
            const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
            request->clear();
            const QByteArray method = words.value(0);
            const QString path = QString::fromUtf8(words.value(1));
            requests_ << QString::fromUtf8(method) + ' ' + path;
            Reply reply = replies_.value(
                path, Reply::with_status(404, "<html><body>404 Not Found</body></html>"));
            if (reply.never_answer) return;
            QByteArray head = status_line(reply.status);
            if (reply.send_length)
                head += "Content-Length: " +
                        QByteArray::number(reply.announced_length >= 0 ? reply.announced_length
                                                                       : reply.body.size()) +
                        "\r\n";
            if (!reply.location.isEmpty()) head += "Location: " + reply.location + "\r\n";
            head += "Connection: close\r\n\r\n";
            socket->write(head);
            if (method == "HEAD") {
                socket->disconnectFromHost();
                return;
            }
            if (reply.endless) {
                send_without_end(socket, reply.body);
                return;
            }
            const QByteArray body =
                reply.cut_after >= 0 ? reply.body.left(reply.cut_after) : reply.body;
            send_body(socket, body, 0, reply.chunk, reply.chunk_delay_ms);
        });
    }
}

}  // namespace kestran::test
