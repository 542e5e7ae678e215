/*
 * Tests of the factor search: `run_factor_search` reads the component chosen in List1 (or in
 * Label2 on tab 2) and the class IDs in column 2 of MSFlexGrid1, then fills the emission,
 * sequestration and other-impact grids (MSFlexGrid2 to 4) and their reference lists. The fixture's
 * `select_component` must run before each search so the search has a component and classes to key
 * by. `score_text` and `SortRefList` are tested on their own, without a database.
 */
#include "factor_search.h"

#include <gtest/gtest.h>

#include "core_test_db.h"
#include "search_window.h"

namespace kestran {
namespace {

// Every item in index order, so a whole list is compared in one check.
QStringList entries(const ListModel& list) {
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i) out << list.List(i);
    return out;
}

// All cells of one grid row, from column 0 to Cols() - 1.
QStringList row_of(const Grid& g, int row) {
    QStringList out;
    for (int c = 0; c < g.Cols(); ++c) out << g.TextMatrix(row, c);
    return out;
}

// Component 10 with its starting classes (Grass 10, Barn 9), searched from tab 1.
struct SearchOnFixture : ::testing::Test {
    test::TempCoreDatabase db{QStringLiteral("database_search_fixture.sql")};
    ProgramState state = test::state_on(db);
    SearchControls controls;

    // Stores the ID as item data and selects the new entry; row 0 of MSFlexGrid1 is left as it is
    // and each class goes into column 2 from row 1, so an empty list leaves one row only.
    void select_component(long long id, const QStringList& classes_and_modifiers = {}) {
        controls.List1.AddItem(QStringLiteral("component"));
        controls.List1.setItemData(controls.List1.NewIndex(), id);
        controls.List1.setListIndex(controls.List1.NewIndex());
        Grid& p = controls.MSFlexGrid1;
        p.setRows(1 + static_cast<int>(classes_and_modifiers.size()));
        for (int r = 0; r < classes_and_modifiers.size(); ++r)
            p.setTextMatrix(r + 1, 2, classes_and_modifiers[r]);
    }
};

TEST_F(SearchOnFixture, EachTableIsKeyedByTheClassesThatCountForIt) {
    // A second row under the key -9-10- (the window refuses such a core before it searches).
    db.exec(
        QStringLiteral("INSERT INTO [Emissions] VALUES (10, 2, '-9-10-', 9, 9, 9, 9, 9, 2, "
                       "'5', NULL, 'B', NULL);"));
    // The classes are given as 10 then 9, yet the search key reads -9-10-.
    select_component(10, {QStringLiteral("10"), QStringLiteral("9")});
    run_factor_search(state, controls);
    // -9-10- in numeric order: the first of the two rows with that key only.
    ASSERT_EQ(controls.MSFlexGrid2.Rows(), 2);
    EXPECT_EQ(row_of(controls.MSFlexGrid2, 1),
              (QStringList{"1.5", "0", "", "2.25", "", "kg/head", "3, 5", "A", "Note <b> & 'x'"}));
    // The "3, 5" references cell of row 1 is split into two entries.
    EXPECT_EQ(entries(controls.RefList1), (QStringList{"3", "5"}));
    // Class 10 has no sequestration data for the component: the key is -9-.
    ASSERT_EQ(controls.MSFlexGrid3.Rows(), 2);
    EXPECT_EQ(row_of(controls.MSFlexGrid3, 1),
              (QStringList{"0.5", "0", "1", "", "t/ha", "7", "B", ""}));
    // Other impacts by -10-: every row, references of all rows one after the other.
    ASSERT_EQ(controls.MSFlexGrid4.Rows(), 3);
    EXPECT_EQ(row_of(controls.MSFlexGrid4, 0),
              (QStringList{"Impact category", "Score", "Units", "References", "Quality", "Notes"}));
    EXPECT_EQ(row_of(controls.MSFlexGrid4, 1),
              (QStringList{"Water <quality>", "0", "", "3, 5", "A", ""}));
    EXPECT_EQ(row_of(controls.MSFlexGrid4, 2),
              (QStringList{"Biodiversity", "+3", "kg/head", "5", "B", "better"}));
    // Repeats are kept: 3 and 5 from the first impact row, then 5 again from the second.
    EXPECT_EQ(entries(controls.RefList3), (QStringList{"3", "5", "5"}));
    EXPECT_EQ(controls.SortGrid1.Rows(), 2);
}

// A class ID beyond any whole number (from a bookmark file, say) counts for no table, as text
// that is no number does; it was converted without a check before.
TEST_F(SearchOnFixture, AClassIdBeyondAnyWholeNumberCountsForNoTable) {
    // Values too large for any integer; the expected result is the same as with 10 and 9 alone.
    select_component(10, {QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("1e300"),
                          QStringLiteral("-1e300")});
    run_factor_search(state, controls);
    ASSERT_EQ(controls.MSFlexGrid2.Rows(), 2);
    EXPECT_EQ(controls.MSFlexGrid2.TextMatrix(1, 0), QStringLiteral("1.5"));
}

TEST_F(SearchOnFixture, NoCountingClassSearchesTheEmptyKeyNotTwoDashes) {
    // One empty class cell, so component 13 is searched under the empty key; its row carries the
    // note "no modifiers", and grids 3 and 4 keep only row 0.
    select_component(13, {QString()});
    run_factor_search(state, controls);
    ASSERT_EQ(controls.MSFlexGrid2.Rows(), 2);
    EXPECT_EQ(controls.MSFlexGrid2.TextMatrix(1, 8), QStringLiteral("no modifiers"));
    EXPECT_EQ(controls.MSFlexGrid3.Rows(), 1);
    EXPECT_EQ(controls.MSFlexGrid4.Rows(), 1);
    EXPECT_EQ(controls.RefList3.ListCount(), 0);
}

TEST_F(SearchOnFixture, BookmarkTabTakesTheComponentOfLabel2) {
    // Tab 2 takes the component ID from Label2 rather than List1, and the search returns the
    // component's name.
    controls.TabStrip1 = 2;
    controls.Label2 = QStringLiteral("10");
    controls.MSFlexGrid1.setRows(3);
    // Classes 12 and 20 give the key -12-20-, whose row holds CO2 -99999, shown as stored.
    controls.MSFlexGrid1.setTextMatrix(1, 2, QStringLiteral("12"));
    controls.MSFlexGrid1.setTextMatrix(2, 2, QStringLiteral("20"));
    EXPECT_EQ(run_factor_search(state, controls), QStringLiteral("Cows <b> & 'calves'"));
    ASSERT_EQ(controls.MSFlexGrid2.Rows(), 2);
    EXPECT_EQ(controls.MSFlexGrid2.TextMatrix(1, 0), QStringLiteral("-99999"));
}

TEST(FactorSearch, ScoreCarriesItsSignUnlessZero) {
    struct Case {
        QVariant score;
        const char* pos_neg;
        const char* text;
    };
    // A zero score drops its sign; any other score gets the pos_neg text in front (so 2 with "-"
    // is "-2"), an empty pos_neg adds none, and a null score gives empty text.
    const Case cases[] = {
        {0.0, "-", "0"},  {3.0, "+", "+3"},      {2.0, "-", "-2"},
        {2.5, "", "2.5"}, {QVariant(), "+", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(score_text(c.score, QLatin1String(c.pos_neg), QLatin1Char('.')),
                  QLatin1String(c.text))
            << c.text;
    // The third argument is the decimal separator placed in the text.
    EXPECT_EQ(score_text(1.5, QStringLiteral("+"), QLatin1Char(',')), QStringLiteral("+1,5"));
}

TEST(FactorSearch, SortRefListSplitsInOrderWithRepeats) {
    ListModel list;
    // A third argument of 0 clears the list before splitting; 1 appends to it.
    SortRefList(QStringLiteral("3, 12, 5"), list, 0);
    EXPECT_EQ(entries(list), (QStringList{"3", "12", "5"}));
    SortRefList(QStringLiteral("5"), list, 1);
    // Empty text appends nothing, so the list stays at four entries.
    SortRefList(QString(), list, 1);
    EXPECT_EQ(entries(list), (QStringList{"3", "12", "5", "5"}));
    SortRefList(QString(), list, 0);
    EXPECT_EQ(list.ListCount(), 0);
}

}  // namespace
}  // namespace kestran
