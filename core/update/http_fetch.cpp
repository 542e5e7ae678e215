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

std::optional<QString> refused_redirect(const QUrl& from, int status, const QUrl& location) {
    if (!redirect_status(status) || !location.isValid() || location.isEmpty()) return std::nullopt;
    const QUrl resolved = from.resolved(location);
    const std::optional<QString> refusal = redirect_refusal(from, resolved);
    if (!refusal) return std::nullopt;
    return QStringLiteral(
               "The update server, asked for \"%1\", answered with a redirect (%2) to \"%3\", "
               "which the program does not follow: %4. Nothing was asked there.")
        .arg(from.toDisplayString().left(300), QString::number(status),
             resolved.toDisplayString().left(300), *refusal);
}

std::optional<QString> refused_redirect(const QNetworkReply& reply) {
    return refused_redirect(reply.url(), status_of(reply), location_of(reply));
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
        result.error = QStringLiteral("The server redirects too often");
        end(result);
        return true;
    }
    start(*target);
    return true;
}

void Fetch::finish() {
    body_ += reply_->readAll();
    FetchResult result;
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An error status still is a whole answer; a broken connection, a timeout or a body
    // over the limit is none.
    const bool whole = reply_->error() == QNetworkReply::NoError ||
                       reply_->error() >= QNetworkReply::ContentAccessDenied;
    result.answered = whole && status.isValid() && body_.size() <= max_body_;
    result.status = status.toInt();
    if (result.answered) result.refused_redirect = refused_redirect(*reply_);
    if (!result.answered) {
        result.error = body_.size() > max_body_ ? QStringLiteral("The server sends too much")
                                                : reply_->errorString();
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
