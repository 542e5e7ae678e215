#include "tree_model.h"

#include <gtest/gtest.h>

#include "qt_print.h"

namespace kestran {
namespace {

TEST(TreeModel, NodesAreNumberedFromOneAndChildrenAreConsecutive) {
    TreeModel tree;
    const int m = tree.Add(0, QStringLiteral("1-M3"), QStringLiteral("Tillage"));
    const int a = tree.Add(m, QStringLiteral("2-N7"), QStringLiteral("Plough"));
    const int b = tree.Add(m, QStringLiteral("3-N8"), QStringLiteral("Direct drill"));
    const int lone = tree.Add(0, QStringLiteral("4-M5"), QStringLiteral("Cover"));
    EXPECT_EQ(tree.Count(), 4);
    EXPECT_EQ(tree.first_child(m), a);
    EXPECT_EQ(tree.last_child(m), b);
    EXPECT_EQ(tree.node(b).Parent, m);
    EXPECT_GT(tree.first_child(lone), tree.last_child(lone));
    EXPECT_EQ(tree.index_of_key(QStringLiteral("3-N8")), 3);
    EXPECT_EQ(tree.index_of_key(QStringLiteral("9-N9")), 0);
    EXPECT_THROW(tree.node(5), std::out_of_range);
    EXPECT_THROW(tree.Add(9, QStringLiteral("x"), QString()), std::out_of_range);
    tree.Clear();
    EXPECT_EQ(tree.Count(), 0);
}

TEST(ListViewModel, ItemsAreCountedFromOne) {
    ListViewModel view;
    view.Add(QStringLiteral("Dairy cows"), {QStringLiteral("12"), QStringLiteral("6")}, true);
    EXPECT_EQ(view.Count(), 1);
    EXPECT_TRUE(view.ListItems(1).Checked);
    EXPECT_EQ(view.ListItems(1).ListSubItems.at(1), "6");
    EXPECT_THROW(view.ListItems(0), std::out_of_range);
}

}  // namespace
}  // namespace kestran
