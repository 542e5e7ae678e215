#include "parent_totals_grid.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QStringList>

#include "calc_records.h"
#include "database.h"
#include "grid_cells.h"
#include "grid_titles.h"
#include "qt_print.h"
#include "results_test_run.h"
#include "user_database_files.h"
#include "workspace_tables.h"

namespace kestran {
namespace {

using test::ResultsRun;
using test::row_cells;

void add_option(Grid& pot, const QString& comp_id, const QString& potential, const QString& cost) {
    const int row = append_row(pot);
    pot.setTextMatrix(row, MitiPotCol::ShareOfTotal, potential);
    pot.setTextMatrix(row, MitiPotCol::CompId, comp_id);
    pot.setTextMatrix(row, MitiPotCol::Cost, cost);
}

class ParentTotalsGrid : public testing::TestWithParam<char> {
  protected:
    // Dairy herd (1): Dairy cows (5) and Slurry store (6); Arable land (2): Winter wheat (8);
    // Farm energy (3): Diesel use (4) with a single N2O record and no quality figure.
    void add_farm() {
        r.add_farm_calc(5, 1, kValueCO2, 1);
        r.add_farm_calc(5, 1, kValueCH4, 0.1);
        r.add_farm_calc(5, 1, kValueYears, 5);
        r.add_farm_calc(5, 1, kValueYears, 3);
        r.add_farm_calc(5, 1, kValueOtherImpact, 2, "", "2", "1");
        r.add_farm_calc(5, 1, kValueOtherImpact, 1, "", "2", "2");
        r.add_farm_calc(5, 1, kValueOtherImpact, 3, "", "2", "1");
        r.add_farm_calc(6, 1, kValueN2O, 0.01, "", "3");
        r.add_farm_calc(8, 2, kValueCO2, 10.555, "", "1");
        r.add_farm_calc(8, 2, kValueSequestration, 1.2345, "", "1");
        r.add_farm_calc(8, 2, kValueEnergy, 100.5, "", "1");
        r.add_farm_calc(4, 3, kValueN2O, 1, "", "");
        for (const char* id : {"1", "2", "3"}) r.ctx.components.List8.AddItem(id);

        Grid& pot = r.ctx.miti.MitiPotGrid;
        set_up_with_headers(pot, 7, titles::MitiPotGrid);
        add_option(pot, "8", r.num(0.4), r.num(1.4));
        add_option(pot, "8", r.num(1.2), r.num(2.4));
        add_option(pot, "5", r.num(2.6), "1");
        add_option(pot, "5", r.num(5.2), "4");
    }
    void build() {
        save_farm_calcs(r.run);
        build_parent_totals_grid(r.run);
    }
    // The cells of one grid stored in the file: GRow, GCol and GData.
    QStringList saved_cells(const QString& table, int gid) {
        Database db = Database::open(r.state.current_assessment_path);
        QStringList cells;
        for (Recordset rs = db.OpenRecordset(Select(table).where(Condition::eq("GID", gid)));
             !rs.Eof(); rs.MoveNext())
            cells << QStringLiteral("%1,%2=%3")
                         .arg(rs.text("GRow"), rs.text("GCol"), rs.text("GData"));
        return cells;
    }
    QStringList grid_cells(const Grid& grid) {
        QStringList cells;
        for (int row = 0; row < grid.Rows(); ++row)
            for (int col = 0; col < grid.Cols(); ++col)
                cells
                    << QStringLiteral("%1,%2=%3").arg(row).arg(col).arg(grid.TextMatrix(row, col));
        return cells;
    }
    QStringList saved_totals(const QString& table) {
        Database db = Database::open(r.state.current_assessment_path);
        QStringList rows;
        for (Recordset rs = db.OpenRecordset(Select(table)); !rs.Eof(); rs.MoveNext())
            rows << QString::number(rs.number("Emissions"), 'g', 17) + "|" +
                        QString::number(rs.number("Sequestration"), 'g', 17);
        return rows;
    }

    ResultsRun r{QLatin1Char(GetParam())};
};

TEST_P(ParentTotalsGrid, ParentRowsByEmissionsThenTheTotalRow) {
    add_farm();
    build();
    const auto n = [&](double v) { return r.num(v); };
    const Grid& display = r.ctx.comp.ParentGridDisplay;
    ASSERT_EQ(display.Rows(), 5);
    EXPECT_EQ(row_cells(display, 1), (QStringList{"Farm energy", "", "0", "0", "1", "0", "298", "0",
                                                  "0", "", "0", "0%", "", "0"}));
    EXPECT_EQ(row_cells(display, 2),
              (QStringList{"Arable land", "", n(10.555), "0", "0", "100", n(10.56), n(1.23), "0",
                           "", "1", "<1%", "1", n(1.2)}));
    // Qualities 2 (seven records) and 3: 17 / 8 rounds to 2.
    EXPECT_EQ(row_cells(display, 3),
              (QStringList{"Dairy herd", "", "1", n(0.1), n(0.01), "0", n(6.48), "0", "3 to 5",
                           "2:1;1:5", "2", "3-5%", "1-4", n(5.2)}));
    // Farm tCO2e 315.035 is first rounded to 3 decimals, then to 2; qualities 20 / 11.
    EXPECT_EQ(row_cells(display, 4), (QStringList{"Total", "", "", "", "", "0", n(315.04), n(1.23),
                                                  "0", "", "2", "3-6%", "2-6", "0"}));

    const Grid& ids = r.ctx.comp.ParentGridID;
    ASSERT_EQ(ids.Rows(), 4);
    EXPECT_EQ(row_cells(ids, 1),
              (QStringList{"1", "", "", "", "2:1;1:5", "", n(1 + 0.1 * 25 + 0.01 * 298), "0", "",
                           "", "", "", "", ""}));
    EXPECT_EQ(ids.TextMatrix(2, ParentIdCol::ParentId), "2");
    EXPECT_EQ(ids.TextMatrix(2, ParentIdCol::CO2e), n(10.555));
    EXPECT_EQ(ids.TextMatrix(2, ParentIdCol::Sequestration), n(1.2345));
    EXPECT_EQ(ids.TextMatrix(3, ParentIdCol::ParentId), "3");
    EXPECT_EQ(ids.TextMatrix(3, ParentIdCol::CO2e), "298");

    const double farm_emissions = 1 + 0.1 * 25 + 0.01 * 298 + 10.555 + 298;
    EXPECT_DOUBLE_EQ(r.state.current_total_emissions, farm_emissions);
    EXPECT_DOUBLE_EQ(r.state.current_total_sequestration, 1.2345);
    // First run with no file open: the totals before mitigation are this run's.
    EXPECT_DOUBLE_EQ(r.state.saved_total_emissions, farm_emissions);
    EXPECT_DOUBLE_EQ(r.state.saved_total_sequestration, 1.2345);
}

TEST_P(ParentTotalsGrid, WithoutMitigationOptionsEveryPotentialIsZero) {
    add_farm();
    r.ctx.miti.MitiPotGrid.setRows(1);
    build();
    for (int row = 1; row < r.ctx.comp.ParentGridDisplay.Rows(); ++row) {
        EXPECT_EQ(r.ctx.comp.ParentGridDisplay.TextMatrix(row, ParentCol::MitigationPotential),
                  "0%");
        EXPECT_EQ(r.ctx.comp.ParentGridDisplay.TextMatrix(row, ParentCol::Cost), "");
        EXPECT_EQ(r.ctx.comp.ParentGridDisplay.TextMatrix(row, ParentCol::MitiMax), "0");
    }
}

TEST_P(ParentTotalsGrid, AnEmptyList8ChangesNothing) {
    build();
    EXPECT_EQ(r.ctx.comp.ParentGridDisplay.Rows(), 1);
    EXPECT_EQ(r.ctx.comp.ParentGridID.Rows(), 1);
    EXPECT_EQ(r.state.current_total_emissions, -99);
    EXPECT_EQ(r.state.saved_total_emissions, -99);
}

TEST_P(ParentTotalsGrid, TheFirstRunSavesTheFinishedGridsIntoTheOpenFile) {
    r.state.current_assessment_path = r.core_db.file_path("farm.kmd");
    create_farm_save_db(r.state.current_assessment_path);
    add_farm();
    build();
    const double farm_emissions = 1 + 0.1 * 25 + 0.01 * 298 + 10.555 + 298;
    EXPECT_EQ(saved_totals("XSave Results"), QStringList{QString::number(farm_emissions, 'g', 17) +
                                                         "|" + QString::number(1.2345, 'g', 17)});
    EXPECT_EQ(saved_cells("XSave Results Data", 2), grid_cells(r.ctx.comp.ParentGridDisplay));
    EXPECT_EQ(saved_cells("XSave Results Data", 6), grid_cells(r.ctx.comp.CompGridID));

    // A later run in the same wizard opening changes the current totals only.
    set_up_with_headers(r.ctx.comp.ParentGridDisplay, 14, titles::ParentGridDisplay);
    set_up_with_headers(r.ctx.comp.ParentGridID, 14);
    set_up_with_headers(r.ctx.calc.FarmCalsGrid, 11, titles::FarmCalsGrid);
    r.add_farm_calc(4, 3, kValueCO2, 7);
    r.ctx.components.List8.Clear();
    r.ctx.components.List8.AddItem("3");
    build();
    EXPECT_EQ(r.state.current_total_emissions, 7);
    EXPECT_DOUBLE_EQ(r.state.saved_total_emissions, farm_emissions);
    EXPECT_EQ(saved_totals("XSave Results"), QStringList{QString::number(farm_emissions, 'g', 17) +
                                                         "|" + QString::number(1.2345, 'g', 17)});
    EXPECT_NE(saved_cells("XSave Results Data", 2), grid_cells(r.ctx.comp.ParentGridDisplay));
}

TEST_P(ParentTotalsGrid, AFileWithSavedTotalsIsNotWritten) {
    r.state.current_assessment_path = r.core_db.file_path("farm.kmd");
    create_farm_save_db(r.state.current_assessment_path);
    r.state.saved_total_emissions = 12;
    r.state.saved_total_sequestration = 3;
    add_farm();
    build();
    EXPECT_TRUE(saved_totals("XSave Results").isEmpty());
    EXPECT_TRUE(saved_cells("XSave Results Data", 2).isEmpty());
    EXPECT_EQ(r.state.saved_total_emissions, 12);
    EXPECT_EQ(r.state.saved_total_sequestration, 3);
}

TEST_P(ParentTotalsGrid, AFailedSaveIsReportedAndTheNextRunSavesAgain) {
    r.state.current_assessment_path = r.core_db.file_path("gone.kmd");
    add_farm();
    r.dialogs.answer_msgbox(msgbox::OK);
    build();
    ASSERT_EQ(r.dialogs.asked().size(), 1u);
    EXPECT_EQ(r.dialogs.asked()[0].prompt,
              QStringLiteral("The file was not saved: The file \"%1\" cannot be written\n\nAny "
                             "earlier version of the file is unchanged.")
                  .arg(r.state.current_assessment_path));
    EXPECT_FALSE(QFileInfo::exists(r.state.current_assessment_path));
    EXPECT_EQ(r.ctx.comp.ParentGridDisplay.TextMatrix(4, ParentCol::Name), "Total");
    EXPECT_DOUBLE_EQ(r.state.current_total_sequestration, 1.2345);
    EXPECT_EQ(r.state.saved_total_emissions, -99);
    EXPECT_EQ(r.state.saved_total_sequestration, -99);
}

TEST_P(ParentTotalsGrid, APolicyScenarioSavesIntoItsOwnTables) {
    r.state.current_assessment_path = r.core_db.file_path("project.kpp");
    create_policy_project_db(r.state.current_assessment_path);
    r.state.xsave_scenario = 2;
    add_farm();
    build();
    EXPECT_EQ(saved_totals("XSave Results Future").size(), 1);
    EXPECT_EQ(saved_cells("XSave Results Data Future", 2),
              grid_cells(r.ctx.comp.ParentGridDisplay));
    EXPECT_TRUE(saved_totals("XSave Results Baseline").isEmpty());
    EXPECT_TRUE(saved_cells("XSave Results Data Baseline", 2).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(DecimalSeparators, ParentTotalsGrid, testing::Values('.', ','));

}  // namespace
}  // namespace kestran
