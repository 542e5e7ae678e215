#include "list_model.h"

#include <gtest/gtest.h>

#include "alphabetical_names.h"
#include "qt_print.h"

namespace kestran {
namespace {

QStringList texts(const ListModel& l) {
    QStringList out;
    for (int i = 0; i < l.ListCount(); ++i) out << l.List(i);
    return out;
}

TEST(ListModel, SortedListOrdersByTextWithoutCase) {
    ListModel list(true);
    long added = 0;
    for (const char* t : {"9", "12", "beef", "Arable", "100"}) {
        list.AddItem(QString::fromLatin1(t));
        list.setItemData(list.NewIndex(), ++added);
    }
    EXPECT_EQ(texts(list), (QStringList{"100", "12", "9", "Arable", "beef"}));
    // Each entry kept the tag set through NewIndex at its insertion.
    const long expected_tags[] = {5, 2, 1, 4, 3};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list.ItemData(i), expected_tags[i]);
}

// Letters with accents and strokes among the others, under every locale; entries of one text
// stand in the order they were added.
TEST(ListModel, SortedListKeepsTheOneAlphabeticalOrder) {
    test::expect_alphabetical_lists([] {
        ListModel list(true);
        long added = 0;
        for (const QString& name : test::alphabetical_names_as_stored()) {
            list.AddItem(name);
            list.setItemData(list.NewIndex(), ++added);
        }
        list.AddItem(QStringLiteral("zebra"));
        list.setItemData(list.NewIndex(), ++added);
        EXPECT_EQ(list.NewIndex(), 5);
        EXPECT_EQ(list.ItemData(4), 1);
        EXPECT_EQ(list.ItemData(0), 2);  // ähnlich, added second
        return test::ShownLists{{"sorted list", texts(list).mid(0, 5)}};
    });
}

TEST(ListModel, UnsortedListAppendsAndNewIndexIsTheLastAdded) {
    ListModel list;
    list.AddItem(QStringLiteral("b"));
    list.AddItem(QStringLiteral("a"));
    EXPECT_EQ(texts(list), (QStringList{"b", "a"}));
    EXPECT_EQ(list.NewIndex(), 1);
}

TEST(ListModel, SettingListIndexRunsTheClickHandlerEveryTime) {
    ListModel list;
    list.AddItem(QStringLiteral("x"));
    list.AddItem(QStringLiteral("y"));
    QStringList clicks;
    list.set_click_handler([&] { clicks << list.Text(); });
    list.setListIndex(1);
    list.setListIndex(1);
    list.setListIndex(-1);
    EXPECT_EQ(clicks, (QStringList{"y", "y", ""}));
    EXPECT_THROW(list.setListIndex(2), std::out_of_range);
}

TEST(ListModel, CurrentEntryFollowsInsertionsAndRemovals) {
    ListModel list(true);
    list.AddItem(QStringLiteral("m"));
    list.setListIndex(0);
    list.AddItem(QStringLiteral("a"));
    EXPECT_EQ(list.Text(), "m");
    list.RemoveItem(0);
    EXPECT_EQ(list.Text(), "m");
    list.RemoveItem(0);
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST(ListModel, SelectionFlagsAndClear) {
    ListModel list;
    list.AddItem(QStringLiteral("a"));
    list.AddItem(QStringLiteral("b"));
    list.setSelected(1, true);
    EXPECT_FALSE(list.Selected(0));
    EXPECT_TRUE(list.Selected(1));
    list.Clear();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.NewIndex(), -1);
}

}  // namespace
}  // namespace kestran
