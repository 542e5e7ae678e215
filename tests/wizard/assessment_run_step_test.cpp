/*
 * Tests two wizard decisions against scripted message-box answers and stub callbacks. The first is
 * whether the run step calculates, with which run kind, and whether it asks "Display previous
 * results". The second is whether closing the wizard goes ahead after its questions, each answer
 * leading to a save, a run for the policy, focus on the farm name, or a close. Each case fixes the
 * program state and pending run kind, then checks the callbacks that ran, the questions asked, and
 * the flags left behind. Opening the wizard is checked to clear any earlier rerun request.
 */
#include "assessment_run_step.h"

#include <gtest/gtest.h>

#include <optional>

#include "qt_print.h"

namespace kestran {
namespace {

// One row of the run-step table: the state and pending run kind handed to the step, and what it
// must then do.
struct RunCase {
    const char* name;
    // 0 means no run is pending; the table's nonzero kinds (OptionsChanged 1, DataChanged 2) reach
    // the calculation unchanged.
    int pending_run_kind;
    int rerun_requested;
    int saved_results_loaded;
    bool policy;
    int no_mitigation;
    std::optional<int> answer;           // to "Display previous results", when it is asked
    std::optional<int> calculated_with;  // the run kind the calculation starts with
};

class RunStep : public testing::TestWithParam<RunCase> {};

TEST_P(RunStep, DecidesWhetherToCalculate) {
    const RunCase& c = GetParam();
    ProgramState state;
    state.rerun_requested = c.rerun_requested;
    state.saved_results_loaded = c.saved_results_loaded;
    state.no_mitigation = c.no_mitigation;
    if (c.policy) state.policy_project_path = "/farms/project.kpp";
    WizardFlags flags;
    flags.pending_run_kind = c.pending_run_kind;
    ScriptedDialogService dialogs;
    if (c.answer) dialogs.answer_msgbox(*c.answer);
    std::optional<int> calculated_with;
    int reports = 0;
    run_assessment_step(state, flags, dialogs,
                        {[&] {
                             // Records the run kind the step handed over, then clears it, so a
                             // calculated case ends with no run pending just as an uncalculated
                             // case that started at 0 does.
                             calculated_with = flags.pending_run_kind;
                             flags.pending_run_kind = 0;
                             return true;
                         },
                         [&] { ++reports; }});
    EXPECT_EQ(calculated_with, c.calculated_with);
    // In this table, only saved results with no policy, no pending kind and no rerun request lead
    // to the question; every other case must not ask.
    ASSERT_EQ(dialogs.asked().size(), c.answer ? 1u : 0u);
    if (c.answer) {
        EXPECT_EQ(dialogs.asked()[0].title, "Display previous results");
    }
    // The report opens exactly once in every case, whether the step calculated or showed the saved
    // results.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(state.rerun_requested, 0);
    EXPECT_EQ(flags.pending_run_kind, 0);
}

// For example, in SavedResultsRecalculated saved results are loaded and the user answers No, so
// the step calculates with run kind 2.
INSTANTIATE_TEST_SUITE_P(
    Wizard, RunStep,
    testing::Values(RunCase{"SavedResultsShown", 0, 0, 1, false, 0, msgbox::Yes, std::nullopt},
                    RunCase{"SavedResultsRecalculated", 0, 0, 1, false, 0, msgbox::No, 2},
                    RunCase{"PolicyRecalculatesWithoutAsking", 0, 0, 1, true, 0, std::nullopt, 2},
                    RunCase{"NothingSavedNoMitigation", 0, 0, 0, false, 1, std::nullopt, 1},
                    RunCase{"OptionsChanged", 1, 0, 1, false, 0, std::nullopt, 1},
                    RunCase{"DataChanged", 2, 0, 1, false, 0, std::nullopt, 2},
                    RunCase{"RerunPendingShowsTheGrids", 0, 1, 1, false, 0, std::nullopt,
                            std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A failed calculation has said that the earlier results are kept; a report of them would pass
// for the new run's, so none opens, in the farm wizard as in a policy project's run.
TEST(RunStepFailure, OpensNoReport) {
    // Both the farm wizard and a policy project's run, each with run kind 2 pending and a
    // calculation that returns false.
    for (const bool policy : {false, true}) {
        ProgramState state;
        if (policy) state.policy_project_path = "/farms/project.kpp";
        state.rerun_requested = 0;
        WizardFlags flags;
        flags.pending_run_kind = 2;
        ScriptedDialogService dialogs;
        int calculations = 0;
        int reports = 0;
        run_assessment_step(state, flags, dialogs,
                            {[&] {
                                 ++calculations;
                                 return false;
                             },
                             [&] { ++reports; }});
        EXPECT_EQ(calculations, 1);
        EXPECT_EQ(reports, 0) << "policy " << policy;
        EXPECT_EQ(state.rerun_requested, 0);
    }
}

TEST(WizardOpening, ForgetsAnEarlierRerunRequest) {
    ProgramState state;
    state.rerun_requested = 1;
    wizard_opened(state);
    EXPECT_EQ(state.rerun_requested, 0);
}

struct CloseCase {
    const char* name;
    bool policy;
    int pending_run_kind;
    const char* farm_name;
    int unsaved_changes;
    std::vector<int> answers;
    // What the save callback returns; false, as in SaveDialogCancelled, keeps the wizard open even
    // after Yes.
    bool save_writes;
    bool closes;
    const char* done;  // what ran: "s" save, "r" run for policy, "f" focus on the farm name
};

class CloseWizard : public testing::TestWithParam<CloseCase> {};

TEST_P(CloseWizard, AsksInTurn) {
    const CloseCase& c = GetParam();
    ProgramState state;
    state.wizard_mode = 1;
    state.rerun_requested = 1;
    if (c.policy) state.policy_project_path = "/farms/project.kpp";
    WizardFlags flags;
    flags.pending_run_kind = c.pending_run_kind;
    flags.unsaved_changes = c.unsaved_changes;
    ScriptedDialogService dialogs;
    // Answers are consumed in the order given, so the order of the questions is part of what each
    // case checks.
    for (int a : c.answers) dialogs.answer_msgbox(a);
    std::string done;
    const bool closes = query_close(state, flags, dialogs, c.farm_name,
                                    {[&] {
                                         done += 's';
                                         return c.save_writes;
                                     },
                                     [&] { done += 'r'; }, [&] { done += 'f'; }});
    EXPECT_EQ(closes, c.closes);
    EXPECT_EQ(done, c.done);
    // Every scripted answer must be used, and no further question asked.
    EXPECT_EQ(dialogs.asked().size(), c.answers.size());
    // A close clears both the wizard mode and the rerun request; a refused close leaves both at 1.
    EXPECT_EQ(state.wizard_mode, c.closes ? 0 : 1);
    EXPECT_EQ(state.rerun_requested, c.closes ? 0 : 1);
}

using msgbox::Cancel;
using msgbox::No;
using msgbox::Yes;

// In PolicyAllThree, three questions are asked; No, No, then Yes runs the save, which writes, so
// the wizard closes. In PolicyBlankNameYes, Yes moves focus to the farm name and the wizard stays
// open.
INSTANTIATE_TEST_SUITE_P(
    Wizard, CloseWizard,
    testing::Values(
        CloseCase{"NothingChanged", false, 0, "", 0, {}, false, true, ""},
        CloseCase{"SaveYes", false, 2, "", 1, {Yes}, true, true, "s"},
        CloseCase{"SaveDialogCancelled", false, 2, "", 1, {Yes}, false, false, "s"},
        CloseCase{"SaveNo", false, 2, "", 1, {No}, false, true, ""},
        CloseCase{"SaveCancel", false, 2, "", 1, {Cancel}, false, false, ""},
        CloseCase{"PolicyRunYes", true, 1, "Hill farm", 1, {Yes}, false, false, "r"},
        CloseCase{"PolicyRunCancel", true, 1, "Hill farm", 1, {Cancel}, false, false, ""},
        CloseCase{"PolicyRunNoThenSaveNo", true, 1, "Hill farm", 1, {No, No}, false, true, ""},
        CloseCase{"PolicyBlankNameYes", true, 0, "", 0, {Yes}, false, false, "f"},
        CloseCase{"PolicyBlankNameNo", true, 0, "", 0, {No}, false, true, ""},
        CloseCase{"PolicyAllThree", true, 2, "", 1, {No, No, Yes}, true, true, "s"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestran
