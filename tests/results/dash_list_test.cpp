#include "dash_list.h"

#include <gtest/gtest.h>

#include <random>

#include "qt_print.h"

namespace kestran {
namespace {

QStringList data_rows(const Grid& grid) {
    QStringList rows;
    for (int r = 1; r < grid.Rows(); ++r) rows << grid.TextMatrix(r, 0);
    return rows;
}

TEST(DashListToGrid, DistinctNumbersInNumericOrderBelowTheHeader) {
    struct Case {
        QString text;
        QStringList expected;
    };
    const Case cases[] = {
        {"10-9-10", {"9", "10"}},
        {"", {}},
        {"12", {"12"}},
        {"40-7-100-7", {"7", "40", "100"}},
        {"5-5.0", {"5"}},
        {"5.0-5", {"5.0"}},
        {"3--9", {"3", "9"}},
        {"007-7-1234567890-08", {"007", "08", "1234567890"}},
        {"16777217-16777216", {"16777217"}},
    };
    for (const Case& c : cases) {
        Grid grid(4, 2);
        grid.setTextMatrix(0, 0, "ID");
        grid.setTextMatrix(2, 0, "stale");
        dash_list_to_grid(c.text, grid);
        EXPECT_EQ(data_rows(grid), c.expected) << c.text.toStdString();
        EXPECT_EQ(grid.TextMatrix(0, 0), "");
    }
}

TEST(ClassListOfKeys, DistinctClassesOfTheKeysAscending) {
    struct Case {
        QStringList keys;
        QString expected;
    };
    const Case cases[] = {
        {{"-3-12-", "-3-9-"}, "3-9-12"}, {{"-3-17-", "-5-"}, "3-5-17"}, {{"", ""}, ""}, {{}, ""},
        {{"", "-12-", ""}, "12"},
    };
    for (const Case& c : cases) {
        Grid sort_grid;
        EXPECT_EQ(class_list_of_keys(c.keys, sort_grid), c.expected);
        EXPECT_EQ(class_list_of_keys(c.keys), c.expected);
    }
}

// Without a grid the list keeps the order a numeric sort of the pieces gives: each class as
// first written, equal numbers in their first order, pieces that are no number passed over.
TEST(ClassListOfKeys, WithoutAGridAsWithOne) {
    const QStringList cases[] = {
        {"-5.0-5-", "-05-"}, {"-10-9-", "-1e1-"},  {"-", "-2-"},
        {"-x-3-", "--1-"},   {"-2.5-2.50000001-"}, {"-100-", "-7-", "-40-", "-7-"},
        {"-0-", "--0-"},
    };
    for (const QStringList& keys : cases) {
        Grid sort_grid(1, 1);
        EXPECT_EQ(class_list_of_keys(keys), class_list_of_keys(keys, sort_grid))
            << keys.join(' ').toStdString();
    }
}

// Keys as a search writes them, several per option with classes repeated across them, give the
// list the grid's sort gives.
TEST(ClassListOfKeys, SearchKeysAsWithAGrid) {
    std::mt19937 random(78);
    std::uniform_int_distribution<int> key_count(0, 4);
    std::uniform_int_distribution<int> class_count(0, 5);
    std::uniform_int_distribution<int> class_id(1, 40);
    for (int i = 0; i < 2'000; ++i) {
        QStringList keys;
        for (int k = key_count(random); k > 0; --k) {
            QString key;
            for (int c = class_count(random); c > 0; --c)
                key += QLatin1Char('-') + QString::number(class_id(random));
            keys << (key.isEmpty() ? key : key + QLatin1Char('-'));
        }
        Grid sort_grid(1, 1);
        ASSERT_EQ(class_list_of_keys(keys), class_list_of_keys(keys, sort_grid))
            << keys.join(' ').toStdString();
    }
}

TEST(DashListToList, PiecesInOrderAsTheyStand) {
    struct Case {
        QString text;
        QStringList expected;
    };
    const Case cases[] = {
        {"12-7-12", {"12", "7", "12"}},
        {"12", {"12"}},
        {"", {""}},
        {" 3--9", {" 3", "", "9"}},
    };
    for (const Case& c : cases) {
        ListModel list;
        list.AddItem(QStringLiteral("stale"));
        dash_list_to_list(c.text, list);
        QStringList pieces;
        for (int i = 0; i < list.ListCount(); ++i) pieces << list.List(i);
        EXPECT_EQ(pieces, c.expected) << c.text.toStdString();
    }
}

}  // namespace
}  // namespace kestran
