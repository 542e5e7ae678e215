#include "page_view.h"

#include <QContextMenuEvent>
#include <QTimer>

namespace kestran {

LinkPage::LinkPage(std::function<bool(const QUrl&)> follows,
                   std::function<void(const QUrl&)> run_link, QObject* parent)
    : QWebEnginePage(parent), follows_(std::move(follows)), run_link_(std::move(run_link)) {}

bool LinkPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
    if (follows_(url)) return true;
    // A link's command may open a modal window (the wizard, then its report): it runs once the
    // browser has finished with the click, since a window run from inside this call would get
    // no page drawn until the call returned.
    QTimer::singleShot(0, this, [this, url] { run_link_(url); });
    return false;
}

PageView::PageView(std::function<bool(const QUrl&)> follows,
                   std::function<void(const QUrl&)> run_link,
                   std::function<void(const QPoint&)> context_menu, QWidget* parent)
    : QWebEngineView(parent), context_menu_(std::move(context_menu)) {
    setObjectName(QStringLiteral("WebBrowser1"));
    setPage(new LinkPage(std::move(follows), std::move(run_link), this));
}

void PageView::contextMenuEvent(QContextMenuEvent* event) {
    context_menu_(event->globalPos());
    event->accept();
}

}  // namespace kestran
