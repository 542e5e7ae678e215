#include "window_progress.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEvent>
#include <QProgressBar>
#include <QWidget>
#include <QWindow>

#include "event_waits.h"

namespace kestran {
namespace {

const QString kBar = QStringLiteral("ProgressBar1");

// Counts a bar's drawings and notes the value each showed.
class Drawings : public QObject {
  public:
    explicit Drawings(QProgressBar* bar) : bar_(bar) { bar->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++count;
            last_value = bar_->value();
        }
        return false;
    }
    int count = 0;
    int last_value = -1;

  private:
    QProgressBar* bar_;
};

// A shown window with one bar of `max` under the name runs set.
class WindowProgressTest : public testing::Test {
  protected:
    WindowProgressTest() {
        window.resize(2200, 100);
        window.show();
        EXPECT_TRUE(test::wait_until([this] { return window.windowHandle()->isExposed(); }));
    }
    QProgressBar* add_bar(int max) {
        auto* bar = new QProgressBar(&window);
        bar->setObjectName(kBar);
        bar->setMaximum(max);
        bar->setGeometry(0, 0, 2000, 30);
        // As the policy window's: without a percentage, each pixel the bar crosses shows.
        bar->setTextVisible(false);
        bar->show();
        return bar;
    }

    QWidget window;
    WindowProgress progress{&window};
};

// A run sets its bar once a row. The bar takes every value at once, but is drawn every few
// milliseconds, not at each of the 2,000 pixels its run crosses, and it is drawn at its ends.
TEST_F(WindowProgressTest, ABarSetRowByRowTakesEachValueAndIsDrawnNowAndThenAndAtItsEnds) {
    QProgressBar* bar = add_bar(100);
    progress.set_max(kBar, 100000);
    Drawings drawn(bar);
    QElapsedTimer took;
    took.start();
    for (int row = 0; row <= 100000; ++row) {
        progress.set_value(kBar, row);
        ASSERT_EQ(bar->value(), row);
    }
    // The bound follows the loop's own time, so a loaded machine, which makes the loop slower,
    // cannot fail it: one drawing per 40 ms that passed, and the two ends.
    const qint64 elapsed_ms = took.elapsed();
    EXPECT_EQ(drawn.last_value, 100000);
    EXPECT_LE(drawn.count, elapsed_ms / 40 + 2)
        << drawn.count << " drawings in " << elapsed_ms << " ms";
    progress.set_value(kBar, 5);
    progress.set_value(kBar, 0);
    EXPECT_EQ(drawn.last_value, 0);
    progress.set_value(kBar, 250000);
    EXPECT_EQ(bar->value(), 100000);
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
