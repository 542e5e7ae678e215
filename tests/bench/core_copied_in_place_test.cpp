// The run the headless tool makes of a farm file (the farm read from the file, the run on a
// workspace it holds), made twice in one process around a core copied over the open one in
// place; the tool itself, started afresh on the copied core, gives the same.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "assess_hub.h"
#include "assessment_run.h"
#include "bench_tool_run.h"
#include "build_paths.h"
#include "cores_copied_in_place.h"
#include "dialog_service.h"
#include "lookup_tables.h"
#include "run_context.h"
#include "run_progress.h"
#include "run_workspace.h"
#include "saved_farm.h"
#include "settings_store.h"

namespace kestran {
namespace {

const QString kShippedCore =
    kestran::build_paths::program_dir() + QStringLiteral("/dbases/kestran1.mdb");

// The tool's run of `farm` on `core`, without the search, in this process: its total emissions,
// or -99 when it stopped, with what it said.
struct ToolPathRun {
    double total = -99;
    QStringList said;
};

ToolPathRun run_as_the_tool_runs(const QString& core, const QString& farm,
                                 const QString& workspace_path) {
    ProgramState state;
    state.core_db_path = core;
    state.workspace_db_path = workspace_path;
    state.decimal_separator = QStringLiteral(".");
    state.ch4_gwp = 25;
    state.n2o_gwp = 298;
    state.current_total_emissions = -99;
    InMemorySelection selection;
    const SavedFarmNotes notes = load_saved_farm(farm, state, selection);
    EXPECT_TRUE(notes.stop.isEmpty()) << notes.stop.toStdString();
    selection.check7 = 1;
    RunWorkspace workspace(workspace_path, RunWorkspace::Opening::Fresh, {core, farm});
    RunContext ctx;
    SilentProgress progress;
    ScriptedDialogService dialogs;
    dialogs.answer_msgbox(msgbox::OK);
    SettingsStore settings;
    AssessmentRun run{state, ctx, selection, progress, dialogs, settings, nullptr, {}};
    run.workspace = &workspace;
    ToolPathRun made;
    if (assess_hub(run)) made.total = state.current_total_emissions;
    for (const auto& asked : dialogs.asked()) made.said << asked.prompt;
    return made;
}

// The reference dairy farm on the shipped core with the enteric factor set to 0.2 with sqlite3:
// 100 cows x 0.2 x 25 = 500 in place of 292.5, 429.3810226 - 292.5 + 500 = 636.8810226. Each copy
// of the shipped core with one other change laid over it in place, its change count equal, is
// what the next run in the same process reads, as the tool started afresh reads it: at 0.15,
// 429.3810226 - 292.5 + 100 x 0.15 x 25 = 511.8810226; the row twice alike counted once,
// 429.3810226; twice at 0.117 and 0.2, refused, naming the table and the key; at 0.15 again, of
// the core's size with its modification time put back, 511.8810226.
TEST(CoreCopiedInPlace, TheRunTheToolMakesReadsTheCopyAsTheToolStartedAfreshDoes) {
    const struct {
        double total;
        const char* tool_total;
    } kCopies[] = {{511.8810226, "TOTAL\t511.8810226\t0"},
                   {429.3810226, "TOTAL\t429.3810226\t0"},
                   {-99, nullptr},
                   {511.8810226, "TOTAL\t511.8810226\t0"}};
    static_assert(std::size(kCopies) == std::size(test::kCoresCopiedInPlace));
    for (std::size_t i = 0; i < std::size(kCopies); ++i) {
        const test::CoreCopiedInPlace& copied = test::kCoresCopiedInPlace[i];
        SCOPED_TRACE(copied.name);
        QTemporaryDir dir;
        const QString core = dir.filePath(QStringLiteral("core.mdb"));
        ASSERT_TRUE(QFile::copy(kShippedCore, core));
        QFile::setPermissions(core, QFile::ReadOwner | QFile::WriteOwner);
        test::enteric_factor_at_0_2(core);
        const QString farm = test::save_dairy_farm(dir);
        const QString workspace = dir.filePath(QStringLiteral("ws.mdb"));
        const ToolPathRun before = run_as_the_tool_runs(core, farm, workspace);
        EXPECT_NEAR(before.total, 636.8810226, 1e-7) << before.said.join(u'\n').toStdString();

        test::copy_over_in_place(kShippedCore, core, copied);
        const ToolPathRun after = run_as_the_tool_runs(core, farm, workspace);
        EXPECT_NEAR(after.total, kCopies[i].total, 1e-7);
        const test::ToolRun tool = test::run_bench_tool(
            dir.path(),
            {QStringLiteral("--core"), core, QStringLiteral("--workspace"),
             dir.filePath(QStringLiteral("tool.mdb")), QStringLiteral("--no-mitigation"), farm});
        if (!copied.refused) {
            EXPECT_TRUE(after.said.isEmpty()) << after.said.join(u'\n').toStdString();
            EXPECT_EQ(tool.exit_code, 0) << tool.errors.toStdString();
            EXPECT_EQ(tool.output.value(1), kCopies[i].tool_total) << tool.errors.toStdString();
            continue;
        }
        const QString named = test::differing_rows_named(test::kEntericRow);
        ASSERT_EQ(after.said.size(), 1) << after.said.join(u'\n').toStdString();
        EXPECT_TRUE(after.said[0].contains(named)) << after.said[0].toStdString();
        EXPECT_EQ(tool.exit_code, 1);
        EXPECT_TRUE(tool.errors.contains(named)) << tool.errors.toStdString();
    }
}

}  // namespace
}  // namespace kestran
