#include "search_page.h"

namespace kestran {

SearchPage::SearchPage(Filter filter, QObject* parent)
    : QWebEnginePage(parent), filter_(std::move(filter)) {}

bool SearchPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool is_main_frame) {
    if (type == NavigationTypeTyped || type == NavigationTypeReload || !filter_)
        return QWebEnginePage::acceptNavigationRequest(url, type, is_main_frame);
    return filter_(url);
}

QWebEngineView* make_search_pane(QWidget* parent, SearchPage::Filter filter) {
    auto* pane = new QWebEngineView(parent);
    pane->setPage(new SearchPage(std::move(filter), pane));
    pane->setContextMenuPolicy(Qt::NoContextMenu);
    return pane;
}

void show_page_file(QWebEngineView& pane, const QString& path) {
    pane.load(QUrl::fromLocalFile(path));
}

}  // namespace kestran
