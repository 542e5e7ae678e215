#pragma once

#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>

namespace kestran {

// The page area: every link goes to its owner before the page follows it, and a right click
// asks the owner for its context menu instead of the browser's own.
class PageView : public QWebEngineView {
    Q_OBJECT
  public:
    // `follows` tells whether the page loads a link's target; any other link is handed to
    // `run_link` once the browser has dropped it. `context_menu` pops the owner's menu up.
    PageView(std::function<bool(const QUrl&)> follows, std::function<void(const QUrl&)> run_link,
             std::function<void(const QPoint&)> context_menu, QWidget* parent = nullptr);

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    std::function<void(const QPoint&)> context_menu_;
};

// The page behind the view, which hands each navigation to the owner.
class LinkPage : public QWebEnginePage {
    Q_OBJECT
  public:
    LinkPage(std::function<bool(const QUrl&)> follows, std::function<void(const QUrl&)> run_link,
             QObject* parent);

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool is_main_frame) override;

  private:
    std::function<bool(const QUrl&)> follows_;
    std::function<void(const QUrl&)> run_link_;
};

}  // namespace kestran
