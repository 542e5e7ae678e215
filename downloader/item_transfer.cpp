/*
 * Downloads one item into a temporary file, with the reply's signals driving everything. The
 * constructor opens the file, starts the idle timer and sends the request. `request` connects the
 * reply: header checks, chunk writes, idle resets and the end of the reply. `finish` and `fail`
 * are the only places that report, and `reported_` lets `done` be emitted just once. `hold` sets
 * `held_`, which every read path checks, and on release it catches up on bytes and on an end that
 * came while held.
 */
#include "item_transfer.h"

#include <unistd.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <optional>

#include "file_install.h"
#include "http_fetch.h"

namespace kestran::downloader {
namespace {
// Bytes the network layer may hold unread; beyond it the server is made to wait, which is what
// holds a paused transfer.
constexpr qint64 kReadBuffer = 64 * 1024;
}  // namespace

ItemTransfer::ItemTransfer(QNetworkAccessManager& network, const QUrl& url, const QString& path,
                           qint64 max_bytes, int idle_timeout_ms, QObject* parent)
    : QObject(parent),
      network_(network),
      asked_(url),
      redirects_left_(update::kMaxRedirects),
      path_(path),
      max_bytes_(max_bytes) {
    if (!update::open_new_temp(file_, path)) {
        // Reported once the caller has connected to the signals.
        QMetaObject::invokeMethod(
            this, [this] { fail(QStringLiteral("Cannot write %1").arg(path_)); },
            Qt::QueuedConnection);
        // With no file there is no timer and no request, so the queued `fail` is the transfer's
        // only outcome.
        return;
    }
    idle_.setSingleShot(true);
    idle_.setInterval(idle_timeout_ms);
    connect(&idle_, &QTimer::timeout, this,
            [this] { fail(QStringLiteral("The server sent nothing for too long")); });
    // The timer starts before the request, so a server that never connects also times out.
    idle_.start();
    request(url);
}

void ItemTransfer::request(const QUrl& url) {
    QNetworkRequest request(url);
    update::follow_redirects_here(request);
    reply_ = network_.get(request);
    reply_->setReadBufferSize(kReadBuffer);
    // The redirect check comes first, so a redirect's own Content-Length is never compared or
    // announced.
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
        if (followed_redirect()) return;
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        if (!length.isValid()) return;
        if (length.toLongLong() > max_bytes_) {
            fail(too_long());
            return;
        }
        emit length_known(length.toLongLong());
    });
    connect(reply_, &QNetworkReply::readyRead, this, &ItemTransfer::read_available);
    // The idle timer is restarted only when not held; otherwise progress would undo the stop in
    // `hold(true)` and count held time.
    connect(reply_, &QNetworkReply::downloadProgress, this, [this] {
        if (!held_) idle_.start();
    });
    connect(reply_, &QNetworkReply::finished, this, [this] {
        if (followed_redirect()) return;
        // An end that arrives while held is only recorded; `hold(false)` calls `finish` for it
        // later.
        ended_ = true;
        if (!held_) finish();
    });
}

bool ItemTransfer::followed_redirect() {
    const std::optional<QUrl> target = update::redirect_target(*reply_);
    if (!target) return false;
    // The reply is disconnected before `abort`, so the `finished` it then sends does not reach
    // this object's handlers.
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
    // This is a post-decrement: the count starts at `update::kMaxRedirects`, that many redirects
    // are followed, and the next one, met when the count is already zero, fails.
    if (redirects_left_-- == 0) {
        fail(update::endless_redirect_text(asked_, *target));
        return true;
    }
    request(*target);
    return true;
}

ItemTransfer::~ItemTransfer() {
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
    // A successful transfer has closed its file and set `reported_`, so only that case keeps the
    // file; one destroyed mid-way removes it.
    if (!reported_ || file_.isOpen()) {
        file_.close();
        QFile::remove(path_);
    }
}

void ItemTransfer::hold(bool on) {
    held_ = on;
    if (on) {
        idle_.stop();
        return;
    }
    if (reported_) return;
    idle_.start();
    // Bytes that piled up in the reply's buffer while held are written first, then a reply that
    // ended meanwhile is finished.
    read_available();
    if (ended_) finish();
}

void ItemTransfer::abort() { fail(QStringLiteral("Cancelled")); }

QString ItemTransfer::too_long() const {
    return QStringLiteral("The server sends more than the %1 bytes the file should have")
        .arg(max_bytes_);
}

void ItemTransfer::read_available() {
    // Checking for a redirect here keeps a redirect page's body out of the file.
    if (held_ || reported_ || !reply_ || followed_redirect()) return;
    const QByteArray chunk = reply_->readAll();
    if (chunk.isEmpty()) return;
    // With `max_bytes_` 1000, 900 written and a 200-byte chunk, this fails before anything of the
    // chunk is written.
    if (written_ + chunk.size() > max_bytes_) {
        fail(too_long());
        return;
    }
    if (file_.write(chunk) != chunk.size()) {
        fail(QStringLiteral("Cannot write %1").arg(path_));
        return;
    }
    written_ += chunk.size();
    emit progress(written_);
}

void ItemTransfer::finish() {
    if (reported_ || !reply_) return;
    // Remaining bytes are drained first; that read can itself fail and report, hence the second
    // check.
    read_available();
    if (reported_) return;
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    const bool has_status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    // The checks run in order: the server's answer, then network errors or a missing HTTP status,
    // then the length, then flushing to the disk.
    if (const std::optional<QString> answer = update::server_answer(*reply_)) {
        fail(*answer);
    } else if (reply_->error() != QNetworkReply::NoError || !has_status) {
        fail(reply_->errorString());
    } else if (length.isValid() && length.toLongLong() != written_) {
        // With a Content-Length of 5000 and 4800 written, this gives "ended after 4800 of 5000
        // bytes".
        fail(QStringLiteral("The transfer ended after %1 of %2 bytes")
                 .arg(written_)
                 .arg(length.toLongLong()));
    } else if (!file_.flush() || ::fsync(file_.handle()) != 0) {
        fail(QStringLiteral("Cannot write %1").arg(path_));
    } else {
        file_.close();
        reported_ = true;
        idle_.stop();
        emit done(true, QString());
    }
}

void ItemTransfer::fail(const QString& reason) {
    // The first reason wins; a later `fail` or `finish` after any report does nothing.
    if (reported_) return;
    reported_ = true;
    idle_.stop();
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
    file_.close();
    QFile::remove(path_);
    emit done(false, reason);
}

}  // namespace kestran::downloader
