#include "scenario_comparison.h"

#include "grid_cells.h"
#include "lookup_tables.h"
#include "policy_scenario_fixture.h"
#include "scenario_reading.h"

namespace kestran {
namespace {

using test::row_cells;

class ScenarioComparisonTest : public test::PolicyScenarioTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(get_baseline_data(project, state, dialogs, 1));
        ASSERT_TRUE(get_future_data(project, state, dialogs, 1));
    }
    bool compare() { return compare_baseline_future(project, state, dialogs, annual_cost); }
    QStringList list6() const {
        QStringList ids;
        for (int i = 0; i < project.List6.ListCount(); ++i) ids << project.List6.List(i);
        return ids;
    }
};

TEST_F(ScenarioComparisonTest, DroppedClassesWithTheirReplacementsAndCosts) {
    ASSERT_TRUE(compare());
    const Grid& diff = project.ModGridDiff;
    ASSERT_EQ(diff.Rows(), 6);
    EXPECT_EQ(row_cells(diff, 0), (QStringList{"Modifier", "Baseline", "Future", "Economics"}));
    EXPECT_EQ(row_cells(diff, 1), (QStringList{"Feed additive", "No additive", "Nitrate additive",
                                               "2#+2#Needs a feed store^Lower feed cost"}));
    EXPECT_EQ(row_cells(diff, 2),
              (QStringList{"Slurry cover", "Open store", "Covered store", "4#-2#"}));
    // Several classes together: A,B -> A,C names A, the first in class order.
    EXPECT_EQ(row_cells(diff, 3), (QStringList{"Grazing practices", "Clover sward",
                                               "Rotational grazing", "3#+0#More fencing"}));
    EXPECT_EQ(row_cells(diff, 4), (QStringList{"Grazing practices", "Night housing",
                                               "Rotational grazing", "3#-1#More fencing"}));
    // A modifier the future does not set.
    EXPECT_EQ(row_cells(diff, 5), (QStringList{"Soil type", "Clay soil", "", ""}));
    EXPECT_EQ(list6(), (QStringList{"1", "2", "4", "4"}));
}

// Every class stored a second time as it stood is one class: the same five rows and replaced
// modifiers, and the last dropped class's modifier (soil type) listed with each class once.
TEST_F(ScenarioComparisonTest, EveryClassStoredAgainIsComparedOnce) {
    ASSERT_TRUE(compare());
    const Grid once = project.ModGridDiff;
    const QStringList replaced = list6();
    QStringList soil_classes;
    for (int i = 0; i < project.List4.ListCount(); ++i) soil_classes << project.List4.List(i);
    ASSERT_FALSE(soil_classes.isEmpty());
    core.exec(QStringLiteral("INSERT INTO [Modifier Classes] SELECT * FROM [Modifier Classes];"));
    ASSERT_TRUE(compare());
    ASSERT_EQ(project.ModGridDiff.Rows(), once.Rows());
    for (int r = 0; r < once.Rows(); ++r)
        EXPECT_EQ(row_cells(project.ModGridDiff, r), row_cells(once, r));
    EXPECT_EQ(list6(), replaced);
    QStringList listed;
    for (int i = 0; i < project.List4.ListCount(); ++i) listed << project.List4.List(i);
    EXPECT_EQ(listed, soil_classes);
}

TEST_F(ScenarioComparisonTest, SavedTotalsSideBySide) {
    project.CompGridID.setTextMatrix(3, 2, QStringLiteral("stale"));
    project.CompGridID.setTextMatrix(3, 3, QStringLiteral("stale"));
    ASSERT_TRUE(compare());
    const Grid& components = project.CompGridID;
    // The first grid row decides; an empty total reads 0; a comma reads as decimal mark;
    // a component without a saved row shows nothing, whatever it showed before.
    EXPECT_EQ(row_cells(components, 1).mid(0, 4), (QStringList{"5", "-20-10-60-", "100", "90.5"}));
    EXPECT_EQ(row_cells(components, 2).mid(2, 2), (QStringList{"0", ""}));
    EXPECT_EQ(row_cells(components, 3).mid(2, 2), (QStringList{"", ""}));

    exec(QStringLiteral("DELETE FROM [XSave Results Data Future];"));  // never calculated
    ASSERT_TRUE(compare());
    EXPECT_EQ(components.TextMatrix(1, 3), QString());
}

// A saved component ID too large for any whole number names no component; it was converted
// without a check before.
TEST_F(ScenarioComparisonTest, ASavedIdBeyondAnyWholeNumberIsPassedOver) {
    exec(
        QStringLiteral("INSERT INTO [XSave Results Data Future] VALUES (6, 9, 0, '1e300'), "
                       "(6, 9, 6, '5'), (6, 10, 0, '-1e300'), (6, 10, 6, '7');"));
    ASSERT_TRUE(compare());
    EXPECT_EQ(row_cells(project.CompGridID, 1).mid(2, 2), (QStringList{"100", "90.5"}));
}

// A cell of grid 6 whose row or column is no whole number in range makes the future's saved
// results unusable, as the wizard's loading of them takes it: the future then shows no saved
// total, where read leniently the cell would have landed on row 0 or 1. The baseline's stand.
TEST_F(ScenarioComparisonTest, ACellWithoutAValidPositionLeavesTheScenarioWithoutSavedTotals) {
    for (const char* cell : {"(6, 1.5, 6, '7')", "(6, 'first', 0, '5')", "(6, 1, NULL, '7')",
                             "(6, -1, 6, '7')", "(6, 10000001, 0, '5')"}) {
        SCOPED_TRACE(cell);
        exec(QStringLiteral("DELETE FROM [XSave Results Data Future];"
                            "INSERT INTO [XSave Results Data Future] VALUES "
                            "(6, 1, 0, '5'), (6, 1, 6, '90,5'), %1;")
                 .arg(QString::fromLatin1(cell)));
        ASSERT_TRUE(compare());
        EXPECT_EQ(row_cells(project.CompGridID, 1).mid(2, 2), (QStringList{"100", ""}));
    }
    // Whole numbers written as decimals are the same positions.
    exec(
        QStringLiteral("DELETE FROM [XSave Results Data Future];"
                       "INSERT INTO [XSave Results Data Future] VALUES "
                       "(6, '1.0', 0, '5'), (6, 1, '6', '90,5');"));
    ASSERT_TRUE(compare());
    EXPECT_EQ(row_cells(project.CompGridID, 1).mid(2, 2), (QStringList{"100", "90.5"}));
}

// A baseline class code spelt otherwise than the core database's is no class the baseline
// chose, as the calculation reads it: the slurry cover drops out of the comparison.
TEST_F(ScenarioComparisonTest, AClassCodeSpeltOtherwiseIsNoChosenClass) {
    for (const char* stored : {"n20", "N020", " N20"}) {
        SCOPED_TRACE(stored);
        exec(QStringLiteral("UPDATE [XSave Items Baseline] SET [Numbers] = '%1' WHERE [Numbers] "
                            "IN ('N20', 'n20', 'N020', ' N20');")
                 .arg(QLatin1String(stored)));
        ASSERT_TRUE(compare());
        const Grid& diff = project.ModGridDiff;
        ASSERT_EQ(diff.Rows(), 5);
        for (int r = 1; r < diff.Rows(); ++r) EXPECT_NE(diff.TextMatrix(r, 0), "Slurry cover");
        EXPECT_EQ(list6(), (QStringList{"1", "4", "4"}));
    }
}

TEST_F(ScenarioComparisonTest, SameClassesGiveNoRow) {
    exec(
        QStringLiteral("DELETE FROM [XSave Items Future];"
                       "INSERT INTO [XSave Items Future] SELECT * FROM [XSave Items Baseline];"));
    ASSERT_TRUE(compare());
    EXPECT_EQ(project.ModGridDiff.Rows(), 1);
    EXPECT_TRUE(list6().isEmpty());
}

TEST_F(ScenarioComparisonTest, UnreadableFutureChangesNothing) {
    ASSERT_TRUE(compare());
    const Grid before = project.ModGridDiff;
    state.policy_project_path.clear();
    project.BaseLabel = core.file_path(QStringLiteral("a.kmd"));
    test::make_farm_file(project.BaseLabel, QStringLiteral("farm A"));
    project.FutureLabel = core.file_path(QStringLiteral("missing.kmd"));
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(compare());
    EXPECT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(project.ModGridDiff.Rows(), before.Rows());
    EXPECT_EQ(list6().size(), 4);
}

TEST(EconomicsCode, SignedAnnualChange) {
    EXPECT_EQ(economics_code("2", 2, ""), QStringLiteral("2#+2#"));
    EXPECT_EQ(economics_code("0", -2, "a^b"), QStringLiteral("0#-2#a^b"));
    EXPECT_EQ(economics_code("5", 0, ""), QStringLiteral("5#+0#"));
}

}  // namespace
}  // namespace kestran
