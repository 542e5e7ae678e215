#pragma once

#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace kestran::downloader {

// One item fetched with GET into a temporary file. The transfer is judged by the final answer:
// a 2xx status and, when that answer gave a length, exactly that many bytes; the file is then
// forced to the disk. Redirects (to the same or a safer scheme, at most ten) are followed here,
// each with a request of its own, so that the length announced and checked is always the final
// answer's and never that of a redirect's own page, whose body is never read. A server that
// answers with an error status, a redirect not followed or redirects without end is named with
// what it did (`update::server_answer`, `update::endless_redirect_text`). A reply that
// announces, or sends, more than `max_bytes` fails at once, so a server cannot fill the disk. A
// failed or aborted transfer removes its file. While held, no byte is read or written and the end
// of the reply waits, so a question put to the user stops the transfer where it stands. A transfer
// that receives nothing for the idle time fails; time spent held does not count.
class ItemTransfer : public QObject {
    Q_OBJECT
  public:
    ItemTransfer(QNetworkAccessManager& network, const QUrl& url, const QString& path,
                 qint64 max_bytes, int idle_timeout_ms, QObject* parent = nullptr);
    ~ItemTransfer() override;

    void hold(bool on);
    void abort();
    qint64 written() const { return written_; }

  signals:
    void length_known(qint64 bytes);
    void progress(qint64 written);
    // `ok` false: `reason` says why; the file is gone.
    void done(bool ok, const QString& reason);

  private:
    void request(const QUrl& url);
    // Follows the reply when it redirects; true when it did (or failed trying).
    bool followed_redirect();
    void read_available();
    void finish();
    void fail(const QString& reason);
    QString too_long() const;

    QNetworkAccessManager& network_;
    QPointer<QNetworkReply> reply_;
    const QUrl asked_;
    int redirects_left_;
    // A file opened from a descriptor has no name of its own, so removing it goes by this path.
    const QString path_;
    const qint64 max_bytes_;
    QFile file_;
    QTimer idle_;
    qint64 written_ = 0;
    bool held_ = false;
    bool ended_ = false;  // the reply has finished, possibly while held
    bool reported_ = false;
};

}  // namespace kestran::downloader
