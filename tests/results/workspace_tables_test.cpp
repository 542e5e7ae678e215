#include "workspace_tables.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <stdexcept>

#include "database.h"
#include "grid_titles.h"
#include "qt_print.h"
#include "results_test_run.h"
#include "workspace_writer.h"

namespace kestran {
namespace {

using test::ResultsRun;

// Every record of a workspace table, the named fields joined by "|", in stored order.
QStringList table_rows(const ResultsRun& r, const QString& table, const QStringList& fields) {
    Database db = Database::open(r.state.workspace_db_path);
    QStringList rows;
    for (Recordset rs = db.OpenRecordset(Select(table)); !rs.Eof(); rs.MoveNext()) {
        QStringList values;
        for (const QString& f : fields) values << rs.text(f);
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

QStringList index_names(const ResultsRun& r, const QString& table) {
    Database db = Database::open(r.state.workspace_db_path);
    QStringList names;
    for (Recordset rs = db.OpenRecordset(Select("sqlite_schema")
                                             .where(Condition::eq("type", QStringLiteral("index")))
                                             .and_(Condition::eq("tbl_name", table)));
         !rs.Eof(); rs.MoveNext())
        names << rs.text("name");
    return names;
}

const QStringList kFarmCalcsFields{"Comp ID",   "Calc ID",    "Parent text",
                                   "Parent ID", "Impact cat", "Modifiers",
                                   "Value ID",  "Calc Value", "Data quality"};

class WorkspaceTables : public testing::TestWithParam<char> {
  protected:
    ResultsRun r{QLatin1Char(GetParam())};
};

TEST_P(WorkspaceTables, FarmCalcsHoldsTheGridRowsInOrder) {
    r.add_farm_calc(5, 1, 3, 0.125, "-11-", "2", "");
    r.add_farm_calc(7, 2, 9, -1.5, "", "", "4");
    r.add_farm_calc(5, 1, 2, 3, "-10-20-", "1.5", "0");
    save_farm_calcs(r.run);

    EXPECT_EQ(table_rows(r, "Farm Calcs", kFarmCalcsFields),
              (QStringList{"5|1|parent 1|1|0|-11-|3|" + r.num(0.125) + "|2",
                           "7|2|parent 2|2|4||9|" + r.num(-1.5) + "|",
                           "5|3|parent 1|1|0|-10-20-|2|3|1.5"}));
    // The empty impact category reads 0 in the grid as well.
    EXPECT_EQ(r.ctx.calc.FarmCalsGrid.TextMatrix(1, CalcCol::ImpactCat), "0");
    EXPECT_EQ(index_names(r, "Farm Calcs"),
              (QStringList{"Farm Calcs by Comp ID", "Farm Calcs by Parent ID"}));
}

TEST_P(WorkspaceTables, ASecondRunReplacesTheRowsAndAHeaderOnlyGridEmptiesTheTable) {
    r.add_farm_calc(5, 1, 3, 1);
    r.add_farm_calc(6, 1, 3, 2);
    save_farm_calcs(r.run);
    set_up_with_headers(r.ctx.calc.FarmCalsGrid, 11, titles::FarmCalsGrid);
    r.add_farm_calc(8, 2, 2, 4);
    save_farm_calcs(r.run);
    EXPECT_EQ(table_rows(r, "Farm Calcs", {"Comp ID", "Calc Value"}), QStringList{"8|4"});

    set_up_with_headers(r.ctx.calc.FarmCalsGrid, 11, titles::FarmCalsGrid);
    save_farm_calcs(r.run);
    EXPECT_TRUE(table_rows(r, "Farm Calcs", {"Comp ID"}).isEmpty());
}

TEST_P(WorkspaceTables, AnIdCellThatIsNoNumberLeavesTheTableAsItWas) {
    r.add_farm_calc(5, 1, 3, 1);
    save_farm_calcs(r.run);
    r.add_farm_calc(6, 1, 3, 2);
    r.ctx.calc.FarmCalsGrid.setTextMatrix(2, CalcCol::ValueId, "three");
    EXPECT_THROW(save_farm_calcs(r.run), std::invalid_argument);
    EXPECT_EQ(table_rows(r, "Farm Calcs", {"Comp ID"}), QStringList{"5"});
}

TEST_P(WorkspaceTables, FarmResultsJoinTheIdAndDisplayGrids) {
    Grid& ids = r.ctx.comp.CompGridID;
    Grid& display = r.ctx.comp.CompGridDisplay;
    for (const auto& [comp, classes] :
         {std::pair{"5", ""}, std::pair{"8", "12"}, std::pair{"7", "3-17"}}) {
        const int row = append_row(ids);
        append_row(display);
        ids.setTextMatrix(row, CompIdCol::CompId, comp);
        ids.setTextMatrix(row, CompIdCol::ParentId, "2");
        ids.setTextMatrix(row, CompIdCol::Modifiers, classes);
        for (int c = ResultCol::CO2; c < ResultCol::Count; ++c)
            display.setTextMatrix(row, c, QStringLiteral("%1.%2").arg(comp).arg(c));
    }
    display.setTextMatrix(1, ResultCol::OtherImpacts, "");
    save_farm_results(r.run);

    const QStringList fields{"Comp ID",       "Parent ID", "Modifiers",   "CO2",      "CH4",
                             "N2O",           "MJ",        "tCO2e",       "tCO2 seq", "Years",
                             "Other impacts", "Costs",     "Data quality"};
    EXPECT_EQ(table_rows(r, "Farm Results", fields),
              (QStringList{"5|2|--|5.2|5.3|5.4|5.5|5.6|5.7|5.8||5.10|5.11",
                           "8|2|-12-|8.2|8.3|8.4|8.5|8.6|8.7|8.8|8.9|8.10|8.11",
                           "7|2|-3-17-|7.2|7.3|7.4|7.5|7.6|7.7|7.8|7.9|7.10|7.11"}));
}

TEST_P(WorkspaceTables, MitiCalcsTakeTheMitigationIdAndLeaveVariableModifiersEmpty) {
    Grid& grid = r.ctx.calc.MitiCalcsGrid;
    set_up_with_headers(grid, 12, titles::MitiCalcsGrid);
    save_miti_calcs(r.run);
    EXPECT_TRUE(table_rows(r, "Miti Calcs", {"Comp ID"}).isEmpty());

    for (const auto& [comp, option, impact] :
         {std::tuple{"5", "1", ""}, std::tuple{"5", "2", "3"}}) {
        const int row = append_row(grid);
        grid.setTextMatrix(row, CalcCol::CompId, comp);
        grid.setTextMatrix(row, CalcCol::CalcId, "4");
        grid.setTextMatrix(row, CalcCol::ParentText, "ignored");
        grid.setTextMatrix(row, CalcCol::ParentId, "ignored");
        grid.setTextMatrix(row, CalcCol::ImpactCat, impact);
        grid.setTextMatrix(row, CalcCol::Modifiers, "-10-");
        grid.setTextMatrix(row, CalcCol::ValueId, "3");
        grid.setTextMatrix(row, CalcCol::Value, r.num(0.5));
        grid.setTextMatrix(row, CalcCol::DataQuality, "1");
        grid.setTextMatrix(row, CalcCol::MitigationId, option);
    }
    save_miti_calcs(r.run);
    EXPECT_EQ(table_rows(r, "Miti Calcs",
                         {"Comp ID", "Calc ID", "Mitigation ID", "Impact cat", "Modifiers",
                          "Value ID", "Calc Value", "Data quality", "Variable modifiers"}),
              (QStringList{"5|4|1|0|-10-|3|" + r.num(0.5) + "|1|",
                           "5|4|2|3|-10-|3|" + r.num(0.5) + "|1|"}));
    EXPECT_EQ(grid.TextMatrix(1, CalcCol::ImpactCat), "0");
    EXPECT_TRUE(index_names(r, "Miti Calcs").isEmpty());
}

TEST_P(WorkspaceTables, MitigationOptionsJoinTheIdAndDisplayGrids) {
    Grid& ids = r.ctx.miti.MitiGridID;
    Grid& display = r.ctx.miti.MitiGridDisplay;
    set_up_with_headers(ids, 11, titles::MitiGridID);
    set_up_with_headers(display, 12, titles::CompGridDisplay);
    for (const auto& [comp, classes] : {std::pair{"5", "10"}, std::pair{"6", ""}}) {
        const int row = append_row(ids);
        append_row(display);
        ids.setTextMatrix(row, MitiIdCol::CompId, comp);
        ids.setTextMatrix(row, MitiIdCol::Modifiers, classes);
        for (int c = ResultCol::CO2; c < ResultCol::Count; ++c)
            display.setTextMatrix(row, c, QString::number(c));
    }
    save_mitigation_options(r.run);
    EXPECT_EQ(table_rows(r, "Mitigation Options", {"Comp ID", "Modifiers", "CO2", "Data quality"}),
              (QStringList{"5|-10-|2|11", "6|--|2|11"}));
}

// Two options of two records each, in both option tables' grids; the second record has no
// impact category.
void fill_option_grids(ResultsRun& r) {
    Grid& calcs = r.ctx.calc.MitiCalcsGrid;
    Grid& ids = r.ctx.miti.MitiGridID;
    Grid& display = r.ctx.miti.MitiGridDisplay;
    set_up_with_headers(calcs, 12, titles::MitiCalcsGrid);
    set_up_with_headers(ids, 11, titles::MitiGridID);
    set_up_with_headers(display, 12, titles::CompGridDisplay);
    for (int option = 1; option <= 2; ++option) {
        for (const char* impact : {"2", ""}) {
            const int row = append_row(calcs);
            calcs.setTextMatrix(row, CalcCol::CompId, QString::number(4 + option));
            calcs.setTextMatrix(row, CalcCol::CalcId, QString::number(row));
            calcs.setTextMatrix(row, CalcCol::ImpactCat, impact);
            calcs.setTextMatrix(row, CalcCol::Modifiers, QStringLiteral("-1%1-").arg(option));
            calcs.setTextMatrix(row, CalcCol::ValueId, "3");
            calcs.setTextMatrix(row, CalcCol::Value, r.num(row / 8.0));
            calcs.setTextMatrix(row, CalcCol::DataQuality, "1");
            calcs.setTextMatrix(row, CalcCol::MitigationId, QString::number(option));
        }
        const int row = append_row(ids);
        append_row(display);
        ids.setTextMatrix(row, MitiIdCol::CompId, QString::number(4 + option));
        ids.setTextMatrix(row, MitiIdCol::Modifiers, QString::number(10 + option));
        for (int c = ResultCol::CO2; c < ResultCol::Count; ++c)
            display.setTextMatrix(row, c, r.num(option + c / 4.0));
    }
}

const QStringList kMitiCalcsFields{"Comp ID",   "Calc ID",  "Mitigation ID", "Impact cat",
                                   "Modifiers", "Value ID", "Calc Value",    "Data quality"};
const QStringList kMitigationOptionsFields{"Comp ID", "Modifiers", "CO2",         "tCO2e",
                                           "Years",   "Costs",     "Data quality"};

struct OptionTableRows {
    QStringList calcs;
    QStringList options;
};

OptionTableRows option_table_rows(ResultsRun& r) {
    return {table_rows(r, "Miti Calcs", kMitiCalcsFields),
            table_rows(r, "Mitigation Options", kMitigationOptionsFields)};
}

// The option tables as written directly, on the calling thread, from fresh option grids.
OptionTableRows written_directly(ResultsRun& r) {
    fill_option_grids(r);
    save_miti_calcs(r.run);
    save_mitigation_options(r.run);
    return option_table_rows(r);
}

// Written by the run's writer thread, the option tables end exactly as written directly, and
// the grids read 0 in the empty impact categories as soon as the writes are handed over.
TEST_P(WorkspaceTables, TheWriterThreadWritesTheOptionTablesAsTheyAreWrittenDirectly) {
    const auto [calcs, options] = written_directly(r);
    ASSERT_EQ(calcs.size(), 4);
    ASSERT_EQ(options.size(), 2);

    fill_option_grids(r);
    {
        WorkspaceWriter writer(r.run);
        save_miti_calcs(r.run, writer);
        EXPECT_EQ(r.ctx.calc.MitiCalcsGrid.TextMatrix(2, CalcCol::ImpactCat), "0");
        save_mitigation_options(r.run, writer);
        writer.finish();
    }
    const OptionTableRows after = option_table_rows(r);
    EXPECT_EQ(after.calcs, calcs);
    EXPECT_EQ(after.options, options);
}

// A write the workspace refuses fails as it fails when written directly, with the same message,
// and leaves both tables as they were.
TEST_P(WorkspaceTables, AWriteTheWorkspaceRefusesFailsWithTheSameMessageOnTheWriterThread) {
    const auto [calcs, options] = written_directly(r);
    Database::open(r.state.workspace_db_path)
        .exec_script(QStringLiteral("CREATE TRIGGER refuse AFTER INSERT ON [Miti Calcs] "
                                    "BEGIN SELECT RAISE(ABORT, 'no space left'); END;"));
    QString direct;
    try {
        save_miti_calcs(r.run);
    } catch (const DatabaseError& e) {
        direct = QString::fromUtf8(e.what());
    }
    ASSERT_TRUE(direct.contains(QStringLiteral("no space left"))) << direct.toStdString();

    fill_option_grids(r);
    r.ctx.miti.MitiGridID.setTextMatrix(1, MitiIdCol::CompId, "7");
    {
        WorkspaceWriter writer(r.run);
        save_miti_calcs(r.run, writer);
        save_mitigation_options(r.run, writer);
        try {
            writer.finish();
            ADD_FAILURE() << "The refused write was not reported";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), direct);
        }
    }
    const OptionTableRows after = option_table_rows(r);
    EXPECT_EQ(after.calcs, calcs);
    EXPECT_EQ(after.options, options);
}

INSTANTIATE_TEST_SUITE_P(DecimalSeparators, WorkspaceTables, testing::Values('.', ','));

}  // namespace
}  // namespace kestran
