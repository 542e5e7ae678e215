#include "report_page.h"

#include <QTimer>
#include <QWebEngineSettings>

#include "link_commands.h"

namespace kestran {
namespace {

// Stands for the new window a link asks for: it takes the link's address and hands it to the
// report page, then goes away without loading anything.
class NewWindowRequest : public QWebEnginePage {
  public:
    explicit NewWindowRequest(QWebEnginePage* report) : QWebEnginePage(report), report_(report) {}

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        QTimer::singleShot(0, report_, [report = report_, url] { report->load(url); });
        deleteLater();
        return false;
    }

  private:
    QWebEnginePage* report_;
};

}  // namespace

ReportPage::ReportPage(LinkHandler on_link, QObject* parent)
    : QWebEnginePage(parent), on_link_(std::move(on_link)) {
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
}

bool ReportPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
    if (link_command(url.toString()) == LinkCommand::Navigate) return true;
    // The command runs after the browser has finished with the click: it may ask a question.
    QTimer::singleShot(0, this, [this, url] { on_link_(url); });
    return false;
}

QWebEnginePage* ReportPage::createWindow(WebWindowType) { return new NewWindowRequest(this); }

void ReportPage::set_alert_handler(std::function<void(const QString&)> on_alert) {
    on_alert_ = std::move(on_alert);
}

void ReportPage::javaScriptAlert(const QUrl& origin, const QString& text) {
    if (on_alert_)
        on_alert_(text);
    else
        QWebEnginePage::javaScriptAlert(origin, text);
}

}  // namespace kestran
