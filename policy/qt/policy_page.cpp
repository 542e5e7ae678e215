#include "policy_page.h"

#include <QTimer>
#include <QWebEngineSettings>

#include "policy_links.h"

namespace kestran {

PolicyPage::PolicyPage(CommandHandler on_command, QObject* parent)
    : QWebEnginePage(parent), on_command_(std::move(on_command)) {
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
}

bool PolicyPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
    if (!on_command_ || classify_policy_link(url.toString()) == PolicyLink::Navigate) return true;
    // The command runs after the browser has finished with the click: it may ask a question or
    // load another page into this one.
    QTimer::singleShot(0, this, [this, url] { on_command_(url); });
    return false;
}

}  // namespace kestran
