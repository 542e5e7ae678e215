#include "dairy_report.h"

#include <QDir>
#include <QFile>

#include "assess_hub.h"
#include "assessment_run.h"
#include "build_paths.h"
#include "dialog_service.h"
#include "run_progress.h"
#include "shipped_run.h"
#include "wizard_selection.h"

namespace kestran::test {

std::unique_ptr<DairyReport> dairy_report(const FarmLeftOut& left_out) {
    auto report = std::make_unique<DairyReport>();
    ProgramState& state = report->state;
    state = shipped_run_state(report->dir);
    state.current_farm_name = QStringLiteral("Home Farm");
    state.good_color_value = QStringLiteral("11075496");
    state.zero_color_value = QStringLiteral("16777215");
    state.bad_color_value = QStringLiteral("8421631");
    state.processing_time_text = QStringLiteral("1 second");
    InMemorySelection wizard;
    select_reference_dairy(wizard, state);
    SilentProgress progress;
    ScriptedDialogService dialogs;
    AssessmentRun run{state, report->ctx, wizard, progress, dialogs, report->store, nullptr, {}};
    if (!assess_hub(run)) return nullptr;
    report->ctx.left_out = left_out;

    const QDir program(kestran::build_paths::program_dir());
    if (!QDir().mkpath(report->folder())) return nullptr;
    for (const char* assets : {"graphics", "javascript"})
        if (!QFile::link(program.filePath(QLatin1String(assets)),
                         QDir(report->folder()).filePath(QLatin1String(assets))))
            return nullptr;
    PageWriter page;
    if (!write_farm_report_pages(page, report->grids(), state, report->ctx.impacts.Imp_List,
                                 report->folder()))
        return nullptr;
    return report;
}

}  // namespace kestran::test
