/*
 * Tests how many mitigation calculations a run will try and how long they should take. The fixture
 * ticks component rows in the wizard's list, offers modifiers in list5, stores a per-calculation
 * rate in the state, calls estimate_mitigation_calcs and reads the caption it wrote for Label10
 * through a progress sink that records captions. Parameterised suites check the count over mixes
 * of ticked components and selected modifiers, the component IDs left in List9, and the wording of
 * the time text across its ranges.
 */
#include "processing_time_estimate.h"

#include <gtest/gtest.h>

#include <QHash>
#include <vector>

#include "qt_print.h"
#include "results_test_run.h"

namespace kestran {
namespace {

// Keeps the last text set for each label, so a test reads exactly what the estimate wrote.
class CaptionRecorder : public SilentProgress {
  public:
    void set_caption(const QString& label, const QString& text) override { captions[label] = text; }
    QHash<QString, QString> captions;
};

// A component ID and whether its list row is ticked; rows are ticked unless a case says otherwise.
struct Tick {
    int comp;
    bool checked = true;
};

// Fixture: component 5 has modifier 1 (classes 10, 11 in Emissions; 12 nowhere), component 6
// modifier 2, component 8 modifiers 3 (30, 31 in all three tables) and 6 (60, 61 in Emissions).
class ProcessingTimeEstimateTest : public ::testing::Test {
  protected:
    // Each row carries the component ID as its fifth field; the first four fields are the same
    // filler for every row.
    void tick_components(const std::vector<Tick>& ticks) {
        for (const Tick& tick : ticks)
            t.wizard.list_view1.Add(QStringLiteral("component"),
                                    {"1", "0.5", "0.5", "50", QString::number(tick.comp)},
                                    tick.checked);
    }
    // NewIndex is the index of the item just added, so the item data and the selection both land
    // on that new entry.
    void offer_modifier(int modifier_id, bool selected = true) {
        ListModel& list5 = t.wizard.list5;
        list5.AddItem(QStringLiteral("modifier %1").arg(modifier_id));
        list5.setItemData(list5.NewIndex(), modifier_id);
        list5.setSelected(list5.NewIndex(), selected);
    }
    // The rate must be in the state before the call, since the estimate reads it from there; an
    // unset Label10 comes back as empty text.
    QString estimate(double seconds_per_calc) {
        t.state.seconds_per_calc = seconds_per_calc;
        estimate_mitigation_calcs(run);
        return progress.captions.value(QStringLiteral("Label10"));
    }

    test::ResultsRun t;
    CaptionRecorder progress;
    // Shares state, context, wizard, dialogs and settings with t but reports to progress, so
    // captions reach the recorder; it is declared after t and progress, so both exist when it is
    // built.
    AssessmentRun run{t.state, t.ctx, t.wizard, progress, t.dialogs, t.settings, nullptr, {}};
};

// Modifier 1 has classes 10 and 11 in Emissions, so component 5 gives 2 calculations and component
// 6, not linked to it, gives none: 2 x 1.5 = 3 seconds. Label10 joins the sentences with two
// spaces, Label5 with a newline.
TEST_F(ProcessingTimeEstimateTest, CountsClassesPresentInEachTableAndWritesBothLabels) {
    tick_components({{5}, {6}});
    offer_modifier(1);
    EXPECT_EQ(estimate(1.5),
              "2 potential mitigation calculations.  Estimated processing time: 3 seconds");
    EXPECT_EQ(progress.captions.value(QStringLiteral("Label5")),
              "2 potential mitigation calculations\n Estimated processing time: 3 seconds");
}

struct CountCase {
    const char* name;
    std::vector<Tick> ticks;
    std::vector<std::pair<int, bool>> modifiers;
    const char* calcs;
    QStringList listed;
};

class CountTest : public ProcessingTimeEstimateTest,
                  public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountTest, CountsTheTrialsOfTheChosenComponentsAndModifiers) {
    tick_components(GetParam().ticks);
    for (const auto& [modifier, selected] : GetParam().modifiers)
        offer_modifier(modifier, selected);
    // Only the count prefix is checked here; the time wording is covered by TimeTextTest.
    EXPECT_TRUE(estimate(1).startsWith(QString::fromLatin1(GetParam().calcs) +
                                       " potential mitigation calculations. "));
    QStringList listed;
    // List9 ends up holding each ticked component once, in tick order, even when no modifier is
    // selected.
    for (int i = 0; i < t.ctx.components.List9.ListCount(); ++i)
        listed << t.ctx.components.List9.List(i);
    EXPECT_EQ(listed, GetParam().listed);
}

// Component 8 ticked twice with modifier 3 still counts 2 + 2 + 2 = 6; with components 5 and 8 the
// counts add, 2 from modifier 1 on 5 and 6 from modifier 3 on 8, giving 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountTest,
    ::testing::Values(
        CountCase{"NoTickedComponent", {{5, false}}, {{1, true}}, "0", {}},
        CountCase{"NoSelectedModifier", {{5}}, {{1, false}}, "0", {"5"}},
        // Emissions 2 x 2, Sequestration and Other impacts 2 each: modifier 6 is left out there.
        CountCase{"ModifierWithoutClassesInATableLeavesTheProduct",
                  {{8}},
                  {{3, true}, {6, true}},
                  "8",
                  {"8"}},
        CountCase{
            "ComponentTickedTwiceCountsOnce", {{8}, {5, false}, {8}}, {{3, true}}, "6", {"8"}},
        CountCase{"ModifierNotLinkedToTheComponent", {{6}}, {{1, true}}, "0", {"6"}},
        CountCase{"SeveralComponentsAddUp", {{5}, {8}}, {{1, true}, {3, true}}, "8", {"5", "8"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each case multiplies 2 by the rate and rounds half to even: 0.2 gives 0.4, rounded to 0 and
// shown as 1 second; 1.25 gives 2.5, rounded to 2; 29.8 gives 59.6, still seconds at 60; 30 gives
// 60 s, shown as 1 to 2 minutes; 75 gives 150 s, shown as 2 to 3. A zero rate reads as a first
// run.
struct TimeCase {
    const char* name;
    double seconds_per_calc;  // two calculations are counted
    const char* text;
};

class TimeTextTest : public ProcessingTimeEstimateTest,
                     public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeTextTest, EstimateText) {
    tick_components({{5}});
    offer_modifier(1);
    EXPECT_EQ(estimate(GetParam().seconds_per_calc),
              QStringLiteral("2 potential mitigation calculations. ") + GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeTextTest,
    ::testing::Values(
        TimeCase{"FirstRun", 0, " Estimated processing time: unknown (first time run)"},
        TimeCase{"OneSecond", 0.5, " Estimated processing time: 1 second"},
        TimeCase{"RoundedToNothingMadeOne", 0.2, " Estimated processing time: 1 second"},
        TimeCase{"HalfRoundsToEven", 1.25, " Estimated processing time: 2 seconds"},
        TimeCase{"JustUnderAMinute", 29.8, " Estimated processing time: 60 seconds"},
        TimeCase{"OneMinute", 30, " Estimated processing time: 1 to 2 minutes"},
        TimeCase{"TwoAndAHalfMinutes", 75, " Estimated processing time: 2 to 3 minutes"},
        TimeCase{"LargestShownMinutes", 32766 * 30.0,
                 " Estimated processing time: 32766 to 32767 minutes"},
        TimeCase{"TooManyMinutes", 32767 * 30.0, " Estimated processing time: unknown"}),
    [](const auto& info) { return std::string(info.param.name); });

// With nothing ticked the count is 0, and a known rate still yields the one-second floor.
TEST_F(ProcessingTimeEstimateTest, NothingCountedWithAKnownRateTakesOneSecond) {
    EXPECT_EQ(estimate(2),
              "0 potential mitigation calculations.  Estimated processing time: 1 second");
}

}  // namespace
}  // namespace kestran
