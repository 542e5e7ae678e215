/*
 * Checks how the report's follow-up is chosen and repeated. follow_up_after_report picks the next
 * step from the state's rerun and do-not-show flags, and asks its question through a callback only
 * when those flags leave the choice open. repeat_run_step keeps calling a step for as long as the
 * step returns RunStep.
 */
#include "report_follow_up.h"

#include <gtest/gtest.h>

namespace kestran {
namespace {

// Read row by row: without a rerun request nothing follows and nothing is asked. With a rerun
// request and the options question turned off, the step runs again unasked. Otherwise the answer
// decides: 7 gives RunStep, and 6 or 2 give MitigationOptionsStep.
TEST(ReportFollowUp, ByApplyQuestionSettingAndAnswer) {
    const struct {
        int rerun_requested;
        int do_not_show;
        int answer;  // 0: the question must not be asked
        ReportFollowUp follow_up;
    } cases[] = {
        {0, 0, 0, ReportFollowUp::None},
        {0, 1, 0, ReportFollowUp::None},
        {1, 1, 0, ReportFollowUp::RunStep},
        {1, 0, 7, ReportFollowUp::RunStep},
        {1, 0, 6, ReportFollowUp::MitigationOptionsStep},
        {1, 0, 2, ReportFollowUp::MitigationOptionsStep},
    };
    for (const auto& c : cases) {
        ProgramState state;
        state.rerun_requested = c.rerun_requested;
        state.do_not_show_miticalc_options = c.do_not_show;
        int asked = 0;
        const ReportFollowUp follow_up = follow_up_after_report(state, [&] {
            ++asked;
            return c.answer;
        });
        EXPECT_EQ(follow_up, c.follow_up) << c.rerun_requested << c.do_not_show << c.answer;
        // The callback must run exactly once when a case has an answer, and never when the answer
        // is 0.
        EXPECT_EQ(asked, c.answer ? 1 : 0);
    }
}

// Each Apply runs the step again after the last one has returned: never one inside another.
TEST(ReportFollowUp, RepeatedApplyLoopsWithoutNesting) {
    // depth rises on entry and falls before the return, so deepest stays 1 only if each call
    // begins after the last has returned. The fourth call returns MitigationOptionsStep, which
    // ends the loop.
    int runs = 0, depth = 0, deepest = 0;
    const ReportFollowUp last = repeat_run_step([&] {
        deepest = std::max(deepest, ++depth);
        const bool again = ++runs < 4;
        --depth;
        return again ? ReportFollowUp::RunStep : ReportFollowUp::MitigationOptionsStep;
    });
    EXPECT_EQ(last, ReportFollowUp::MitigationOptionsStep);
    EXPECT_EQ(runs, 4);
    EXPECT_EQ(deepest, 1);
    runs = 0;
    // A first result other than RunStep is returned at once, after one call.
    EXPECT_EQ(repeat_run_step([&] { return ++runs, ReportFollowUp::None; }), ReportFollowUp::None);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace kestran
