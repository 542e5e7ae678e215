#pragma once

#include <QUrl>
#include <QWebEnginePage>
#include <functional>

namespace kestran {

// The page of the report window's browser. Every navigation is put to the window first: pages
// of the program folder are shown, while a link command ("….xxx", "….sss") or a web address is
// never loaded here but handed to `on_link` once the click has been dealt with. Links that ask
// for a new window ("target=_blank") arrive the same way and open in this page.
class ReportPage : public QWebEnginePage {
    Q_OBJECT
  public:
    using LinkHandler = std::function<void(const QUrl&)>;
    ReportPage(LinkHandler on_link, QObject* parent = nullptr);

    // What the page tells in an alert (the chart menu's failure to make a file) goes to
    // `on_alert`, the window's own message, rather than to the browser's box titled with the
    // page's address.
    void set_alert_handler(std::function<void(const QString&)> on_alert);

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptAlert(const QUrl& origin, const QString& text) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

  private:
    LinkHandler on_link_;
    std::function<void(const QString&)> on_alert_;
};

}  // namespace kestran
