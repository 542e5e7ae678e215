#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace kestran::update {

// Redirects are followed by the program, one request per answer, so that what a caller reads
// (status, length, body) is always the final answer's and never a redirect's own page.
constexpr int kMaxRedirects = 10;

// Where an answer with `status` and a Location of `location`, given for `from`, sends the
// request: a redirect status with a target the server's own address could be (`may_be_asked`),
// never from https to http. A redirect elsewhere is not followed: the answer stays a redirect.
std::optional<QUrl> redirect_target(const QUrl& from, int status, const QUrl& location);
std::optional<QUrl> redirect_target(const QNetworkReply& reply);

// Words for an answer the server gave that is not the one asked for: the address asked and what
// the server did (`what`, which follows the address), since the server did answer and the
// network is not at fault. Every such answer is told through these words.
QString server_answer_text(const QUrl& asked, const QString& what);

// For an answer that is a redirect not followed: words that name the address asked, the
// address the redirect leads to and the rule that refuses it (`redirect_refusal`). Nothing for
// any other answer.
std::optional<QString> refused_redirect(const QUrl& from, int status, const QUrl& location);
std::optional<QString> refused_redirect(const QNetworkReply& reply);

// A server that still redirects after `kMaxRedirects` redirects followed for a request first made
// to `asked`: its last redirect led to `to`.
QString endless_redirect_text(const QUrl& asked, const QUrl& to);

// For a reply whose headers came with a status outside 2xx: a redirect not followed, or an error
// status with its reason phrase. Nothing for a success and for a reply without a status (no
// answer at all: the connection failed).
std::optional<QString> server_answer(const QNetworkReply& reply);

// Asks a request to leave its redirects to the program.
void follow_redirects_here(QNetworkRequest& request);

struct FetchResult {
    bool answered = false;  // a whole reply arrived (any status), within the size limit
    int status = 0;
    std::optional<qint64> length;  // the Content-Length header
    QByteArray body;
    QUrl url;  // the address the last answer came from: the one asked, or where redirects led
    // The server answered, but not with a success: what it did, named with the address asked
    // (`server_answer`, `endless_redirect_text`, or a body over the limit).
    std::optional<QString> server_answer;
    QString error;  // no answer at all (the connection failed, or timed out): why

    bool succeeded() const { return answered && status >= 200 && status <= 299; }
};

// One small request followed through its redirects. It deletes itself once done or cancelled.
class Fetch : public QObject {
    Q_OBJECT
  public:
    Fetch(QNetworkAccessManager& network, const QByteArray& verb, int timeout_ms, qint64 max_body,
          std::function<void(const FetchResult&)> done);
    ~Fetch() override;
    void start(const QUrl& url);
    // Ends the request; `done` does not run.
    void cancel();

  private:
    bool followed_redirect();
    void finish();
    void end(const FetchResult& result);

    QNetworkAccessManager& network_;
    const QByteArray verb_;
    const int timeout_ms_;
    const qint64 max_body_;
    std::function<void(const FetchResult&)> done_;
    QPointer<QNetworkReply> reply_;
    QByteArray body_;
    QUrl asked_;
    int redirects_left_ = kMaxRedirects;
};

// A small request ("GET" or "HEAD") whose whole body is kept, up to `max_body` bytes (a longer
// body ends the request unanswered). `done` runs once, from the event loop.
QPointer<Fetch> fetch(QNetworkAccessManager& network, const QUrl& url, const QByteArray& verb,
                      int timeout_ms, qint64 max_body,
                      std::function<void(const FetchResult&)> done);

// The same, waiting in a local event loop (events keep being handled; nothing spins).
FetchResult fetch_and_wait(QNetworkAccessManager& network, const QUrl& url, const QByteArray& verb,
                           int timeout_ms, qint64 max_body);

}  // namespace kestran::update
