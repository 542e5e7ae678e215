#include "split_report_page.h"

#include <QTimer>

#include "split_report.h"

namespace kestran {

SplitReportPage::SplitReportPage(LinkHandler on_command, LinkHandler on_link, QObject* parent)
    : ReportPage(std::move(on_link), parent), on_command_(std::move(on_command)) {}

bool SplitReportPage::acceptNavigationRequest(const QUrl& url, NavigationType type,
                                              bool isMainFrame) {
    switch (split_report_link(url.toString())) {
        case SplitReportLink::Open:
        case SplitReportLink::Create:
            // The command runs once the browser is done with the click: it may ask a question.
            QTimer::singleShot(0, this, [this, url] { on_command_(url); });
            return false;
        case SplitReportLink::WebAddress:
        case SplitReportLink::Navigate:
            break;
    }
    return ReportPage::acceptNavigationRequest(url, type, isMainFrame);
}

}  // namespace kestran
