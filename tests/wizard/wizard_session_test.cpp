// The wizard without its window on the shipped core database: the run before a policy close and
// what follows the report window.

#include "wizard_session.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

#include "database.h"
#include "recording_progress.h"
#include "selection_tree_nodes.h"
#include "shipped_run.h"

namespace kestran {
namespace {

// Counts the reports shown; its basket asks for as many re-runs as told, and the message dialog
// answers the question after each from `answers`.
class BasketReport : public ReportDisplay {
  public:
    void html_report(ProgramState& state, RunContext&, const CarbonCharts&, TreeModel&,
                     RunProgress&) override {
        ++shown;
        if (reruns_to_ask > 0) {
            --reruns_to_ask;
            state.rerun_requested = 1;
        }
    }
    int ask_miti_calc_options() override {
        ++asked;
        const int answer = answers.at(0);
        answers.erase(answers.begin());
        return answer;
    }
    int shown = 0;
    int reruns_to_ask = 0;
    int asked = 0;
    std::vector<int> answers;
};

// Keeps the last caption each label was given.
class CaptionProgress : public test::RecordingProgress {
  public:
    void set_caption(const QString& name, const QString& text) override { captions[name] = text; }
    std::map<QString, QString> captions;
};

void tick_codes(TreeModel& tree, std::initializer_list<const char*> codes) {
    for (const char* code : codes)
        for (int i = 1; i <= tree.Count(); ++i)
            if (item_code(tree, i) == code) tree.node(i).Checked = true;
}

class Session : public testing::Test {
  protected:
    Session() { EXPECT_FALSE(session.form_load()); }
    // Enterprise and sub-components of the reference dairy farm ticked, on step 1.
    void tick_dairy() {
        tick_codes(session.TreeView1, {"E1"});
        session.List3.AddItem("S12");
        session.List3.AddItem("S13");
        session.List3.AddItem("S7");
    }
    void to_step5() {
        tick_dairy();
        session.next();
        session.next();
        tick_codes(session.TreeView3, {"N1", "N7", "N27"});
        session.next();
        session.next();
        ASSERT_EQ(session.steps().step(), 5);
    }

    QTemporaryDir dir;
    ProgramState state = test::shipped_run_state(dir);
    ScriptedDialogService dialogs;
    CaptionProgress progress;
    SettingsStore settings;
    BasketReport report;
    WizardSession session{state, dialogs, progress, settings, &report};
};

TEST_F(Session, RunForPolicyStopsOnTheFirstRefusingStep) {
    dialogs.answer_msgbox(msgbox::OK);
    dialogs.answer_msgbox(msgbox::OK);
    session.run_assess_for_policy();
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].prompt, "Please select one or more enterprises.");
    EXPECT_EQ(session.steps().step(), 1);

    tick_dairy();
    session.run_assess_for_policy();
    // The modifiers' classes are still to be chosen.
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_TRUE(dialogs.asked()[1].prompt.startsWith("Please select an item under "));
    EXPECT_EQ(session.steps().step(), 3);
    EXPECT_EQ(report.shown, 0);
    EXPECT_DOUBLE_EQ(state.current_total_emissions, -99);
}

// Leaving the quantities shows the wait pointer while the quick mitigation list is built and
// the calculations are counted (which shows it too).
TEST_F(Session, TheQuickMitigationListIsBuiltUnderTheWaitPointer) {
    tick_dairy();
    session.next();
    session.next();
    tick_codes(session.TreeView3, {"N1", "N7", "N27"});
    session.next();
    ASSERT_EQ(session.steps().step(), 4);
    progress.calls.clear();
    session.next();
    ASSERT_EQ(session.steps().step(), 5);
    EXPECT_EQ(progress.calls, QStringList({"busy", "busy", "normal", "normal"}));
    EXPECT_GT(session.ListView1.Count(), 0);
}

// After the run had timed its options, step 5 still called the time "unknown (first time run)".
TEST_F(Session, AfterARunStep5EstimatesFromTheRunsTiming) {
    to_step5();
    const QString before = progress.captions["Label10"];
    EXPECT_TRUE(
        before.endsWith(" calculations.  Estimated processing time: unknown (first time run)"))
        << before.toStdString();
    session.next();
    ASSERT_EQ(report.shown, 1);
    ASSERT_GT(state.seconds_per_calc, 0);
    const QString after = progress.captions["Label10"];
    EXPECT_TRUE(after.startsWith(before.left(before.indexOf(" Estimated")))) << after.toStdString();
    EXPECT_FALSE(after.contains("unknown")) << after.toStdString();
    EXPECT_TRUE(after.contains(
        QRegularExpression(" Estimated processing time: (\\d+ seconds?|\\d+ to \\d+ minutes)$")))
        << after.toStdString();
}

TEST_F(Session, RunForPolicyLeavesTheRemainingStepsAndRuns) {
    tick_dairy();
    session.next();
    session.next();
    tick_codes(session.TreeView3, {"N1", "N7", "N27"});
    session.flags().unsaved_changes = 0;
    session.run_assess_for_policy();
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(report.shown, 1);
    EXPECT_EQ(session.steps().step(), 5);
    EXPECT_EQ(session.flags().pending_run_kind, 0);
    EXPECT_EQ(session.flags().unsaved_changes, 1);
    EXPECT_NE(state.current_total_emissions, -99);
}

// The question after the basket's Apply is the message dialog's, with its "Do not show this
// dialog again", never a plain message box.
TEST_F(Session, ABasketAnsweredNoRunsAgainAtOnce) {
    to_step5();
    report.reruns_to_ask = 1;
    report.answers = {msgbox::No};
    session.next();
    EXPECT_EQ(report.shown, 2);
    EXPECT_EQ(report.asked, 1);
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(state.rerun_requested, 0);
    EXPECT_EQ(session.flags().unsaved_changes, 1);

    // Switched off in the dialog: the next Apply calculates without asking.
    state.do_not_show_miticalc_options = 1;
    report.reruns_to_ask = 1;
    session.next();
    EXPECT_EQ(report.shown, 4);
    EXPECT_EQ(report.asked, 1);
}

// The hidden "HTML Rep" button shows the report of the results as they stand, on step 5 only.
TEST_F(Session, TheHiddenReportButtonReportsWithoutCalculating) {
    tick_dairy();
    session.Command12_Click();
    EXPECT_EQ(report.shown, 0);
    session.next();
    session.next();
    tick_codes(session.TreeView3, {"N1", "N7", "N27"});
    session.next();
    session.next();
    ASSERT_EQ(session.steps().step(), 5);
    session.Command12_Click();
    EXPECT_EQ(report.shown, 1);
    EXPECT_DOUBLE_EQ(state.current_total_emissions, -99);
    EXPECT_EQ(session.steps().step(), 5);

    // Its basket's Apply, answered No, calculates and reports again.
    report.reruns_to_ask = 1;
    report.answers = {msgbox::No};
    session.Command12_Click();
    EXPECT_EQ(report.shown, 3);
    EXPECT_NE(state.current_total_emissions, -99);
    EXPECT_EQ(state.rerun_requested, 0);
}

TEST_F(Session, ABasketAnsweredYesReturnsToTheOptions) {
    to_step5();
    report.reruns_to_ask = 1;
    report.answers = {msgbox::Yes};
    session.flags().unsaved_changes = 0;
    session.next();
    EXPECT_EQ(report.shown, 1);
    EXPECT_EQ(session.steps().step(), 5);
    EXPECT_EQ(session.flags().pending_run_kind, 2);
    EXPECT_EQ(session.flags().unsaved_changes, 1);
    EXPECT_EQ(state.rerun_requested, 0);
}

TEST_F(Session, ARunIsNeverLeftInRunModeOrWithARerunPending) {
    state.wizard_mode = 2;
    state.rerun_requested = 1;
    WizardSession fresh{state, dialogs, progress, settings, &report};
    fresh.form_load();
    EXPECT_EQ(state.rerun_requested, 0);
    EXPECT_TRUE(fresh.query_close());
    EXPECT_EQ(state.wizard_mode, 0);
}

// The policy window opens a project in run mode without choosing a scenario: the plain tables it
// looks for are not in a project file, which then holds nothing to show or load.
TEST_F(Session, AProjectWithoutThePlainTablesHoldsNoSavedData) {
    const QString project = dir.filePath(QStringLiteral("project.kpp"));
    Database::create(project).exec_script(
        "CREATE TABLE [XSave Items Baseline] (Numbers TEXT);"
        "INSERT INTO [XSave Items Baseline] VALUES ('E1');"
        "CREATE TABLE [XSave Farm Baseline] (Farm TEXT);"
        "INSERT INTO [XSave Farm Baseline] VALUES ('Baseline farm');");
    state.policy_project_path = project;
    dialogs.answer_msgbox(msgbox::OK);
    WizardSession fresh{state, dialogs, progress, settings, &report};
    ASSERT_TRUE(fresh.form_load());
    fresh.Start();
    EXPECT_EQ(state.saved_results_loaded, 0);
    EXPECT_DOUBLE_EQ(state.saved_total_emissions, -99);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].prompt, "Please select one or more enterprises.");
    EXPECT_EQ(fresh.steps().step(), 1);
    EXPECT_TRUE(fresh.farm_name().isEmpty());
    EXPECT_EQ(fresh.flags().unsaved_changes, 0);
    EXPECT_FALSE(fresh.busy());
    EXPECT_EQ(report.shown, 0);
}

}  // namespace
}  // namespace kestran
