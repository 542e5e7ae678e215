#pragma once

#include <functional>

#include "report_page.h"

namespace kestran {

// A pane of the scenario comparison form: the report window's page, which also hands the
// form's own link commands ("…xx1", "…xx2") to `on_command` instead of loading them.
class SplitReportPage : public ReportPage {
    Q_OBJECT
  public:
    SplitReportPage(LinkHandler on_command, LinkHandler on_link, QObject* parent = nullptr);

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

  private:
    LinkHandler on_command_;
};

}  // namespace kestran
