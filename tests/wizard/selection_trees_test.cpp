#include <gtest/gtest.h>

#include <QStringList>

#include "lookup_tables.h"
#include "older_tree_builders.h"
#include "qt_print.h"
#include "selection_tree_builders.h"
#include "selection_tree_nodes.h"
#include "wizard_trees_fixture.h"

namespace kestran {
namespace {

using SelectionTrees = test::WizardTrees;
using test::keys;
using test::ticked;

TEST_F(SelectionTrees, EnterprisesWithComponentsInNameOrder) {
    TreeEnts(state, TreeView1);
    // Arable (2) before Dairy (1); Forestry has no components and is not offered.
    EXPECT_EQ(keys(TreeView1), (QStringList{"1-E2", "2-E1"}));
    EXPECT_EQ(TreeView1.node(1).Text, "Arable");
    EXPECT_EQ(TreeView1.node(1).Image, kEnterpriseIcon);
    EXPECT_EQ(item_code(TreeView1, 2), "E1");
    EXPECT_EQ(item_id(TreeView1, 2), 1);
}

TEST_F(SelectionTrees, ComponentsThenTheirSubComponentsInNameOrder) {
    components();
    // Components first, a shared one listed once; then each one's sub-components.
    EXPECT_EQ(keys(TreeView2), (QStringList{"1-C2", "2-C1", "3-C3", "4-S7", "5-S9", "6-S8", "7-S5",
                                            "8-S7", "9-S6", "10-S4"}));
    EXPECT_EQ(TreeView2.node(4).Parent, 1);
    EXPECT_EQ(TreeView2.node(10).Parent, 3);
    EXPECT_EQ(TreeView2.node(2).Image, kComponentIcon);
    EXPECT_EQ(TreeView2.node(7).Image, kSubComponentIcon);
    EXPECT_EQ(TreeView2.node(7).Text, "Dairy cows");
    EXPECT_TRUE(ticked(TreeView2).isEmpty());
}

TEST_F(SelectionTrees, AnEnterpriseWithoutComponentsIsReported) {
    add_tree_node(TreeView1, 0, kEnterpriseKind, 3, "Forestry", kEnterpriseIcon);
    TreeView1.node(1).Checked = true;
    EXPECT_EQ(TreeComps1(state, models), 1);
    EXPECT_EQ(TreeView2.Count(), 0);
}

TEST_F(SelectionTrees, RememberedCodesTickEveryNodeOfTheCode) {
    List3.AddItem("S7");
    List3.AddItem("C1");
    List3.AddItem("S99");
    components();
    EXPECT_EQ(ticked(TreeView2), (QStringList{"2-C1", "4-S7", "8-S7"}));
}

TEST_F(SelectionTrees, ModifiersWithClassesAllTickedAndExpanded) {
    components();
    for (const QString key : {"7-S5", "4-S7", "6-S8", "1-C2"}) tick(TreeView2, key);
    TreeMods(state, models);
    // Bedding has no classes and gets no node; the modifiers after it keep theirs.
    EXPECT_EQ(keys(TreeView3),
              (QStringList{"1-M1", "2-M3", "3-M4", "4-M6", "5-N11", "6-N10", "7-N12", "8-N31",
                           "9-N30", "10-N41", "11-N42", "12-N40", "13-N60", "14-N61"}));
    EXPECT_EQ(ticked(TreeView3), (QStringList{"1-M1", "2-M3", "3-M4", "4-M6"}));
    for (int i = 1; i <= TreeView3.Count(); ++i) EXPECT_TRUE(TreeView3.node(i).Expanded) << i;
    EXPECT_EQ(TreeView3.SelectedItem(), 1);
    EXPECT_EQ(TreeView3.node(5).Image, kSingleChoiceClassIcon);
    EXPECT_EQ(TreeView3.node(10).Image, kMultipleChoiceClassIcon);

    List2.AddItem("N11");
    List2.AddItem("N40");
    TreeMods(state, models);
    EXPECT_EQ(ticked(TreeView3), (QStringList{"1-M1", "2-M3", "3-M4", "4-M6", "5-N11", "12-N40"}));
}

TEST_F(SelectionTrees, NoTickedSubComponentGivesNoModifiers) {
    components();
    tick(TreeView2, "2-C1");
    TreeMods(state, models);
    EXPECT_EQ(TreeView3.Count(), 0);
    EXPECT_EQ(TreeView3.SelectedItem(), 0);
}

TEST_F(SelectionTrees, ExpandAndCollapseAll) {
    components();
    tv_remote(TreeView2, 1);
    for (int i = 1; i <= TreeView2.Count(); ++i) EXPECT_TRUE(TreeView2.node(i).Expanded);
    tv_remote(TreeView2, 2);
    for (int i = 1; i <= TreeView2.Count(); ++i) EXPECT_FALSE(TreeView2.node(i).Expanded);
}

struct RuleCase {
    const char* name;
    int tree;           // 2 or 3
    QStringList setup;  // keys ticked by the program first
    QStringList actions;
    QStringList expected;
};

class CheckRules : public SelectionTrees, public testing::WithParamInterface<RuleCase> {
  protected:
    // One user action: "click KEY" (mouse pressed on the node, then released), "press KEY" (not
    // yet released), "space KEY" (the box toggled from the keyboard), "arrow KEY" (the selection
    // moved there by an arrow key), "release" (mouse button), "key" (a letter key).
    void run(TreeModel& tree, const QString& action) {
        const QString verb = action.section(' ', 0, 0);
        const QString key = action.section(' ', 1);
        const int x = key.isEmpty() ? 0 : tree.index_of_key(key);
        if (!key.isEmpty()) {
            ASSERT_GT(x, 0) << key.toStdString();
        }
        if (verb == "click" || verb == "press") {
            click(tree, key);
            if (verb == "click") rules.MouseUp(tree);
        } else if (verb == "space") {
            rules.KeyDown(tree, 32);
            tree.node(x).Checked = !tree.node(x).Checked;
            rules.NodeCheck(tree, x);
        } else if (verb == "arrow") {
            rules.KeyDown(tree, 40);
            rules.NodeClick(tree, x);
        } else if (verb == "release") {
            rules.MouseUp(tree);
        } else if (verb == "key") {
            rules.KeyDown(tree, 65);
        } else {
            FAIL() << action.toStdString();
        }
    }
};

TEST_P(CheckRules, ResultingTicks) {
    const RuleCase& c = GetParam();
    components();
    TreeModel* tree = &TreeView2;
    if (c.tree == 3) {
        for (const QString key : {"7-S5", "4-S7", "6-S8"}) tick(TreeView2, key);
        TreeMods(state, models);
        tree = &TreeView3;
    }
    for (const QString& key : c.setup) tick(*tree, key);
    for (const QString& action : c.actions) run(*tree, action);
    EXPECT_EQ(ticked(*tree), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, CheckRules,
    testing::Values(
        RuleCase{"ComponentTicksItsAutocheckChildOnly", 2, {}, {"click 2-C1"}, {"2-C1", "9-S6"}},
        RuleCase{"ComponentUntickClearsAllChildren",
                 2,
                 {},
                 {"click 2-C1", "click 7-S5", "click 2-C1"},
                 {}},
        RuleCase{"SubComponentTicksParentAndItsAutocheck",
                 2,
                 {},
                 {"click 7-S5"},
                 {"2-C1", "7-S5", "9-S6"}},
        RuleCase{"SharedCodeTickedUnderOneParentOnly", 2, {}, {"click 4-S7"}, {"1-C2", "4-S7"}},
        RuleCase{"LastSubComponentUntickedKeepsParent",
                 2,
                 {},
                 {"click 7-S5", "click 7-S5"},
                 {"2-C1", "9-S6"}},
        RuleCase{"AutocheckChildClickedStaysTicked",
                 2,
                 {},
                 {"click 2-C1", "click 9-S6"},
                 {"2-C1", "9-S6"}},
        RuleCase{"AutocheckChildClearedBySpaceUntilRelease",
                 2,
                 {},
                 {"click 2-C1", "space 9-S6"},
                 {"2-C1"}},
        RuleCase{"AutocheckChildBackAtNextRelease",
                 2,
                 {},
                 {"click 2-C1", "space 9-S6", "release"},
                 {"2-C1", "9-S6"}},
        RuleCase{"ArrowKeysChangeNoCheck", 2, {}, {"arrow 2-C1", "arrow 7-S5"}, {}},
        RuleCase{"SingleChoiceMovesTheOneTick",
                 3,
                 {"6-N10"},
                 {"click 5-N11"},
                 {"1-M1", "2-M3", "3-M4", "4-M6", "5-N11"}},
        RuleCase{"SingleChoiceCannotBeUnticked",
                 3,
                 {"6-N10"},
                 {"click 6-N10"},
                 {"1-M1", "2-M3", "3-M4", "4-M6", "6-N10"}},
        RuleCase{"MultipleChoiceClassesToggleAlone",
                 3,
                 {},
                 {"click 10-N41", "click 12-N40", "click 10-N41"},
                 {"1-M1", "2-M3", "3-M4", "4-M6", "12-N40"}},
        RuleCase{"ModifierUntickedUntilNextKeyOrRelease",
                 3,
                 {},
                 {"press 1-M1"},
                 {"2-M3", "3-M4", "4-M6"}},
        RuleCase{
            "ModifierBackAtNextRelease", 3, {}, {"click 1-M1"}, {"1-M1", "2-M3", "3-M4", "4-M6"}},
        RuleCase{"ModifierBackAtNextKey",
                 3,
                 {},
                 {"press 1-M1", "key"},
                 {"1-M1", "2-M3", "3-M4", "4-M6"}}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST_F(SelectionTrees, EveryUserChangeMarksTheSelectionChanged) {
    TreeEnts(state, TreeView1);
    click(TreeView1, "1-E2");
    EXPECT_EQ(flags.pending_run_kind, 2);
    EXPECT_EQ(flags.unsaved_changes, 1);
    EXPECT_EQ(ticked(TreeView1), QStringList{"1-E2"});
}

TEST_F(SelectionTrees, SelectionFollowsTheComponentRule) {
    components();
    click(TreeView2, "2-C1");
    EXPECT_EQ(TreeView2.SelectedItem(), 2);
    // A sub-component ticked this way does not become the selected node.
    click(TreeView2, "4-S7");
    EXPECT_EQ(TreeView2.SelectedItem(), 2);
    click(TreeView2, "4-S7");
    EXPECT_EQ(TreeView2.SelectedItem(), 4);
}

TEST_F(SelectionTrees, ARememberedNodeStaysInItsOwnTreeAndBuild) {
    components();
    click(TreeView2, "2-C1");
    // The Autocheck child remembered in the component tree is not applied to the modifier
    // tree, nor to the component tree once it has been rebuilt.
    rules.NodeClick(TreeView2, TreeView2.index_of_key("9-S6"));
    tick(TreeView2, "7-S5");
    TreeMods(state, models);
    TreeView3.node(1).Checked = false;
    rules.MouseUp(TreeView3);
    EXPECT_FALSE(TreeView3.node(1).Checked);

    store_checks(TreeView2, List3);
    TreeComps1(state, models);
    rules.tree_rebuilt(TreeView2);
    rules.MouseUp(TreeView2);
    EXPECT_EQ(ticked(TreeView2), (QStringList{"2-C1", "7-S5"}));
}

// Each tree asks for the core's lookup tables once, however many nodes it names: the components'
// tree, the modifiers' tree and the combined four-level tree.
TEST_F(SelectionTrees, EachTreeAsksForTheLookupsOnceWhateverItsNodes) {
    long long asked = core_lookup_tables_asks();
    components();
    EXPECT_EQ(core_lookup_tables_asks() - asked, 1);
    ASSERT_EQ(TreeView2.Count(), 10);
    for (int i = 1; i <= TreeView2.Count(); ++i) TreeView2.node(i).Checked = true;

    asked = core_lookup_tables_asks();
    TreeMods(state, models);
    EXPECT_EQ(core_lookup_tables_asks() - asked, 1);
    ASSERT_GT(TreeView3.Count(), 5);

    TreeModel TreeView4;
    asked = core_lookup_tables_asks();
    xTreeComps1({state, TreeView2, TreeView3, TreeView4});
    EXPECT_EQ(core_lookup_tables_asks() - asked, 1);
    EXPECT_GT(TreeView4.Count(), TreeView2.Count());
}

}  // namespace
}  // namespace kestran
