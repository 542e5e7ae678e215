// A long step that disables or hides the control with the keyboard focus gives the focus back
// to it when the step ends; one that leaves the focus alone, or moves it on purpose, keeps what
// it did.

#include "kept_focus.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace kestran {
namespace {

// A tree in a frame, and a button below the frame; the tree has the focus.
struct TreeWindow {
    QWidget window;
    QWidget* frame = new QWidget(&window);
    QTreeWidget* tree = new QTreeWidget(frame);
    QPushButton* button = new QPushButton(QStringLiteral("Next"), &window);

    TreeWindow() {
        (new QVBoxLayout(frame))->addWidget(tree);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(frame);
        layout->addWidget(button);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        tree->setFocus(Qt::MouseFocusReason);
    }
};

TEST(KeptFocus, TheFocusTakenByAStepComesBackWhenItEnds) {
    const struct {
        const char* step;
        std::function<void(TreeWindow&)> during;  // what the step does while it runs
        std::function<void(TreeWindow&)> after;   // what it has done when it ends
        bool back_in_tree;
    } cases[] = {
        {"the tree's frame disabled", [](TreeWindow& w) { w.frame->setEnabled(false); },
         [](TreeWindow& w) { w.frame->setEnabled(true); }, true},
        {"the tree disabled", [](TreeWindow& w) { w.tree->setEnabled(false); },
         [](TreeWindow& w) { w.tree->setEnabled(true); }, true},
        {"the tree hidden", [](TreeWindow& w) { w.tree->hide(); },
         [](TreeWindow& w) { w.tree->show(); }, true},
        {"the tree still disabled", [](TreeWindow& w) { w.tree->setEnabled(false); },
         [](TreeWindow&) {}, false},
        {"the focus given to the button on purpose",
         [](TreeWindow& w) { w.button->setFocus(Qt::OtherFocusReason); }, [](TreeWindow&) {},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        TreeWindow w;
        ASSERT_EQ(QApplication::focusWidget(), w.tree);
        {
            const KeptFocus kept(w.window);
            c.during(w);
            EXPECT_NE(QApplication::focusWidget(), w.tree);
            c.after(w);
        }
        EXPECT_EQ(QApplication::focusWidget() == w.tree, c.back_in_tree);
        EXPECT_EQ(w.tree->hasFocus(), c.back_in_tree);
    }
}

}  // namespace
}  // namespace kestran
