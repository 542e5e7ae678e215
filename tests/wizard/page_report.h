#pragma once

#include <QFile>
#include <QTemporaryDir>

#include "farm_report.h"
#include "page_writer.h"
#include "report_display.h"

namespace kestran::test {

// Writes the farm report's pages into a folder of its own at each showing, as the report
// window does, so that a test reads what the user sees.
class PageReport : public ReportDisplay {
  public:
    void html_report(ProgramState& state, RunContext& ctx, const CarbonCharts&, TreeModel&,
                     RunProgress&) override {
        ++shown;
        PageWriter writer;
        written = write_farm_report_pages(writer, farm_report_grids(ctx), state,
                                          ctx.impacts.Imp_List, folder.path());
    }
    int ask_miti_calc_options() override { return 0; }
    QString page(const char* name) const {
        QFile file(folder.filePath(QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QTemporaryDir folder;
    int shown = 0;
    bool written = false;
};

}  // namespace kestran::test
