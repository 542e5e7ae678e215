#pragma once

#include <QUrl>
#include <QWebEnginePage>
#include <functional>

namespace kestran {

// The page of the policy window's page browser (`WebBrowser1`): a link command of the policy
// pages is never loaded but handed to `on_command` once the click has been dealt with; pages of
// the program folder and web addresses load as usual. Without a handler every navigation
// proceeds, as the summary browser's do.
class PolicyPage : public QWebEnginePage {
    Q_OBJECT
  public:
    using CommandHandler = std::function<void(const QUrl&)>;
    explicit PolicyPage(CommandHandler on_command, QObject* parent = nullptr);

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

  private:
    CommandHandler on_command_;
};

}  // namespace kestran
