#include "window_progress.h"

#include <gtest/gtest.h>

#include <QProgressBar>
#include <QWidget>

namespace kestran {
namespace {

const QString kBar = QStringLiteral("ProgressBar1");

// A window with one bar of `max` under the name runs set.
class WindowProgressTest : public testing::Test {
  protected:
    QProgressBar* add_bar(int max) {
        auto* bar = new QProgressBar(&window);
        bar->setObjectName(kBar);
        bar->setMaximum(max);
        return bar;
    }

    QWidget window;
    WindowProgress progress{&window};
};

// A run sets its bar once a row. The bar follows within a fine share of its length, drawing a
// few hundred times rather than once a row, and always shows where the run starts and ends.
TEST_F(WindowProgressTest, ABarSetRowByRowFollowsCloselyAndShowsItsEnds) {
    QProgressBar* bar = add_bar(100);
    progress.set_max(kBar, 100000);
    progress.set_value(kBar, 0);
    EXPECT_EQ(bar->value(), 0);
    int drawn = 0;
    QObject::connect(bar, &QProgressBar::valueChanged, [&] { ++drawn; });
    for (int row = 1; row <= 100000; ++row) {
        progress.set_value(kBar, row);
        ASSERT_LE(row - bar->value(), 200) << "row " << row;
    }
    EXPECT_EQ(bar->value(), 100000);
    EXPECT_LE(drawn, 501);
    progress.set_value(kBar, 0);
    EXPECT_EQ(bar->value(), 0);
    progress.set_value(kBar, 250000);
    EXPECT_EQ(bar->value(), 100000);
}

// A short bar shows every value it is given, down as well as up.
TEST_F(WindowProgressTest, AShortBarShowsEveryValue) {
    QProgressBar* bar = add_bar(10);
    for (const int value : {0, 1, 2, 7, 3, 10, 9}) {
        progress.set_value(kBar, value);
        EXPECT_EQ(bar->value(), value);
    }
}

// A bar the window replaced under the same name is the one set, not the one gone, nor one that
// gave the name up.
TEST_F(WindowProgressTest, ABarReplacedUnderItsNameIsTheOneSet) {
    QProgressBar* first = add_bar(10);
    progress.set_value(kBar, 4);
    EXPECT_EQ(first->value(), 4);
    delete first;
    QProgressBar* second = add_bar(10);
    progress.set_value(kBar, 6);
    EXPECT_EQ(second->value(), 6);
    second->setObjectName(QStringLiteral("Renamed"));
    QProgressBar* third = add_bar(10);
    progress.set_value(kBar, 8);
    EXPECT_EQ(third->value(), 8);
    EXPECT_EQ(second->value(), 6);
}

}  // namespace
}  // namespace kestran
