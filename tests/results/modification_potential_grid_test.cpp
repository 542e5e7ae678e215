#include "modification_potential_grid.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "grid_cells.h"
#include "grid_titles.h"
#include "qt_print.h"
#include "results_test_run.h"
#include "workspace_tables.h"

namespace kestran {
namespace {

using test::ResultsRun;
using test::row_cells;

// The farm's components with their current classes, the options the search tried and the
// modifications offered, as the earlier steps of the search leave them.
struct ModificationFarm {
    explicit ModificationFarm(QChar decimal_separator) : r(decimal_separator) {
        set_up_with_headers(r.ctx.miti.MitiGridDisplay, 12, titles::CompGridDisplay);
        set_up_with_headers(r.ctx.miti.MitiGridID, 11, titles::MitiGridID);
        set_up_with_headers(r.ctx.miti.ModMitiGridDisplay, 12, titles::ModMitiGridDisplay);
        set_up_with_headers(r.ctx.miti.ModMitiGridID, 12);
    }
    void add_component(int comp_id, const QString& classes, double tco2e,
                       const QString& impacts = QString()) {
        const int row = append_row(r.ctx.comp.CompGridID);
        append_row(r.ctx.comp.CompGridDisplay);
        r.ctx.comp.CompGridID.setTextMatrix(row, CompIdCol::CompId, QString::number(comp_id));
        r.ctx.comp.CompGridID.setTextMatrix(row, CompIdCol::ParentId, "1");
        r.ctx.comp.CompGridID.setTextMatrix(row, CompIdCol::Modifiers, classes);
        r.ctx.comp.CompGridDisplay.setTextMatrix(row, ResultCol::CO2e, r.num(tco2e));
        r.ctx.comp.CompGridDisplay.setTextMatrix(row, ResultCol::OtherImpacts, impacts);
    }
    void add_option(int comp_id, const QString& classes, double tco2e,
                    const QString& impacts = QString()) {
        const int row = append_row(r.ctx.miti.MitiGridID);
        append_row(r.ctx.miti.MitiGridDisplay);
        r.ctx.miti.MitiGridID.setTextMatrix(row, MitiIdCol::CompId, QString::number(comp_id));
        r.ctx.miti.MitiGridID.setTextMatrix(row, MitiIdCol::Modifiers, classes);
        r.ctx.miti.MitiGridDisplay.setTextMatrix(row, ResultCol::CO2e, r.num(tco2e));
        r.ctx.miti.MitiGridDisplay.setTextMatrix(row, ResultCol::OtherImpacts, impacts);
    }
    void add_modification(int class_id, const QString& components) {
        const int row = append_row(r.ctx.miti.ModMitiGridID);
        append_row(r.ctx.miti.ModMitiGridDisplay);
        r.ctx.miti.ModMitiGridID.setTextMatrix(row, ModMitiIdCol::ClassId,
                                               QString::number(class_id));
        r.ctx.miti.ModMitiGridID.setTextMatrix(row, ModMitiIdCol::ComponentIds, components);
        r.ctx.miti.ModMitiGridDisplay.setTextMatrix(row, ModMitiCol::ClassName,
                                                    QStringLiteral(" class %1").arg(class_id));
    }
    // Builds the grid from the tables, and checks that the grids they are written from give the
    // same cells.
    void build() {
        save_farm_results(r.run);
        save_mitigation_options(r.run);
        const RunContext before = r.ctx;
        build_modification_potential_grid(r.run, r.ctx.comp.CompGridID, r.ctx.comp.CompGridDisplay,
                                          r.ctx.miti.MitiGridID, r.ctx.miti.MitiGridDisplay);
        const QStringList held = test::grid_cells(grid());
        r.ctx = before;
        build_modification_potential_grid(r.run);
        EXPECT_EQ(test::grid_cells(grid()), held);
    }
    const Grid& grid() const { return r.ctx.miti.ModPotGrid; }

    ResultsRun r;
};

class ModificationPotential : public testing::TestWithParam<char> {
  protected:
    ModificationFarm f{QLatin1Char(GetParam())};
};

TEST_P(ModificationPotential, NoClassOfferedLeavesTheHeaderRow) {
    f.add_component(5, "10", 2);
    f.build();
    ASSERT_EQ(f.grid().Rows(), 1);
    EXPECT_EQ(row_cells(f.grid(), 0), titles::ModPotGrid);
}

// Farm total 18.004. Class 31 replaces Winter wheat's variable class 30 and keeps its fixed
// class 60; class 11 changes Dairy cows (10) and Hedgerows (no classes); class 41 meets a
// Grassland whose changed classes were never tried; class 12 raises emissions.
TEST_P(ModificationPotential, PotentialOfEachClassAdoptedAlone) {
    f.add_component(8, "30-60", 10.004, "3:2");
    f.add_component(5, "10", 2, "3:2");
    f.add_component(9, "", 1, "3:5");
    f.add_component(7, "40", 5, "1:1");
    f.add_option(8, "30-60", 10.004, "3:2");
    f.add_option(8, "31-61", 3);
    f.add_option(8, "31-60", 5, "3:" + f.r.num(1.5) + ";5:2");
    f.add_option(5, "10", 2, "3:2");
    f.add_option(5, "11", 1.5, "3:" + f.r.num(1.5));
    f.add_option(5, "12", 2.5);
    f.add_option(9, "11", 0.5, "3:4");
    f.add_option(7, "42", 1);
    f.add_modification(31, "8");
    f.add_modification(11, "5-9");
    f.add_modification(41, "7");
    f.add_modification(12, "5");
    f.build();

    const auto n = [&](double v) { return f.r.num(v); };
    ASSERT_EQ(f.grid().Rows(), 5);
    // Ascending by share of the farm total: -2.8, 0, 5.6, 27.8.
    EXPECT_EQ(row_cells(f.grid(), 1),
              (QStringList{" class 12", n(2.5), "2", "-25", n(-2.8), "12", "", "3:2", ""}));
    EXPECT_EQ(row_cells(f.grid(), 2),
              (QStringList{" class 41", "5", "5", "0", "0", "41", "1:1", "1:1", "1:0"}));
    // Per category the lowest value of the components: current 2 and 5, potential 1.5 and 4.
    EXPECT_EQ(row_cells(f.grid(), 3), (QStringList{" class 11", "2", "3", n(33.3), n(5.6), "11",
                                                   "3:" + n(1.5), "3:2", "3:" + n(-0.5)}));
    // A category only the potential holds keeps its value as the change.
    EXPECT_EQ(row_cells(f.grid(), 4),
              (QStringList{" class 31", "5", "10", "50", n(27.8), "31", "3:" + n(1.5) + ";5:2",
                           "3:2", "3:" + n(-0.5) + ";5:2"}));
}

// Both shares subtract the potential rounded to 2 decimals from the unrounded current
// emissions; a farm total that is not above 0 gives no share.
struct Figures {
    double current;
    double potential;
    double rest_of_farm;
    QStringList cells;  // columns 1 to 4
};

class ModificationFigures : public testing::TestWithParam<Figures> {
  protected:
    ModificationFarm f{QLatin1Char('.')};
};

TEST_P(ModificationFigures, RoundingAndShares) {
    const Figures& figures = GetParam();
    f.add_component(5, "10", figures.current);
    f.add_component(4, "", figures.rest_of_farm);
    f.add_option(5, "11", figures.potential);
    f.add_modification(11, "5");
    f.build();
    EXPECT_EQ(row_cells(f.grid(), 1).mid(1, 4), figures.cells);
}

INSTANTIATE_TEST_SUITE_P(Cases, ModificationFigures,
                         testing::Values(Figures{10.004, 5, 10.004, {"5", "10", "50", "25"}},
                                         Figures{1, 0.996, 9, {"1", "1", "0", "0"}},
                                         Figures{0, 0, 10, {"0", "0", "0", "0"}},
                                         Figures{2, 2.5, -2, {"2.5", "2", "-25", "0"}},
                                         Figures{2, 2.5, -3, {"2.5", "2", "-25", "0"}}));
INSTANTIATE_TEST_SUITE_P(DecimalSeparators, ModificationPotential, testing::Values('.', ','));

}  // namespace
}  // namespace kestran
