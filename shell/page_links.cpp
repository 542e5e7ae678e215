/*
 * Sorts a page-area link into an action: http and https go to the browser, a three-character
 * ending picks a program command, and other addresses without a scheme or with "file" are
 * followed.
 */
#include "page_links.h"

#include <QUrl>

namespace kestran {

LinkAction classify_link(const QString& target) {
    const QString scheme = QUrl(target).scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return LinkAction::OpenInBrowser;
    const QString code = target.right(3).toLower();
    if (code == QLatin1String("xx2")) return LinkAction::EditAssessment;
    if (code == QLatin1String("xx1")) return LinkAction::RunAssessment;
    if (code == QLatin1String("xxx")) return LinkAction::ShowMe;
    if (code == QLatin1String("uuu")) return LinkAction::CheckForUpdates;
    // Any other scheme, such as "mailto:", gives Refuse unless its ending matched a code above.
    return scheme == QLatin1String("file") || scheme.isEmpty() ? LinkAction::Follow
                                                               : LinkAction::Refuse;
}

}  // namespace kestran
