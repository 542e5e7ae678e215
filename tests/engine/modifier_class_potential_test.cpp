#include "modifier_class_potential.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "class_range_lists.h"
#include "database.h"
#include "grid_cells.h"
#include "grid_titles.h"
#include "number_in_dash_list.h"
#include "qt_print.h"
#include "results_test_run.h"

namespace kestran {
namespace {

// One row of the workspace table `Mitigation Options`, as the results processing stores it.
struct Option {
    int comp;
    QString key;
    QString tco2e;
    QString seq = QStringLiteral("0");
    QString years = QStringLiteral("0");
    QString impacts = {};
    QString quality = QStringLiteral("2");
};

// Fixture components: 7 Grassland, 8 Winter wheat. Classes 11 and 12 of modifier 1 "Feed
// additive": 11 with costs 1 and 3 and two economic phrases, 12 with neither.
class ModifierClassPotentialTest : public ::testing::Test {
  protected:
    explicit ModifierClassPotentialTest(QChar sep = QLatin1Char('.')) : t(sep) {}

    void add_options(const std::vector<Option>& options) {
        Database db = Database::open(t.state.workspace_db_path);
        for (const Option& o : options)
            db.execute(
                QStringLiteral("INSERT INTO [Mitigation Options] ([Comp ID], [Modifiers], [tCO2e], "
                               "[tCO2 seq], [Years], [Other impacts], [Data quality]) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {o.comp, o.key, o.tco2e, o.seq, o.years, o.impacts, o.quality});
    }
    // The same options as the grids the table is written from hold them, outer dashes left off.
    void hold_options(const std::vector<Option>& options) {
        Grid& option_ids = t.ctx.miti.MitiGridID;
        Grid& option_display = t.ctx.miti.MitiGridDisplay;
        set_up_with_headers(option_ids, MitiIdCol::Count, titles::MitiGridID);
        set_up_with_headers(option_display, ResultCol::Count, titles::CompGridDisplay);
        for (const Option& o : options) {
            const int row = append_row(option_ids);
            append_row(option_display);
            option_ids.setTextMatrix(row, MitiIdCol::CompId, QString::number(o.comp));
            option_ids.setTextMatrix(row, MitiIdCol::Modifiers, o.key.mid(1, o.key.size() - 2));
            option_display.setTextMatrix(row, ResultCol::CO2e, o.tco2e);
            option_display.setTextMatrix(row, ResultCol::Sequestration, o.seq);
            option_display.setTextMatrix(row, ResultCol::Years, o.years);
            option_display.setTextMatrix(row, ResultCol::OtherImpacts, o.impacts);
            option_display.setTextMatrix(row, ResultCol::DataQuality, o.quality);
        }
    }
    void offer(const QStringList& classes) {
        for (const QString& c : classes) t.ctx.modifiers.lstUniqueVMC.AddItem(c);
    }
    const Grid& display() const { return t.ctx.miti.ModMitiGridDisplay; }
    const Grid& ids() const { return t.ctx.miti.ModMitiGridID; }

    test::ResultsRun t;
};

TEST_F(ModifierClassPotentialTest, NoOfferedClassLeavesOnlyTheHeaderRows) {
    add_options({{7, "-11-", "4"}});
    miti_mod_cross2(t.run);
    ASSERT_EQ(display().Rows(), 1);
    ASSERT_EQ(display().Cols(), ModMitiCol::Count);
    for (int c = 0; c < ModMitiCol::Count; ++c)
        EXPECT_EQ(display().TextMatrix(0, c), titles::ModMitiGridDisplay[c]);
    ASSERT_EQ(ids().Rows(), 1);
    ASSERT_EQ(ids().Cols(), ModMitiIdCol::Count);
    for (int c = 0; c < ModMitiIdCol::Count; ++c) EXPECT_EQ(ids().TextMatrix(0, c), "");
}

// Classes come in text order; a class is in a key only between dashes; a class that no option
// holds gets no row. Unknown IDs have empty names.
TEST_F(ModifierClassPotentialTest, ClassesInTextOrderTakeTheOptionsWhoseKeyHoldsThem) {
    add_options({{4, "-15-", "1"},
                 {5, "-25-", "1"},
                 {6, "-5-", "1"},
                 {7, "-3-5-9-", "1"},
                 {8, "-12-", "1"},
                 {9, "", "1"}});
    offer({"9", "7", "5", "12"});
    miti_mod_cross2(t.run);
    ASSERT_EQ(ids().Rows(), 4);
    EXPECT_EQ(ids().TextMatrix(1, ModMitiIdCol::ClassId), "12");
    EXPECT_EQ(ids().TextMatrix(1, ModMitiIdCol::ComponentIds), "8");
    EXPECT_EQ(ids().TextMatrix(2, ModMitiIdCol::ClassId), "5");
    EXPECT_EQ(ids().TextMatrix(2, ModMitiIdCol::ComponentIds), "6-7");
    EXPECT_EQ(ids().TextMatrix(3, ModMitiIdCol::ClassId), "9");
    EXPECT_EQ(ids().TextMatrix(3, ModMitiIdCol::ComponentIds), "7");
    EXPECT_EQ(display().TextMatrix(2, ModMitiCol::ClassName), " : ");
    for (int c = ModMitiCol::CO2; c < ModMitiIdCol::Count; ++c)
        EXPECT_EQ(ids().TextMatrix(2, c), "");
}

struct RangeCase {
    const char* name;
    std::vector<Option> options;
    const char* tco2e_range;
    const char* component_ids;
    const char* component_names;
};

class RangeTest : public ModifierClassPotentialTest,
                  public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RangeTest, SumsEachComponentsLowestAndHighest) {
    add_options(GetParam().options);
    offer({"11"});
    miti_mod_cross2(t.run);
    ASSERT_EQ(display().Rows(), 2);
    EXPECT_EQ(display().TextMatrix(1, ModMitiCol::CO2e), GetParam().tco2e_range);
    EXPECT_EQ(ids().TextMatrix(1, ModMitiIdCol::ComponentIds), GetParam().component_ids);
    EXPECT_EQ(display().TextMatrix(1, ModMitiCol::Components), GetParam().component_names);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RangeTest,
    ::testing::Values(RangeCase{"OneComponentThreeOptions",
                                {{7, "-11-", "4"}, {7, "-11-40-", "2.5"}, {7, "-11-41-", "7"}},
                                "2.5 to 7",
                                "7",
                                "Grassland"},
                      RangeCase{"TwoComponentsAddUp",
                                {{7, "-11-", "4"}, {7, "-11-40-", "6"}, {8, "-11-", "10"}},
                                "14 to 16",
                                "7-8",
                                "Grassland-Winter wheat"},
                      RangeCase{"SingleOptionsGiveOneNumber",
                                {{7, "-11-", "2"}, {8, "-11-", "3.25"}},
                                "5.25",
                                "7-8",
                                "Grassland-Winter wheat"},
                      RangeCase{"EndsThatRoundAlikeAreBothWritten",
                                {{7, "-11-", "2.501"}, {7, "-11-40-", "2.504"}},
                                "2.5 to 2.5",
                                "7",
                                "Grassland"},
                      RangeCase{"NegativeEmissions",
                                {{7, "-11-", "-1"}, {7, "-11-40-", "-3"}},
                                "-3 to -1",
                                "7",
                                "Grassland"},
                      RangeCase{"OptionsWithoutTheClassDoNotCount",
                                {{7, "-11-", "4"}, {8, "-10-", "100"}, {7, "-111-", "100"}},
                                "4",
                                "7",
                                "Grassland"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModifierClassPotentialTest, SequestrationAndYearRangesAndYearsGivenAsARange) {
    add_options({{7, "-11-", "1", "0.5", "15 to 20"},
                 {7, "-11-40-", "1", "0.8", "18"},
                 {8, "-11-", "1", "0.2", "3"}});
    offer({"11"});
    miti_mod_cross2(t.run);
    EXPECT_EQ(display().TextMatrix(1, ModMitiCol::Sequestration), "0.7 to 1");
    EXPECT_EQ(display().TextMatrix(1, ModMitiCol::Years), "18 to 23");
}

// The first component's options give each category its lowest value, a lowered category moving
// to the end; the options read after a second component has joined add nothing.
TEST_F(ModifierClassPotentialTest, ImpactsKeepTheFirstComponentsLowestValues) {
    add_options({{7, "-11-", "1", "0", "0", "1:-2;3:4"},
                 {7, "-11-40-", "1", "0", "0", "1:-5"},
                 {7, "-11-41-", "1", "0", "0", "3:6"},
                 {8, "-11-", "1", "0", "0", "1:-9"},
                 {7, "-11-42-", "1", "0", "0", "2:-7"}});
    offer({"11"});
    miti_mod_cross2(t.run);
    EXPECT_EQ(display().TextMatrix(1, ModMitiCol::OtherImpacts), "3:4;1:-5");
}

TEST_F(ModifierClassPotentialTest, DataQualityIsTheMeanOfEachComponentsFirstOption) {
    add_options({{7, "-11-", "1", "0", "0", {}, "3"},
                 {7, "-11-40-", "1", "0", "0", {}, "5"},
                 {8, "-11-", "1", "0", "0", {}, "4"}});
    offer({"11"});
    miti_mod_cross2(t.run);
    EXPECT_EQ(display().TextMatrix(1, ModMitiCol::DataQuality), "3.5");
    EXPECT_TRUE(t.run.calculation_problems.isEmpty());
}

TEST_F(ModifierClassPotentialTest, UnreadableDataQualityIsRecordedAndShownAsZero) {
    add_options({{7, "-11-", "1", "0", "0", {}, "n/a"}});
    offer({"11"});
    miti_mod_cross2(t.run);
    EXPECT_EQ(display().TextMatrix(1, ModMitiCol::DataQuality), "0");
    ASSERT_EQ(t.run.calculation_problems.size(), 1);
    EXPECT_TRUE(t.run.calculation_problems[0].startsWith(
        "Data quality of Feed additive: Nitrate additive"));
}

TEST_F(ModifierClassPotentialTest, NameAndEconomicsOfTheClass) {
    add_options({{7, "-11-12-", "1"}});
    offer({"11", "12"});
    miti_mod_cross2(t.run);
    ASSERT_EQ(display().Rows(), 3);
    EXPECT_EQ(display().TextMatrix(1, ModMitiCol::ClassName), " Feed additive: Nitrate additive");
    EXPECT_EQ(display().TextMatrix(1, ModMitiCol::Economics),
              "1#3#Daily dosing in the ration^Licensed product");
    EXPECT_EQ(display().TextMatrix(2, ModMitiCol::ClassName), " Feed additive: Seaweed additive");
    EXPECT_EQ(display().TextMatrix(2, ModMitiCol::Economics), "0#0#");
    for (int c = ModMitiCol::CO2; c <= ModMitiCol::MJ; ++c)
        EXPECT_EQ(display().TextMatrix(1, c), "");
}

using test::grid_cells;

// The run sums the options it holds instead of reading the table back: every cell of both
// grids and every problem recorded are those the stored rows give.
TEST_F(ModifierClassPotentialTest, HeldOptionsGiveWhatTheStoredOnesGive) {
    const std::vector<Option> options{{7, "-11-", "4", "1", "15 to 20", "1:-2;3:4", "3"},
                                      {8, "-11-12-", "10", "2", "5", "1:-9", "4"},
                                      {7, "-11-12-", "6", "3", "20", {}, "n/a"},
                                      {7, "-12-", "100", "9", "9", "2:-7", "1"},
                                      {9, "-3-5-9-", "-1", "0", "0", {}, "2"},
                                      {8, "-11-", "12.5", "0", "5", "3:1", "5"},
                                      {7, "", "2", "-1", "15", {}, "2"}};
    add_options(options);
    hold_options(options);
    offer({"12", "11", "5", "12", "40"});
    miti_mod_cross2(t.run);
    const QStringList stored_display = grid_cells(display());
    const QStringList stored_ids = grid_cells(ids());
    const QStringList stored_problems = t.run.calculation_problems;
    ASSERT_EQ(display().Rows(), 5);

    t.run.calculation_problems.clear();
    t.ctx.impacts.Imp_List.Clear();
    miti_mod_cross2(t.run, t.ctx.miti.MitiGridID, t.ctx.miti.MitiGridDisplay);
    EXPECT_EQ(grid_cells(display()), stored_display);
    EXPECT_EQ(grid_cells(ids()), stored_ids);
    EXPECT_EQ(t.run.calculation_problems, stored_problems);
}

// The work handed in runs while the held options are gathered, with or without classes to
// summarise; its failure is the one thrown, and the class rows are then not written.
TEST_F(ModifierClassPotentialTest, WorkHandedInRunsWhileTheOptionsAreGathered) {
    hold_options({{7, "-11-", "4", "1", "10"}, {8, "-11-", "6", "2", "5"}});
    int runs = 0;
    miti_mod_cross2(t.run, t.ctx.miti.MitiGridID, t.ctx.miti.MitiGridDisplay, [&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(display().Rows(), 1);

    offer({"11"});
    miti_mod_cross2(t.run, t.ctx.miti.MitiGridID, t.ctx.miti.MitiGridDisplay, [&] { ++runs; });
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(display().Rows(), 2);
    EXPECT_EQ(display().TextMatrix(1, ModMitiCol::CO2e), "10");

    EXPECT_THROW(miti_mod_cross2(t.run, t.ctx.miti.MitiGridID, t.ctx.miti.MitiGridDisplay,
                                 [] { throw std::runtime_error("meanwhile"); }),
                 std::runtime_error);
    EXPECT_EQ(display().Rows(), 1);
}

class CommaSeparatorTest : public ModifierClassPotentialTest {
  protected:
    CommaSeparatorTest() : ModifierClassPotentialTest(QLatin1Char(',')) {}
};

TEST_F(CommaSeparatorTest, FiguresAreReadAndWrittenWithTheLocalesSeparator) {
    add_options(
        {{7, "-11-", "2,5", "0", "0", "1:-0,5", "2,5"}, {8, "-11-", "4,75", "0", "0", {}, "3,5"}});
    offer({"11"});
    miti_mod_cross2(t.run);
    EXPECT_EQ(display().TextMatrix(1, ModMitiCol::CO2e), "7,25");
    EXPECT_EQ(display().TextMatrix(1, ModMitiCol::OtherImpacts), "1:-0,5");
    EXPECT_EQ(display().TextMatrix(1, ModMitiCol::DataQuality), "3");
}

TEST_F(CommaSeparatorTest, HeldOptionsAreReadWithTheLocalesSeparator) {
    hold_options({{7, "-11-", "2,5", "0,5", "1 to 2,5", "1:-0,5", "2,5"},
                  {8, "-11-", "4,75", "0", "3", {}, "3,5"}});
    offer({"11"});
    miti_mod_cross2(t.run, t.ctx.miti.MitiGridID, t.ctx.miti.MitiGridDisplay);
    EXPECT_EQ(display().TextMatrix(1, ModMitiCol::CO2e), "7,25");
    EXPECT_EQ(display().TextMatrix(1, ModMitiCol::Years), "4 to 5,5");
    EXPECT_EQ(display().TextMatrix(1, ModMitiCol::OtherImpacts), "1:-0,5");
    EXPECT_EQ(display().TextMatrix(1, ModMitiCol::DataQuality), "3");
}

// The class rows' components and ranges are those the per-component lists give when every
// option whose key holds the class is fed to them in stored order.
TEST_F(ModifierClassPotentialTest, RangesAgreeWithThePerComponentLists) {
    const std::vector<Option> options{
        {7, "-11-", "4", "1", "10"},    {8, "-11-12-", "10", "2", "5"},
        {7, "-11-12-", "6", "3", "20"}, {7, "-12-", "100", "9", "9"},
        {8, "-11-", "12.5", "0", "5"},  {7, "-11-", "2", "-1", "15"}};
    add_options(options);
    offer({"11"});
    miti_mod_cross2(t.run);
    ASSERT_EQ(display().Rows(), 2);

    ValueKindLists lowest, highest;
    Grid expected(2, ModMitiCol::Count);
    expected.setRow(1);
    Grid expected_ids(2, ModMitiIdCol::Count);
    for (const Option& o : options) {
        if (number_in_dash_list(11, o.key.mid(1, o.key.size() - 2)) == 0) continue;
        for (auto [kind, value] :
             {std::pair{4, o.tco2e}, std::pair{5, o.seq}, std::pair{6, o.years}})
            min_max_lists(lowest, highest, kind, value, o.comp, QLatin1Char('.'));
        const QString listed = expected_ids.TextMatrix(1, ModMitiIdCol::ComponentIds);
        if (listed.isEmpty() || number_in_dash_list(o.comp, listed) == 0)
            expected_ids.setTextMatrix(1, ModMitiIdCol::ComponentIds,
                                       listed.isEmpty()
                                           ? QString::number(o.comp)
                                           : listed + QLatin1Char('-') + QString::number(o.comp));
    }
    for (auto [column, kind] :
         {std::pair{ModMitiCol::CO2e, 4}, std::pair{ModMitiCol::Sequestration, 5},
          std::pair{ModMitiCol::Years, 6}}) {
        max_min_text_from_list(expected, column, kind, lowest, highest, QLatin1Char('.'));
        EXPECT_EQ(display().TextMatrix(1, column), expected.TextMatrix(1, column)) << column;
    }
    EXPECT_EQ(display().TextMatrix(1, ModMitiCol::CO2e), "12 to 18.5");
    EXPECT_EQ(ids().TextMatrix(1, ModMitiIdCol::ComponentIds),
              expected_ids.TextMatrix(1, ModMitiIdCol::ComponentIds));
}

}  // namespace
}  // namespace kestran
