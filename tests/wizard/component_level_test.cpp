// A core database whose components' level labels and structure disagree: the wizard's steps
// offer a component where the structure lists it, and the run, Save, the main window's summary
// straight after and every reopening read its code at that same level, so what the wizard
// calculated and saved is never dropped afterwards. The headless tool reads the same
// (kestran_bench_run_test).

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "assessment_summary.h"
#include "component_level_cases.h"
#include "farm_items_not_in_core.h"
#include "lookup_tables.h"
#include "page_report.h"
#include "recording_progress.h"
#include "saved_farm_files.h"
#include "saved_farm_form.h"
#include "selection_tree_nodes.h"
#include "shipped_run.h"
#include "user_database_files.h"
#include "wizard_session.h"

namespace kestran {
namespace {

using test::PageReport;

void tick_codes(TreeModel& tree, std::initializer_list<const char*> codes) {
    for (const char* code : codes)
        for (int i = 1; i <= tree.Count(); ++i)
            if (item_code(tree, i) == QLatin1String(code)) tree.node(i).Checked = true;
}

void type_quantity(Grid& grid, long long data_id, const QString& text) {
    for (int r = 1; r < grid.Rows(); ++r)
        if (grid.TextMatrix(r, 3) == QString::number(data_id)) grid.setTextMatrix(r, 1, text);
}

// The item code of the parent of the node coded `code`; empty when the tree has no such node.
QString parent_code(const TreeModel& tree, const QString& code) {
    for (int i = 1; i <= tree.Count(); ++i)
        if (item_code(tree, i) == code)
            return tree.node(i).Parent > 0 ? item_code(tree, tree.node(i).Parent) : QString();
    return {};
}

std::vector<QString> saved_codes(const QString& path) {
    Database farm = Database::open_for_reading(path);
    return saved_item_codes(farm);
}

class ComponentLevel : public testing::Test {
  protected:
    ComponentLevel() {
        EXPECT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dbases")));
        state.files_db_path = dir.filePath(QStringLiteral("dbases/KESTRAN_Files.mdb"));
    }
    // The state on a copy of the shipped core with the case's change made.
    void use_core_of(const test::ComponentLevelCase& c) {
        const QString core = dir.filePath(QStringLiteral("core.mdb"));
        ASSERT_TRUE(test::copy_core_with(core, c));
        state.core_db_path = core;
    }
    // Opens the wizard on `path` as the main window's Run does, and calculates (again, when
    // the file holds results); the message naming what is not used, if any, is answered OK.
    // Gives the total.
    double reopen_and_run(const QString& path, bool holds_results, const QString& said) {
        state.current_assessment_path = path;
        PageReport report;
        WizardSession wizard{state, dialogs, progress, settings, &report};
        const std::size_t asked_before = dialogs.asked().size();
        if (!said.isEmpty()) dialogs.answer_msgbox(msgbox::OK);
        if (holds_results) dialogs.answer_msgbox(msgbox::No);  // Display previous results
        EXPECT_TRUE(wizard.form_load());
        wizard.Start();
        EXPECT_TRUE(report.written);
        QStringList missing;
        for (std::size_t i = asked_before; i < dialogs.asked().size(); ++i)
            if (dialogs.asked()[i].title == "Missing data") missing << dialogs.asked()[i].prompt;
        EXPECT_EQ(missing, said.isEmpty() ? QStringList()
                                          : QStringList{kFarmItemsLeftOutText +
                                                        QStringLiteral("\n\n") + said});
        wizard.closed();
        return state.current_total_emissions;
    }

    QTemporaryDir dir;
    ProgramState state = test::shipped_run_state(dir);
    ScriptedDialogService dialogs;
    test::RecordingProgress progress;
    SettingsStore settings;
};

// On each core the new assessment's steps offer the dairy farm's components where the structure
// lists them; the run calculates what is ticked, Save As writes those codes, and the summary
// and the reopened wizard read them back alike, naming nothing. The farm as saved on the shipped
// core reads on this core as the structure says: the enteric fermentation listed under no
// component is named and left out, by the summary and at the reopening.
TEST_F(ComponentLevel, TheWizardAndItsReadersTakeTheLevelFromTheStructure) {
    for (const test::ComponentLevelCase& c : test::kComponentLevelCases) {
        SCOPED_TRACE(c.label);
        use_core_of(c);
        const QString steps_file = dir.filePath(QStringLiteral("steps.kmd"));
        QFile::remove(steps_file);
        double calculated = 0;
        {
            PageReport report;
            state.current_assessment_path.clear();
            WizardSession wizard{state, dialogs, progress, settings, &report};
            EXPECT_FALSE(wizard.form_load());
            tick_codes(wizard.TreeView1, {"E1"});
            wizard.next();
            EXPECT_EQ(parent_code(wizard.TreeView2, QStringLiteral("S12")),
                      c.enteric_offered ? QStringLiteral("C1") : QString());
            tick_codes(wizard.TreeView2, {"C1", "S12", "S13", "S7"});
            wizard.next();
            tick_codes(wizard.TreeView3, {"N1", "N7", "N27"});
            wizard.next();
            type_quantity(wizard.MSFlexGrid2, 1, QStringLiteral("100"));
            type_quantity(wizard.MSFlexGrid2, 45, QStringLiteral("50"));
            wizard.next();
            ASSERT_EQ(wizard.steps().step(), 5);
            wizard.next();
            ASSERT_EQ(report.shown, 1);
            calculated = state.current_total_emissions;
            EXPECT_NEAR(calculated, c.enteric_offered ? 429.3810226 : 136.8810226, 1e-7);
            dialogs.answer_file(steps_file);
            ASSERT_TRUE(wizard.file().mnuFileSaveAs());
            wizard.closed();
        }
        const std::vector<QString> written = saved_codes(steps_file);
        EXPECT_EQ(std::count(written.begin(), written.end(), QStringLiteral("S12")),
                  c.enteric_offered ? 1 : 0);

        state.current_assessment_path = steps_file;
        AssessmentItems items = load_assessment_items(state);
        EXPECT_TRUE(items.not_in_core.isEmpty()) << items.not_in_core.join('|').toStdString();
        EXPECT_EQ(items.List2.ListCount(), c.enteric_offered ? 3 : 2);
        EXPECT_NEAR(reopen_and_run(steps_file, true, QString()), calculated, 1e-7);

        const QString saved_file = test::save_dairy_farm(dir, 100, QStringLiteral("saved.kmd"));
        state.current_assessment_path = saved_file;
        items = load_assessment_items(state);
        EXPECT_EQ(items.not_in_core, c.said.isEmpty() ? QStringList() : QStringList{c.said});
        EXPECT_EQ(items.List2.ListCount(), c.said.isEmpty() ? 3 : 2);
        EXPECT_NEAR(reopen_and_run(saved_file, false, c.said), c.total, 1e-7);
        QFile::remove(saved_file);
    }
}

}  // namespace
}  // namespace kestran
