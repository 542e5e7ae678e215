#include "page_view.h"

#include <QContextMenuEvent>

namespace kestran {

LinkPage::LinkPage(std::function<bool(const QUrl&)> follow, QObject* parent)
    : QWebEnginePage(parent), follow_(std::move(follow)) {}

bool LinkPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
    return follow_(url);
}

PageView::PageView(std::function<bool(const QUrl&)> follow,
                   std::function<void(const QPoint&)> context_menu, QWidget* parent)
    : QWebEngineView(parent), context_menu_(std::move(context_menu)) {
    setObjectName(QStringLiteral("WebBrowser1"));
    setPage(new LinkPage(std::move(follow), this));
}

void PageView::contextMenuEvent(QContextMenuEvent* event) {
    context_menu_(event->globalPos());
    event->accept();
}

}  // namespace kestran
