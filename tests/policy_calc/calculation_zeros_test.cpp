// The zeros the calculation writes into empty data cells, carried with the data grid as a user
// carries it (a tick of a data item, Duplicate, a copy and paste, a proforma out and back, Save
// As) and saved: they never become values the user typed, so no save stores them, no rebuild
// keeps them aside, and the file reopens, in the window and in the tool, as the session left it.

#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <vector>

#include "database.h"
#include "fixed_mod_variations.h"
#include "grid_cells.h"
#include "typed_values_carry.h"
#include "window_and_tool.h"

namespace kestran::test {
namespace {

// Every text the file at `path` stores for grid `gid` of `Policy Grids`.
QStringList stored_texts(const QString& path, int gid) {
    Database db = Database::open(path);
    QStringList texts;
    for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("Policy Grids"))
                                             .where(Condition::eq(QStringLiteral("GID"), gid)));
         !rs.Eof(); rs.MoveNext())
        texts << rs.text(QStringLiteral("GData"));
    return texts;
}

// The data grid's column of the data item id `id`, or -1.
int column_of(const PolicyProject& project, const QString& id) {
    return row_cells(project.FixedModsDataID, 0).indexOf(id);
}

class CalculationZerosTest : public WindowAndToolTest {};

// The worked project calculated: its row 2 (3-NOP) has no baseline cows and no fertiliser, so the
// calculation writes 0 into those three cells, and the worked totals stand. Each carry then
// saves: the file stores none of those zeros, the values kept aside are the five typed ones at
// most, and the file reopens to the session's figures.
TEST_F(CalculationZerosTest, EveryCarryOfTheGridKeepsTheCalculationsZerosUntyped) {
    const QString copy = core.file_path(QStringLiteral("zeros copy.kpp"));
    const QString workbook = core.file_path(QStringLiteral("zeros proforma.xlsx"));
    using Steps = std::function<void(Window&)>;
    struct Case {
        const char* name;
        Steps carry;
        QStringList row1, row2;  // the data rows as saved, modifier cell first
        int kept_aside;
        QStringList totals;  // the session's, the saved file's and the reopened file's
        bool saved_as = false;
    };
    const QStringList row1{"No additive", "100", "40", "10000", "8000"};
    const QStringList row2{"3-NOP (3-nitrooxypropanol)", "", "60", "", ""};
    const std::vector<Case> cases{
        {"Save", [](Window&) {}, row1, row2, 0, kWorkedTotals},
        {"Save As", [&](Window& w) { w.dialogs.answer_file(copy); }, row1, row2, 0, kWorkedTotals,
         true},
        // No circumstance differs any more: the five typed values are kept aside, and the grid
        // of identical scenarios totals 0 for both.
        {"Duplicate",
         [](Window& w) { w.model.duplicate(); },
         {"", ""},
         {},
         5,
         {"Baseline 0 0 0 0", "Future 0 0 0 0", "Change 0 0 0 0"}},
        // Row 2 copied over row 1: the cells the calculation filled are pasted as the empty cells
        // they stand for. Worked by hand: no baseline at all, and the future's 60 cows a row, of
        // each additive, 60 x 0.117 + 60 x 0.0819 = 11.934 t CH4, 298.35 t CO2e at 25.
        {"paste",
         [](Window& w) {
             w.view.selection = {2, 1, 2, 4};
             w.model.copy();
             EXPECT_EQ(w.view.clipboard, QStringLiteral("\t60\t\t"));
             w.view.selection = {1, 1, 1, 1};
             w.model.paste();
         },
         {"No additive", "", "60", "", ""},
         row2,
         0,
         {"Baseline 0 0 0 0", "Future 0 11.93 0 298.35", "Change 0 11.93 0 298.35"}},
        {"proforma out and back",
         [&](Window& w) {
             w.dialogs.answer_file(workbook);
             w.model.create_proforma();
             w.dialogs.answer_file(workbook);
             w.model.import_proforma();
         },
         row1, row2, 0, kWorkedTotals},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = project_with(QStringLiteral("zeros.kpp"), kSavedResults);
        QFile::remove(copy);
        QStringList calculated;
        int kept_aside = -1;
        const Outcome session = open_in_both(path, msgbox::OK, [&](Window& w) {
            w.model.select_node(QStringLiteral("R1"));
            calculated = row_cells(w.model.project.FixedModsData, 2);
            c.carry(w);
            kept_aside = set_aside_count(w.model.project.SetAsideValues);
            EXPECT_TRUE(c.saved_as ? w.model.file_save_as() : w.model.file_save());
        });
        EXPECT_EQ(calculated, (QStringList{"3-NOP (3-nitrooxypropanol)", "0", "60", "0", "0"}));
        EXPECT_EQ(kept_aside, c.kept_aside);
        EXPECT_EQ(session.window_totals, c.totals);
        const QString saved = c.saved_as ? copy : path;
        EXPECT_EQ(stored_grid_row(saved, 1, 1), c.row1);
        EXPECT_EQ(stored_grid_row(saved, 1, 2), c.row2);
        for (const int gid : {1, 5}) EXPECT_FALSE(stored_texts(saved, gid).contains("0")) << gid;
        const Outcome reopened = open_in_both(saved);
        EXPECT_EQ(reopened.window_totals, c.totals);
        EXPECT_EQ(tool_total_rows(reopened.tool), c.totals) << reopened.tool.errors.toStdString();
        EXPECT_EQ(reopened.tool.exit_code, c.kept_aside > 0 ? 3 : 0);
    }
}

// A numbers project of the worked farm (both scenarios the baseline): ticking the dairy cows gives
// them a baseline and a future column; 100 baseline cows typed and calculated, the future's empty
// cell shows the calculation's 0. Ticking the fertiliser too rebuilds the grid: the 100 comes back,
// the 0 does not, and nothing is kept aside. Calculated again (zeros in the future cows and both
// fertiliser cells) and the cows unticked, the 100 alone is kept aside, saved so, and comes back
// alone when the cows are ticked again. Worked by hand: 100 x 0.117 = 11.7 t CH4, 292.5 t CO2e at
// 25, against a future of no cows and no fertiliser.
TEST_F(CalculationZerosTest, ATickOfADataItemCarriesNoZeroTheCalculationWrote) {
    const QString path = project_with(
        QStringLiteral("numbers.kpp"),
        QStringLiteral("UPDATE [General] SET [Project Type] = '2';"
                       "DELETE FROM [Components]; DELETE FROM [Policy Grids];"
                       "UPDATE [XSave Items Future] SET [Numbers] = 'N1' WHERE [Numbers] = 'N2';"));
    const QStringList totals{"Baseline 0 11.7 0 292.5", "Future 0 0 0 0",
                             "Change 0 -11.7 0 -292.5"};
    const Outcome session = open_in_both(path, msgbox::OK, [&](Window& w) {
        PolicyCentralModel& model = w.model;
        const PolicyProject& p = model.project;
        // Chosen in the window, which lists the data items of the baseline's components.
        model.option_click(QStringLiteral("2"));
        ASSERT_EQ(p.DataSelectGrid.TextMatrix(1, 2), QStringLiteral("1"));
        ASSERT_EQ(p.DataSelectGrid.TextMatrix(2, 2), QStringLiteral("9"));
        model.data_select_click(1, 1);
        ASSERT_EQ(p.FixedModsData.Rows(), 2);
        model.cell_edited(1, column_of(p, QStringLiteral("B1")), QStringLiteral("100"));
        model.select_node(QStringLiteral("R1"));
        EXPECT_EQ(total_rows(p.PolicyRep1Grid), totals);
        EXPECT_EQ(p.FixedModsData.TextMatrix(1, column_of(p, QStringLiteral("F1"))),
                  QStringLiteral("0"));

        model.data_select_click(2, 1);
        EXPECT_EQ(p.FixedModsData.TextMatrix(1, column_of(p, QStringLiteral("B1"))),
                  QStringLiteral("100"));
        EXPECT_EQ(p.FixedModsData.TextMatrix(1, column_of(p, QStringLiteral("F1"))), QString());
        EXPECT_EQ(set_aside_count(p.SetAsideValues), 0);

        model.select_node(QStringLiteral("R1"));
        model.data_select_click(1, 1);
        EXPECT_EQ(column_of(p, QStringLiteral("B1")), -1);
        EXPECT_EQ(set_aside_count(p.SetAsideValues), 1);
        EXPECT_TRUE(model.file_save());
        EXPECT_EQ(stored_texts(path, 5).filter(QStringLiteral("100")).size(), 1);
        for (const int gid : {1, 5}) EXPECT_FALSE(stored_texts(path, gid).contains("0")) << gid;

        model.data_select_click(1, 1);
        EXPECT_EQ(p.FixedModsData.TextMatrix(1, column_of(p, QStringLiteral("B1"))),
                  QStringLiteral("100"));
        EXPECT_EQ(p.FixedModsData.TextMatrix(1, column_of(p, QStringLiteral("F1"))), QString());
        EXPECT_EQ(set_aside_count(p.SetAsideValues), 0);
        EXPECT_TRUE(model.file_save());
    });
    EXPECT_EQ(session.window_totals, totals);
    for (const int gid : {1, 5}) EXPECT_FALSE(stored_texts(path, gid).contains("0")) << gid;
    const Outcome reopened = open_in_both(path);
    EXPECT_EQ(reopened.messages, QStringList());
    EXPECT_EQ(reopened.window_totals, totals);
    EXPECT_EQ(tool_total_rows(reopened.tool), totals) << reopened.tool.errors.toStdString();
    EXPECT_EQ(reopened.tool.exit_code, 0) << reopened.tool.errors.toStdString();
}

}  // namespace
}  // namespace kestran::test
