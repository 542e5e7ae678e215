#include "older_tree_builders.h"

#include <gtest/gtest.h>

#include "selection_tree_nodes.h"
#include "wizard_trees_fixture.h"

namespace kestran {
namespace {

using test::keys;

// Dairy herd with Dairy cows and Slurry store (Grassland left unticked), Farm energy with
// Diesel use; Arable land unticked.
class OlderTrees : public test::WizardTrees {
  protected:
    void select() {
        components();
        for (const QString key : {"2-C1", "7-S5", "9-S6", "3-C3", "10-S4"}) tick(TreeView2, key);
    }
    void build() { xTreeComps1({state, TreeView2, TreeView3, TreeView4}); }
    TreeModel TreeView4;
};

TEST_F(OlderTrees, FourLevelsOfTheCurrentSelection) {
    select();
    build();
    EXPECT_EQ(keys(TreeView4),
              (QStringList{"1-C1", "2-C3", "3-S5", "4-S6", "5-S4", "6-M1", "7-M2", "8-M5", "9-N11",
                           "10-N10", "11-N12", "12-N21", "13-N20", "14-N50", "15-N51"}));
    EXPECT_EQ(TreeView4.node(3).Parent, 1);
    EXPECT_EQ(TreeView4.node(5).Parent, 2);
    EXPECT_EQ(TreeView4.node(8).Parent, 5);
    EXPECT_EQ(TreeView4.node(15).Parent, 8);
    EXPECT_EQ(TreeView4.node(1).Text, "Dairy herd");
    EXPECT_EQ(TreeView4.node(6).Text, "Feed additive");
    EXPECT_EQ(TreeView4.node(9).Image, kMultipleChoiceClassIcon);
    EXPECT_EQ(TreeView4.node(6).Image, kModifierIcon);
    EXPECT_TRUE(test::ticked(TreeView4).isEmpty());
    EXPECT_EQ(TreeView4.SelectedItem(), 0);

    // Built again on the same selection: the same tree, keys from 1.
    const QStringList first = keys(TreeView4);
    build();
    EXPECT_EQ(keys(TreeView4), first);
}

TEST_F(OlderTrees, ClassesTheModifierTreeShowsUntickedAreLeftOut) {
    select();
    const int m = add_tree_node(TreeView3, 0, kModifierKind, 10, "Unticked modifier numbered 10",
                                kModifierIcon);
    add_tree_node(TreeView3, m, kClassKind, 11, "Nitrate additive", kSingleChoiceClassIcon);
    build();
    // The unticked class 11 goes; the unticked modifier node with ID 10 does not take class 10.
    EXPECT_EQ(TreeView4.index_of_key("9-N11"), 0);
    EXPECT_EQ(TreeView4.node(9).Key, "9-N10");
}

TEST_F(OlderTrees, AModifierWithoutClassesEndsTheClassPass) {
    // A key of two dashes alone names class 0, whose modifier has no classes.
    db.exec(
        "INSERT INTO [Emissions] VALUES "
        "(5, 9, '--', 0, 0, 0, NULL, NULL, 1, '1', NULL, '2', NULL);");
    select();
    build();
    EXPECT_EQ(keys(TreeView4), (QStringList{"1-C1", "2-C3", "3-S5", "4-S6", "5-S4", "6-M0", "7-M1",
                                            "8-M2", "9-M5"}));
}

TEST_F(OlderTrees, NothingTickedGivesAnEmptyTree) {
    components();
    build();
    EXPECT_EQ(TreeView4.Count(), 0);
}

}  // namespace
}  // namespace kestran
