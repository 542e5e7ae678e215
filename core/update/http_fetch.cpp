#include "http_fetch.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "update_server.h"

namespace kestran::update {

namespace {

bool redirect_status(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

int status_of(const QNetworkReply& reply) {
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

QUrl location_of(const QNetworkReply& reply) {
    return reply.attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
}

}  // namespace

std::optional<QUrl> redirect_target(const QUrl& from, int status, const QUrl& location) {
    if (!redirect_status(status) || !location.isValid() || location.isEmpty()) return std::nullopt;
    const QUrl resolved = from.resolved(location);
    if (redirect_refusal(from, resolved)) return std::nullopt;
    return resolved;
}

QString server_answer_text(const QUrl& asked, const QString& what) {
    return QStringLiteral("The update server, asked for \"%1\", %2")
        .arg(asked.toDisplayString().left(300), what);
}

std::optional<QString> refused_redirect(const QUrl& from, int status, const QUrl& location) {
    if (!redirect_status(status) || !location.isValid() || location.isEmpty()) return std::nullopt;
    const QUrl resolved = from.resolved(location);
    const std::optional<QString> refusal = redirect_refusal(from, resolved);
    if (!refusal) return std::nullopt;
    return server_answer_text(
        from, QStringLiteral("answered with a redirect (%1) to \"%2\", which the program does not "
                             "follow: %3. Nothing was asked there.")
                  .arg(QString::number(status), resolved.toDisplayString().left(300), *refusal));
}

std::optional<QString> refused_redirect(const QNetworkReply& reply) {
    return refused_redirect(reply.url(), status_of(reply), location_of(reply));
}

QString endless_redirect_text(const QUrl& asked, const QUrl& to) {
    return server_answer_text(
        asked, QStringLiteral("answered with a redirect %1 times in a row, the last time to "
                              "\"%2\". The program follows at most %3 redirects for one "
                              "request, so it asked no more.")
                   .arg(QString::number(kMaxRedirects + 1), to.toDisplayString().left(300),
                        QString::number(kMaxRedirects)));
}

std::optional<QString> server_answer(const QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || (status.toInt() >= 200 && status.toInt() <= 299)) return std::nullopt;
    if (std::optional<QString> refused = refused_redirect(reply)) return refused;
    const QString phrase =
        QString::fromLatin1(
            reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray())
            .trimmed()
            .left(100);
    return server_answer_text(
        reply.url(), QStringLiteral("answered with the status %1%2 in place of the file.")
                         .arg(status.toInt())
                         .arg(phrase.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(phrase)));
}

std::optional<QUrl> redirect_target(const QNetworkReply& reply) {
    return redirect_target(reply.url(), status_of(reply), location_of(reply));
}

// A reply that follows redirects itself may announce the redirect's own length and status
// before (or instead of) the final answer's.
void follow_redirects_here(QNetworkRequest& request) {
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
}

Fetch::Fetch(QNetworkAccessManager& network, const QByteArray& verb, int timeout_ms,
             qint64 max_body, std::function<void(const FetchResult&)> done)
    : QObject(&network),
      network_(network),
      verb_(verb),
      timeout_ms_(timeout_ms),
      max_body_(max_body),
      done_(std::move(done)) {}

Fetch::~Fetch() {
    if (!reply_) return;
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
}

void Fetch::start(const QUrl& url) {
    if (asked_.isEmpty()) asked_ = url;
    QNetworkRequest request(url);
    request.setTransferTimeout(timeout_ms_);
    follow_redirects_here(request);
    body_.clear();
    reply_ = verb_ == "HEAD" ? network_.head(request) : network_.get(request);
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] { followed_redirect(); });
    connect(reply_, &QNetworkReply::readyRead, this, [this] {
        if (followed_redirect()) return;
        body_ += reply_->readAll();
        if (body_.size() > max_body_) reply_->abort();
    });
    connect(reply_, &QNetworkReply::finished, this, [this] {
        if (!followed_redirect()) finish();
    });
}

bool Fetch::followed_redirect() {
    const std::optional<QUrl> target = redirect_target(*reply_);
    if (!target) return false;
    reply_->disconnect(this);
    reply_->abort();
    reply_->deleteLater();
    if (redirects_left_-- == 0) {
        FetchResult result;
        result.url = asked_;
        result.server_answer = endless_redirect_text(asked_, *target);
        end(result);
        return true;
    }
    start(*target);
    return true;
}

void Fetch::finish() {
    body_ += reply_->readAll();
    FetchResult result;
    result.url = reply_->url();
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An error status still is a whole answer; a broken connection, a timeout or a body
    // over the limit is none.
    const bool whole = reply_->error() == QNetworkReply::NoError ||
                       reply_->error() >= QNetworkReply::ContentAccessDenied;
    result.answered = whole && status.isValid() && body_.size() <= max_body_;
    result.status = status.toInt();
    if (body_.size() > max_body_) {
        result.server_answer = server_answer_text(
            result.url, QStringLiteral("sent more than the %1 bytes the program reads from there.")
                            .arg(max_body_));
    } else if (result.answered) {
        result.server_answer = server_answer(*reply_);
    } else {
        result.error = reply_->errorString();
    }
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid()) result.length = length.toLongLong();
    result.body = body_;
    reply_->disconnect(this);
    reply_->deleteLater();
    end(result);
}

void Fetch::end(const FetchResult& result) {
    reply_ = nullptr;
    deleteLater();
    if (done_) std::exchange(done_, nullptr)(result);
}

void Fetch::cancel() {
    done_ = nullptr;
    deleteLater();
}

QPointer<Fetch> fetch(QNetworkAccessManager& network, const QUrl& url, const QByteArray& verb,
                      int timeout_ms, qint64 max_body,
                      std::function<void(const FetchResult&)> done) {
    auto* request = new Fetch(network, verb, timeout_ms, max_body, std::move(done));
    request->start(url);
    return request;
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
