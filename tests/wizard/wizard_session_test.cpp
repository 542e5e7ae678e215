// The wizard without its window on the shipped core database: the run before a policy close and
// what follows the report window.

#include "wizard_session.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <ostream>

#include "core_changes.h"
#include "database.h"
#include "grid_titles.h"
#include "one_field_lookups.h"
#include "recording_progress.h"
#include "selection_tree_nodes.h"
#include "session_input.h"
#include "shipped_core_db.h"
#include "shipped_run.h"
#include "user_database_files.h"

namespace kestran {
namespace {

using test::tick_class_alone;

// Counts the reports shown and keeps the economics column of each one's mitigation options by
// class; its basket ticks `apply` (a class of each modifier) and asks for as many re-runs as
// told, and the message dialog answers the question after each from `answers`.
class BasketReport : public ReportDisplay {
  public:
    void html_report(ProgramState& state, RunContext& ctx, const CarbonCharts&,
                     TreeModel& TreeView3, RunProgress&) override {
        ++shown;
        std::map<long long, QString>& shown_costs = costs.emplace_back();
        const Grid& options = ctx.miti.MitPotMain;
        for (int r = 1; r < options.Rows(); ++r)
            shown_costs[options.TextMatrix(r, MitPotMainCol::ClassId).toLongLong()] =
                options.TextMatrix(r, MitPotMainCol::Economics).left(4);
        if (reruns_to_ask > 0) {
            --reruns_to_ask;
            for (long long class_id : apply) tick_class_alone(TreeView3, class_id);
            apply.clear();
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
    std::vector<std::map<long long, QString>> costs;  // per report: capital, "#", annual change
    std::vector<long long> apply;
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

// Enterprise and sub-components of the reference dairy farm ticked, on step 1.
void tick_dairy(WizardSession& session) {
    tick_codes(session.TreeView1, {"E1"});
    session.List3.AddItem("S12");
    session.List3.AddItem("S13");
    session.List3.AddItem("S7");
}

// The reference dairy farm ticked and taken on to step 5.
void to_step5(WizardSession& session) {
    tick_dairy(session);
    session.next();
    session.next();
    tick_codes(session.TreeView3, {"N1", "N7", "N27"});
    session.next();
    session.next();
    ASSERT_EQ(session.steps().step(), 5);
}

QStringList entries(const ListModel& list) {
    QStringList texts;
    for (int i = 0; i < list.ListCount(); ++i) texts << list.List(i);
    return texts;
}

class Session : public testing::Test {
  protected:
    Session() { EXPECT_FALSE(session.form_load()); }
    void tick_dairy() { kestran::tick_dairy(session); }
    void to_step5() { kestran::to_step5(session); }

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

// After the basket's Apply the options' costs are changes from the classes now in use: 3-NOP
// (capital 0, annual 3) replaces "No additive" (0 and 0), so 3-NOP costs nothing more a year and
// going back to no additive saves its 3; the other modifiers' options cost as before.
TEST_F(Session, AfterTheBasketsApplyTheCostsCompareWithTheClassesNowInUse) {
    to_step5();
    report.reruns_to_ask = 1;
    report.apply = {2};
    report.answers = {msgbox::No};
    session.next();
    ASSERT_EQ(report.shown, 2);
    const std::map<long long, QString>& before = report.costs[0];
    const std::map<long long, QString>& after = report.costs[1];
    EXPECT_EQ(before.at(2), "0#+3");
    EXPECT_EQ(before.at(1), "0#+0");
    EXPECT_EQ(after.at(2), "0#+0");
    EXPECT_EQ(after.at(1), "0#-3");
    EXPECT_EQ(after.at(29), "0#+0");
    EXPECT_EQ(after.at(31), before.at(31));
    EXPECT_EQ(after.at(31), "3#+1");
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

// A farm saved with urea treated with a urease inhibitor before urea N had its own quantity gave
// all its fertiliser N as mineral N, which the inhibitor's factors took as urea. It opens with
// that N as urea N, says so once, and totals what it did: 10000 kg N x (direct 0.0000157143 +
// indirect with the inhibitor 0.00000416429) t N2O x 298 = 59.2381982 t CO2e. Saved again, it
// keeps the inhibitor, with the N on urea N.
TEST_F(Session, AFarmSavedWithTreatedUreaAsMineralNOpensWithItAsUreaN) {
    const QString path = dir.filePath(QStringLiteral("fertiliser.kmd"));
    create_farm_save_db(path);
    {
        Database farm = Database::open(path);
        for (const char* code : {"E6", "C9", "S24", "S25", "M5", "N9", "M13", "N33", "M15", "N38"})
            farm.execute(QStringLiteral("INSERT INTO [XSave Items] VALUES (?)"),
                         {QString::fromLatin1(code)});
        farm.execute(QStringLiteral("INSERT INTO [XSave Data] VALUES (9, 10000)"));
    }
    state.current_assessment_path = path;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dbases")));
    state.files_db_path = dir.filePath(QStringLiteral("dbases/KESTRAN_Files.mdb"));
    state.no_mitigation = 1;
    dialogs.answer_msgbox(msgbox::OK);
    WizardSession opened{state, dialogs, progress, settings, &report};
    ASSERT_TRUE(opened.form_load());
    opened.Start();
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_TRUE(dialogs.asked()[0].prompt.contains(QStringLiteral("10000 kg N")))
        << dialogs.asked()[0].prompt.toStdString();
    EXPECT_EQ(report.shown, 1);
    EXPECT_NEAR(state.current_total_emissions, 59.2381982, 1e-7);

    ASSERT_TRUE(opened.file().mnuFileSave());
    Database saved = Database::open(path);
    QStringList codes;
    for (Recordset rs = saved.OpenRecordset(Select(QStringLiteral("XSave Items"))); !rs.Eof();
         rs.MoveNext())
        codes << rs.text(QStringLiteral("Numbers"));
    for (const char* code : {"S24", "S25", "S47", "S48", "M15", "N38"})
        EXPECT_TRUE(codes.contains(QString::fromLatin1(code))) << code;
    std::map<long long, double> quantities;
    for (Recordset rs = saved.OpenRecordset(Select(QStringLiteral("XSave Data"))); !rs.Eof();
         rs.MoveNext())
        quantities[rs.whole(QStringLiteral("Data Item ID"))] =
            rs.number(QStringLiteral("User Data"));
    EXPECT_EQ(quantities[9], 0);
    EXPECT_EQ(quantities[36], 10000);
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

// A wizard of its own on the core database at `core`, with nothing open.
struct WizardOnCore {
    QTemporaryDir dir;
    ProgramState state;
    ScriptedDialogService dialogs;
    CaptionProgress progress;
    SettingsStore settings;
    BasketReport report;
    std::unique_ptr<WizardSession> session;

    explicit WizardOnCore(const QString& core) : state(test::shipped_run_state(dir)) {
        state.core_db_path = core;
        session = std::make_unique<WizardSession>(state, dialogs, progress, settings, &report);
        EXPECT_FALSE(session->form_load());
    }
};

// What step 5 shows and the run after it gives.
struct Step5 {
    QStringList variable_modifiers;  // List5
    QString calculations;            // Label10
    int options = 0;
    double total = 0;
    bool operator==(const Step5&) const = default;
};

void PrintTo(const Step5& s, std::ostream* out) {
    *out << s.variable_modifiers.join(u'|').toStdString() << "; " << s.calculations.toStdString()
         << "; " << s.options << " options; " << s.total;
}

Step5 step5_and_run(WizardOnCore& wizard) {
    Step5 shown{entries(wizard.session->List5), wizard.progress.captions["Label10"]};
    wizard.session->next();
    EXPECT_EQ(wizard.report.shown, 1);
    shown.options = wizard.state.calc_count;
    shown.total = wizard.state.current_total_emissions;
    return shown;
}

// The wizard open at step 5 while the core changes under it, each way a core changes (an
// administrator's Save, another program's write, an update laid over it): the dietary crude
// protein (modifier 12, classes 27 and 28) made fixed. Back to the quantities and on to step 5
// again, the wizard offers what a wizard opened afresh on the changed core offers, and its run
// gives the same options and total: the modifier no longer among the variable ones, the
// calculations counted without its classes. Before, the names and class types read at the start
// stayed: the modifier was still offered and its classes counted and searched.
TEST(SessionOnAChangedCore, Step5FollowsTheCoreAsItStandsAsAFreshStartDoes) {
    const QString made_fixed = QStringLiteral(
        "UPDATE [Modifiers] SET [Mod Type] = 1 WHERE [Modifier ID] = 12;"
        "UPDATE [Modifier Classes] SET [Mod Type] = 1 WHERE [Mod ID] = 12;");
    for (const test::CoreChange& change : test::kCoreChanges) {
        SCOPED_TRACE(change.name);
        QTemporaryDir dir;
        const QString core = test::copy_of_shipped_core_db(dir).path();
        WizardOnCore open(core);
        to_step5(*open.session);
        const QStringList before = entries(open.session->List5);
        const QString modifier_12 = get_modifier_name(*open.state.core_lookup_tables(), 12);
        ASSERT_TRUE(before.contains(modifier_12)) << before.join(u'|').toStdString();

        change.apply(core, made_fixed);
        open.session->back();
        open.session->next();
        ASSERT_EQ(open.session->steps().step(), 5);
        const Step5 changed_under_it = step5_and_run(open);

        WizardOnCore fresh(core);
        to_step5(*fresh.session);
        const Step5 fresh_start = step5_and_run(fresh);
        EXPECT_FALSE(fresh_start.variable_modifiers.contains(modifier_12));
        EXPECT_EQ(changed_under_it, fresh_start);
        EXPECT_TRUE(open.dialogs.asked().empty()) << open.dialogs.asked()[0].prompt.toStdString();
    }
}

}  // namespace
}  // namespace kestran
