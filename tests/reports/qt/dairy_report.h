#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "farm_report.h"
#include "program_state.h"
#include "report_window_model.h"
#include "run_context.h"
#include "settings_store.h"
#include "tree_model.h"

namespace kestran::test {

// The reference dairy farm run on the shipped core database and its report written into a
// folder of its own, beside links to the program folder's pictures and scripts: what the report
// window shows after a real run.
struct DairyReport {
    QTemporaryDir dir;
    ProgramState state;
    ReportZoom zoom;
    RunContext ctx;
    SettingsStore store;
    TreeModel TreeView3;

    QString folder() const { return dir.filePath(QStringLiteral("program")); }
    FarmReportGrids grids() {
        return {ctx.output.OutputGrid, ctx.comp.ParentGridDisplay, ctx.comp.CompGridDisplay,
                ctx.miti.MitPotMain,   ctx.miti.QuantMitGrid,      ctx.left_out};
    }
};

// Null when the run or the pages failed. The pages say `left_out` above their figures.
std::unique_ptr<DairyReport> dairy_report(const FarmLeftOut& left_out = {});

}  // namespace kestran::test
