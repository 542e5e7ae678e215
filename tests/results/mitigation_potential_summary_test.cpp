#include "mitigation_potential_summary.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "grid_cells.h"
#include "grid_titles.h"
#include "qt_print.h"
#include "results_test_run.h"

namespace kestran {
namespace {

using test::ResultsRun;
using test::row_cells;

// ModPotGrid and the class rows of ModMitiGridDisplay/ModMitiGridID as the search leaves them.
struct SummaryInputs {
    explicit SummaryInputs(QChar decimal_separator) : r(decimal_separator) {
        set_up_with_headers(r.ctx.miti.ModPotGrid, 9, titles::ModPotGrid);
        set_up_with_headers(r.ctx.miti.ModMitiGridDisplay, 12, titles::ModMitiGridDisplay);
        set_up_with_headers(r.ctx.miti.ModMitiGridID, 12);
    }
    void add_modification(int class_id, const QString& share, const QString& economics) {
        Grid& pot = r.ctx.miti.ModPotGrid;
        const int row = append_row(pot);
        const QStringList cells{QStringLiteral(" class %1").arg(class_id),
                                "5",
                                "10",
                                "-50",
                                share,
                                QString::number(class_id),
                                "1:1",
                                "1:2",
                                "1:-1"};
        for (int c = 0; c < cells.size(); ++c) pot.setTextMatrix(row, c, cells[c]);

        const int class_row = append_row(r.ctx.miti.ModMitiGridID);
        append_row(r.ctx.miti.ModMitiGridDisplay);
        r.ctx.miti.ModMitiGridID.setTextMatrix(class_row, ModMitiIdCol::ClassId,
                                               QString::number(class_id));
        const QStringList display{QStringLiteral(" class %1").arg(class_id),
                                  "Dairy cows",
                                  "",
                                  "",
                                  "",
                                  "",
                                  "4 to 6",
                                  "0",
                                  "0",
                                  "1:1",
                                  economics,
                                  "2.5"};
        for (int c = 0; c < display.size(); ++c)
            r.ctx.miti.ModMitiGridDisplay.setTextMatrix(class_row, c, display[c]);
    }

    ResultsRun r;
};

TEST(MitigationPotentialSummary, NoModificationLeavesTheHeaderRow) {
    SummaryInputs in(QLatin1Char('.'));
    build_mitigation_potential_summary(in.r.run);
    ASSERT_EQ(in.r.ctx.miti.MitPotMain.Rows(), 1);
    EXPECT_EQ(row_cells(in.r.ctx.miti.MitPotMain, 0), titles::MitPotMain);
}

// Classes 11 (modifier Feed additive, whose current class scores 4) and 31 (Fertiliser rate,
// current class 0); the rows end ascending by their share of total emissions.
TEST(MitigationPotentialSummary, RowsFromBothGridsSortedByShare) {
    for (const char sep : {'.', ','}) {
        SummaryInputs in{QLatin1Char(sep)};
        const auto n = [&](double v) { return in.r.num(v); };
        in.r.state.selected_class_costs[1] = 4;
        in.add_modification(11, n(12.3), "3#2#Daily dosing^Licensed product");
        in.add_modification(31, n(-1.5), "0#2#");
        build_mitigation_potential_summary(in.r.run);

        const Grid& summary = in.r.ctx.miti.MitPotMain;
        ASSERT_EQ(summary.Rows(), 3);
        EXPECT_EQ(row_cells(summary, 1),
                  (QStringList{" class 31", "Dairy cows", "5", "4 to 6", "10", "-50", n(-1.5), "0",
                               "0", "1:-1", "0#+2", "2.5", "31", "9", n(-13.5)}));
        EXPECT_EQ(
            row_cells(summary, 2),
            (QStringList{" class 11", "Dairy cows", "5", "4 to 6", "10", "-50", n(12.3), "0", "0",
                         "1:-1", "3#-2#Daily dosing^Licensed product", "2.5", "11", "10", "123"}));
    }
}

// The economics as the capital score, "#", the signed change of the annual score against the
// current class's (3 here), "#" and the phrases if any; the cost rank 11 - (capital + change)
// and the combined rank, cost rank times share.
struct EconomicsCase {
    QString economics;
    double share;
    QStringList cells;  // columns 10, 13 and 14
};

class SummaryEconomics : public testing::TestWithParam<EconomicsCase> {};

TEST_P(SummaryEconomics, CostRanks) {
    const EconomicsCase& c = GetParam();
    SummaryInputs in(QLatin1Char('.'));
    in.r.state.selected_class_costs[3] = 3;
    in.add_modification(31, in.r.num(c.share), c.economics);
    build_mitigation_potential_summary(in.r.run);
    const Grid& summary = in.r.ctx.miti.MitPotMain;
    EXPECT_EQ((QStringList{summary.TextMatrix(1, MitPotMainCol::Economics),
                           summary.TextMatrix(1, MitPotMainCol::CostRank),
                           summary.TextMatrix(1, MitPotMainCol::CombinedRank)}),
              c.cells);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SummaryEconomics,
    testing::Values(
        EconomicsCase{"3#1#Lower bill^Yield loss", 5, {"3#-2#Lower bill^Yield loss", "10", "50"}},
        EconomicsCase{"3#1#", 5, {"3#-2", "10", "50"}},
        EconomicsCase{"2#3#Notes", 5, {"2#+0#Notes", "9", "45"}},
        EconomicsCase{"0#5#", 0, {"0#+2", "9", "0"}},
        // A phrase may hold "#"; a score of two digits is read whole.
        EconomicsCase{"1#3#A#B", 2, {"1#+0#A#B", "10", "20"}},
        EconomicsCase{"10#3#", 1, {"10#+0", "1", "1"}}));

}  // namespace
}  // namespace kestran
