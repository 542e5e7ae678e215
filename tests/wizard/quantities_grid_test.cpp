/*
 * Checks how the quantities grid (MSFlexGrid2) is built from the selection trees, and the rules
 * for typing and reading quantities. The fixture ticks nodes in the trees, runs TreeMods to bring
 * the models up to date, then calls quant_grid, which fills MSFlexGrid2 with one row per data
 * item. Any values worth keeping go in through MSFlexGrid4, which a test fills with G_copy as the
 * wizard's Back step would, or come from a saved assessment file when load is set. The last three
 * tests call the key and text checks directly, with no grid.
 */
#include "quantities_grid.h"

#include <gtest/gtest.h>

#include "database.h"
#include "grid_cells.h"
#include "qt_print.h"
#include "quantity_entry.h"
#include "selection_tree_builders.h"
#include "selection_tree_nodes.h"
#include "user_database_files.h"
#include "wizard_trees_fixture.h"

namespace kestran {
namespace {

using test::row_cells;

// Scans the 1-based nodes in order and returns the first whose code matches. If none matches it
// records a failure and returns 0, which the caller still goes on to use.
int node_of_code(const TreeModel& tree, const QString& code) {
    for (int i = 1; i <= tree.Count(); ++i)
        if (item_code(tree, i) == code) return i;
    ADD_FAILURE() << "no node " << code.toStdString();
    return 0;
}

// The quantities of the Dairy herd: Dairy cows (data items 1 and 2, no class) and its Autocheck
// Slurry store (3, and 4 which is asked for only with class 21 "Covered store" ticked, and is
// also linked to the Slurry store).
class QuantitiesGrid : public test::WizardTrees {
  protected:
    // Extra keys are ticked before TreeMods so that the models reflect them when build runs.
    void dairy_herd(const QStringList& more = {}) {
        components();
        click(TreeView2, "2-C1");
        click(TreeView2, "7-S5");
        for (const QString& key : more) tick(TreeView2, key);
        TreeMods(state, models);
    }
    // MSFlexGrid4 carries the values kept from an earlier build; load asks quant_grid to take
    // values from the assessment file instead.
    void build(bool load = false) { quant_grid(state, models, MSFlexGrid4, load); }
    QStringList ids() const {
        QStringList out;
        // Row 0 is the header, and column 3 holds the Data Item ID.
        for (int r = 1; r < MSFlexGrid2.Rows(); ++r) out << MSFlexGrid2.TextMatrix(r, 3);
        return out;
    }
    // Returns the Data column (1) of the first row with this ID, or an empty string after
    // recording a failure.
    QString data_of(const QString& id) const {
        for (int r = 1; r < MSFlexGrid2.Rows(); ++r)
            if (MSFlexGrid2.TextMatrix(r, 3) == id) return MSFlexGrid2.TextMatrix(r, 1);
        ADD_FAILURE() << "no row for " << id.toStdString();
        return {};
    }
    // Writes to every row with the ID and does nothing if there is none.
    void type(const QString& id, const QString& text) {
        for (int r = 1; r < MSFlexGrid2.Rows(); ++r)
            if (MSFlexGrid2.TextMatrix(r, 3) == id) MSFlexGrid2.setTextMatrix(r, 1, text);
    }
    // An assessment file holding the given quantities, opened in the wizard.
    void saved_file(const QString& rows) {
        // Each tuple in rows is inserted as a ([Data ID], value) pair, so "(1, 120)" stores 120
        // for data item 1.
        state.current_assessment_path = db.file_path("farm.kmd");
        create_farm_save_db(state.current_assessment_path);
        Database::open(state.current_assessment_path)
            .exec_script("INSERT INTO [XSave Data] VALUES " + rows + ";");
    }

    // Stays at its initial 2 by 4 size until G_copy fills it; build always passes it in.
    Grid MSFlexGrid4{2, 4};
};

TEST_F(QuantitiesGrid, OneRowPerDataItemWithItsTexts) {
    dairy_herd();
    build();
    // One header row plus the four Dairy herd items.
    ASSERT_EQ(MSFlexGrid2.Rows(), 5);
    EXPECT_EQ(row_cells(MSFlexGrid2, 0),
              (QStringList{"Information required", "Data", "Units", "Data Item ID"}));
    EXPECT_EQ(row_cells(MSFlexGrid2, 1), (QStringList{"Number of dairy cows", "", "head", "1"}));
    EXPECT_EQ(ids(), (QStringList{"1", "2", "3", "4"}));
}

TEST_F(QuantitiesGrid, AnItemUsedTwiceHasOneRow) {
    // Grassland under both components: its calculations' items come twice from the first pass
    // and again from its links.
    components();
    tick(TreeView2, "4-S7");
    tick(TreeView2, "8-S7");
    TreeMods(state, models);
    build();
    // Each ID appears once, whatever number of times it is reached.
    EXPECT_EQ(ids(), (QStringList{"8", "45"}));
}

TEST_F(QuantitiesGrid, NoSubComponentGivesTheHeadersAlone) {
    components();
    tick(TreeView2, "3-C3");
    TreeMods(state, models);
    build();
    // Ticking this component on its own adds no data rows.
    EXPECT_EQ(MSFlexGrid2.Rows(), 1);
}

struct ClassCase {
    const char* name;
    bool class_ticked;   // 21 "Covered store", the Mod Class of data item 4
    bool dairy_ticked;   // the enterprise of data item 4
    bool item_has_crop;  // data item 4 given the crop of Winter wheat
    bool wheat_ticked;
    QStringList ids;
};

class QuantitiesByClass : public QuantitiesGrid, public testing::WithParamInterface<ClassCase> {};

TEST_P(QuantitiesByClass, Rows) {
    const ClassCase& c = GetParam();
    // Crop ID 1 ties item 4 to Winter wheat, so its row then also depends on whether the crop node
    // 6-S8 is ticked.
    if (c.item_has_crop) db.exec("UPDATE [Data Items] SET [Crop ID] = 1 WHERE [Data ID] = 4;");
    dairy_herd(c.wheat_ticked ? QStringList{"6-S8"} : QStringList{});
    if (c.class_ticked) rules.NodeClick(TreeView3, node_of_code(TreeView3, "N21"));
    // Set straight on the node after TreeMods has run, so only build sees the unticked enterprise.
    if (!c.dairy_ticked) TreeView1.node(TreeView1.index_of_key("2-E1")).Checked = false;
    build();
    EXPECT_EQ(ids(), c.ids);
}

// Item 4 stays whenever class 21 is ticked. When the class is unticked, item 4 needs its
// enterprise, and its crop as well if it has one. Ticking wheat also brings item 5, which comes
// first in the grid.
INSTANTIATE_TEST_SUITE_P(
    Quantities, QuantitiesByClass,
    testing::Values(
        ClassCase{"ClassTicked", true, true, false, false, {"1", "2", "3", "4"}},
        ClassCase{"ClassTickedWithoutEnterprise", true, false, false, false, {"1", "2", "3", "4"}},
        ClassCase{
            "UntickedClassBackThroughItsLink", false, true, false, false, {"1", "2", "3", "4"}},
        ClassCase{"UntickedClassEnterpriseNotTicked", false, false, false, false, {"1", "2", "3"}},
        ClassCase{"UntickedClassCropNotTicked", false, true, true, false, {"1", "2", "3"}},
        ClassCase{"UntickedClassCropTicked", false, true, true, true, {"5", "1", "2", "3", "4"}}),
    [](const testing::TestParamInfo<ClassCase>& info) { return std::string(info.param.name); });

TEST_F(QuantitiesGrid, BackThenNextKeepsTypedValues) {
    dairy_herd();
    build();
    type("1", "120");
    type("3", "7.5");
    // Keeps the typed values as Back would. A value only survives if its row is in the grid at the
    // time of the copy.
    G_copy(MSFlexGrid2, MSFlexGrid4);
    // Back to step 2: Dairy cows untick; forward again, then tick them back.
    TreeView2.node(TreeView2.index_of_key("7-S5")).Checked = false;
    TreeMods(state, models);
    build();
    EXPECT_EQ(ids(), (QStringList{"3", "4"}));
    EXPECT_EQ(data_of("3"), "7.5");
    // Item 1 has no row at this point, so this copy loses its 120.
    G_copy(MSFlexGrid2, MSFlexGrid4);
    tick(TreeView2, "7-S5");
    TreeMods(state, models);
    build();
    // Item 1 was not in the grid at the last Back: its value is gone.
    EXPECT_EQ(data_of("1"), "");
    EXPECT_EQ(data_of("3"), "7.5");
}

TEST_F(QuantitiesGrid, FileValuesOnTheFirstBuildAfterTheLoadOnly) {
    saved_file("(1, 120), (3, 7.5), (4, 0)");
    // Values from the file are shown with this separator, so 7.5 becomes "7,5".
    state.decimal_separator = ",";
    dairy_herd();
    build(true);
    EXPECT_EQ(data_of("1"), "120");
    // Item 2 has no saved row, so it stays empty. A saved 0 is still shown as "0".
    EXPECT_EQ(data_of("2"), "");
    EXPECT_EQ(data_of("3"), "7,5");
    EXPECT_EQ(data_of("4"), "0");
    type("1", "99");
    type("2", "5");
    G_copy(MSFlexGrid2, MSFlexGrid4);
    // Without load the file is not read again, and the typed 99 and 5 come back through
    // MSFlexGrid4.
    build();
    EXPECT_EQ(data_of("1"), "99");
    EXPECT_EQ(data_of("2"), "5");
    EXPECT_EQ(data_of("3"), "7,5");
}

TEST(QuantityEntry, Text2LetsThroughDigitsAndOneSeparator) {
    struct Case {
        const char* text;
        char typed;
        char separator;
        bool accepted;
    };
    // A second separator, or a separator other than the current one, is refused. Minus, letters
    // and Escape are refused too, while Backspace is let through.
    for (const Case& c : std::initializer_list<Case>{{"12", '7', '.', true},
                                                     {"12", '.', '.', true},
                                                     {"1.5", '.', '.', false},
                                                     {"1,5", ',', ',', false},
                                                     {"12", ',', ',', true},
                                                     {"12", ',', '.', false},
                                                     {"12", '-', '.', false},
                                                     {"12", 'a', '.', false},
                                                     {"12", '\x1b', '.', false},
                                                     {"12", '\b', '.', true}})
        EXPECT_EQ(Text2_accepts(c.text, QLatin1Char(c.typed), QLatin1Char(c.separator)), c.accepted)
            << c.text << " + " << c.typed;
}

TEST(QuantityEntry, KeysOnTheGrid) {
    const QChar point('.');
    // Enter (13) opens the editor. A digit, or a first separator, replaces the cell and starts
    // editing, but Backspace (8) does nothing here, unlike in Text2.
    EXPECT_EQ(grid_key_effect("12", QChar(13), point), GridKeyEffect::OpenEditor);
    EXPECT_EQ(grid_key_effect("12", '7', point), GridKeyEffect::ReplaceAndEdit);
    EXPECT_EQ(grid_key_effect("12", '.', point), GridKeyEffect::ReplaceAndEdit);
    EXPECT_EQ(grid_key_effect("1.5", '.', point), GridKeyEffect::Nothing);
    EXPECT_EQ(grid_key_effect("12", 'x', point), GridKeyEffect::Nothing);
    EXPECT_EQ(grid_key_effect("12", '-', point), GridKeyEffect::Nothing);
    EXPECT_EQ(grid_key_effect("12", QChar(8), point), GridKeyEffect::Nothing);
}

TEST(QuantityEntry, StoredTexts) {
    const QChar comma(',');
    // Empty text, a comma decimal and a leading minus are readable, but a lone separator or a word
    // is not.
    EXPECT_TRUE(is_readable_quantity("", comma));
    EXPECT_TRUE(is_readable_quantity("12,5", comma));
    EXPECT_TRUE(is_readable_quantity("-2", comma));
    EXPECT_FALSE(is_readable_quantity(",", comma));
    EXPECT_FALSE(is_readable_quantity("ten", comma));
}

}  // namespace
}  // namespace kestran
