#include "emission_range.h"

#include <gtest/gtest.h>

#include "core_test_db.h"

namespace kestran {
namespace {

QStringList range_rows(const Grid& g) {
    QStringList out;
    for (int r = 0; r < g.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < g.Cols(); ++c) cells << g.TextMatrix(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

TEST(EmissionRange, ReductionPotentialIsTheShareOfThePositiveMaximum) {
    struct Case {
        double minimum, maximum;
        const char* text;
    };
    const Case cases[] = {
        {4, 10, "60"},      {-5, 10, "150"},   {1, 0, "0"},   {-3, -1, "0"},
        {-5, 400, "101.2"}, {397, 400, "0.8"}, {10, 10, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reduction_potential_text(c.minimum, c.maximum, QLatin1Char('.')),
                  QLatin1String(c.text))
            << c.minimum << " / " << c.maximum;
    EXPECT_EQ(reduction_potential_text(-5, 400, QLatin1Char(',')), QStringLiteral("101,2"));
}

struct RangeOnFixture : ::testing::Test {
    test::TempCoreDatabase db{QStringLiteral("database_search_fixture.sql")};
    ProgramState state = test::state_on(db);
    SearchControls controls;

    void list_components(std::initializer_list<long long> ids) {
        for (long long id : ids) {
            controls.List1.AddItem(QString::number(id));
            controls.List1.setItemData(controls.List1.NewIndex(), id);
        }
    }
};

// The range is worked from the component's rows with the warming potentials in use, not from
// the pre-processed extremes (whose CO2e keeps the potentials of the last pre-processing); a row
// without data (CO2 -99999) is passed over. Component 10: row 1 CO2 1.5, CH4 0, no N2O, so its
// CO2e is 1.5 whatever the potentials (the stored 2.25 is taken only without gases); row 2 9 t of
// each gas: 9 + 9 x 25 + 9 x 298 = 2,916 at 25 and 298, 9 + 9 x 28 + 9 x 298 = 2,943 at 28 and
// 298, 9 + 9 x 28 + 9 x 265 = 2,646 at 28 and 265. Reductions: (2916 - 1.5) / 2916 = 99.95 %,
// (2943 - 1.5) / 2943 = 99.95 %, (2646 - 1.5) / 2646 = 99.94 %, all 99.9;
// CO2 (9 - 1.5) / 9 = 83.3 %. Component 13: rows of 8 and 6 t CO2 alone, (8 - 6) / 8 = 25 %.
TEST_F(RangeOnFixture, OneComponentSpansItsRowsWithTheWarmingPotentialsInUse) {
    const struct {
        int ch4, n2o;
        const char* co2e;
    } cases[] = {{25, 298, "tonnes CO2e|1.5|2916|99.9"},
                 {28, 298, "tonnes CO2e|1.5|2943|99.9"},
                 {28, 265, "tonnes CO2e|1.5|2646|99.9"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ch4);
        state.ch4_gwp = c.ch4;
        state.n2o_gwp = c.n2o;
        EXPECT_FALSE(fill_component_range(state, controls, 10));
        EXPECT_EQ(
            range_rows(controls.MSFlexGrid2),
            (QStringList{"kg/head|Min|Max|Reduction potential (%)", c.co2e, "tonnes CO2|1.5|9|83.3",
                         "tonnes CH4|0|9|100", "tonnes N2O|0|9|100"}));
    }
    EXPECT_FALSE(fill_component_range(state, controls, 13));
    EXPECT_EQ(range_rows(controls.MSFlexGrid2)[1], QStringLiteral("tonnes CO2e|6|8|25"));
    EXPECT_EQ(range_rows(controls.MSFlexGrid2)[2], QStringLiteral("tonnes CO2|6|8|25"));
    // No pre-processed range is needed: component 11's one row of 4 t CO2.
    EXPECT_FALSE(fill_component_range(state, controls, 11));
    EXPECT_EQ(range_rows(controls.MSFlexGrid2)[1], QStringLiteral("tonnes CO2e|4|4|0"));
}

TEST_F(RangeOnFixture, NoRowsMeanNoData) {
    // No emission rows at all: the grid is left untouched.
    controls.MSFlexGrid2.setTextMatrix(0, 0, QStringLiteral("before"));
    EXPECT_TRUE(fill_component_range(state, controls, 12));
    EXPECT_EQ(controls.MSFlexGrid2.TextMatrix(0, 0), QStringLiteral("before"));
}

// Class 10: the -9-10- and -10- rows of component 10, worked as above at 25 and 298; class 12: the
// -12-20- row, which has no data (CO2 -99999) and is passed over.
TEST_F(RangeOnFixture, MultiRangeTakesTheRowsOfEveryClassAndComponent) {
    state.ch4_gwp = 25;
    state.n2o_gwp = 298;
    list_components({10, 11, 13});
    controls.List4.AddItem(QStringLiteral("Feed"));
    controls.List4.setItemData(0, 1);
    controls.List4.setListIndex(0);
    EXPECT_FALSE(fill_multi_range(state, controls));
    EXPECT_EQ(controls.List5.ListCount(), 2);
    EXPECT_EQ(range_rows(controls.MSFlexGrid2),
              (QStringList{"kg/head|Min|Max|Reduction potential (%)", "tonnes CO2e|1.5|2916|99.9",
                           "tonnes CO2|1.5|9|83.3", "tonnes CH4|0|9|100", "tonnes N2O|0|9|100"}));
    controls.List4.setItemData(0, 3);
    EXPECT_TRUE(fill_multi_range(state, controls));
}

}  // namespace
}  // namespace kestran
