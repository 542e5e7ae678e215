#pragma once

#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>

namespace kestran {

// A page whose link targets go to the window before the browser follows them: the filter
// answers whether the navigation goes ahead. The page's own loads (a file set by the window)
// pass untested.
class SearchPage : public QWebEnginePage {
    Q_OBJECT
  public:
    using Filter = std::function<bool(const QUrl& target)>;
    explicit SearchPage(Filter filter, QObject* parent = nullptr);

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool is_main_frame) override;

  private:
    Filter filter_;
};

// A browser pane of the search window: no context menu; shows a file of the program folder.
QWebEngineView* make_search_pane(QWidget* parent, SearchPage::Filter filter = {});
void show_page_file(QWebEngineView& pane, const QString& path);

}  // namespace kestran
