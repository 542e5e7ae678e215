#include "dialog_keys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "enter_in_boxes.h"
#include "held_key.h"
#include "msgbox_default_button.h"
#include "qt_dialog_service.h"

namespace kestran {
namespace {

// A dialog of each kind of control, built as the program's dialogs are: the buttons first (the
// first one made the default, as a form would), the routine last.
struct KeyedDialog {
    QDialog dialog;
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    QPushButton* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    QToolButton* search = new QToolButton(&dialog);
    QLineEdit* name = new QLineEdit(&dialog);
    QLineEdit* moving = new QLineEdit(&dialog);
    QPlainTextEdit* notes = new QPlainTextEdit(&dialog);
    QTextEdit* rich = new QTextEdit(&dialog);
    QTableWidget* grid = new QTableWidget(2, 2, &dialog);
    QCheckBox* tick = new QCheckBox(QStringLiteral("Tick"), &dialog);

    KeyedDialog() {
        ok->setObjectName(QStringLiteral("OK"));
        cancel->setObjectName(QStringLiteral("Cancel"));
        search->setObjectName(QStringLiteral("Search"));
        name->setObjectName(QStringLiteral("Name"));
        moving->setObjectName(QStringLiteral("Moving"));
        notes->setObjectName(QStringLiteral("Notes"));
        rich->setObjectName(QStringLiteral("Rich"));
        grid->setObjectName(QStringLiteral("Grid"));
        tick->setObjectName(QStringLiteral("Tick"));
        notes->setPlainText(QStringLiteral("first line\nsecond line"));
        rich->setPlainText(QStringLiteral("one line"));
        grid->setCurrentCell(0, 0);
        ok->setDefault(true);
        // A box whose own Enter moves on to a button: the key it had is not the button's.
        QObject::connect(moving, &QLineEdit::returnPressed, cancel, [this] { cancel->setFocus(); });
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w :
             std::initializer_list<QWidget*>{name, moving, notes, rich, grid, tick, search, ok,
                                             cancel})
            layout->addWidget(w);
        keep_enter_in_boxes(dialog);
        dialog.show();
    }
};

// Enter, main or keypad, presses the button that has the focus, push or tool button, and no
// other; in a box, a tick box or after a box's own Enter moved the focus it presses nothing.
TEST(DialogKeys, EnterPressesTheFocusedButtonOnly) {
    const struct {
        const char* focus;
        QStringList pressed;
    } cases[] = {
        {"OK", {"OK"}}, {"Cancel", {"Cancel"}}, {"Search", {"Search"}}, {"Name", {}},
        {"Moving", {}}, {"Notes", {}},          {"Tick", {}},
    };
    for (const auto& c : cases) {
        for (const test::EnterKey& enter : test::kEnterKeys) {
            SCOPED_TRACE(std::string(c.focus) + ", " + enter.name);
            KeyedDialog d;
            auto* focus = d.dialog.findChild<QWidget*>(QString::fromLatin1(c.focus));
            ASSERT_NE(focus, nullptr);
            EXPECT_EQ(test::buttons_clicked_by_enter(d.dialog, *focus, enter), c.pressed);
            EXPECT_EQ(d.dialog.result(), 0);
            EXPECT_FALSE(d.tick->isChecked());
        }
    }
}

// As Space does: the press shows the button down, the release presses it, once however long
// the key was held; a release after the focus left the button, or after Escape let it up,
// presses nothing.
TEST(DialogKeys, EnterPressesAButtonOnceOnItsRelease) {
    const struct {
        const char* held;
        std::function<void(KeyedDialog&)> meanwhile;
        int pressed;
    } cases[] = {
        {"held", [](KeyedDialog&) {}, 1},
        {"focus gone to a box", [](KeyedDialog& d) { d.name->setFocus(Qt::TabFocusReason); }, 0},
        {"Escape", [](KeyedDialog& d) { QTest::keyClick(d.ok, Qt::Key_Escape); }, 0},
    };
    for (const auto& c : cases) {
        for (const test::EnterKey& enter : test::kEnterKeys) {
            SCOPED_TRACE(std::string(c.held) + ", " + enter.name);
            KeyedDialog d;
            d.dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d.dialog));
            QSignalSpy clicked(d.ok, &QAbstractButton::clicked);
            d.ok->setFocus(Qt::TabFocusReason);
            QTest::keyPress(d.ok, enter.key, enter.modifiers);
            for (int i = 0; i < 3; ++i) {
                for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
                    QKeyEvent repeat(type, enter.key, enter.modifiers, QStringLiteral("\r"), true);
                    QApplication::sendEvent(d.ok, &repeat);
                }
            }
            EXPECT_EQ(clicked.count(), 0);
            EXPECT_TRUE(d.ok->isDown());
            c.meanwhile(d);
            QTest::keyRelease(d.ok, enter.key, enter.modifiers);
            EXPECT_EQ(clicked.count(), c.pressed);
            EXPECT_FALSE(d.ok->isDown());
            EXPECT_TRUE(d.dialog.isVisible());
        }
    }
}

// A button whose command asks a question, Enter held on it past the key's repeat delay: the
// question opens once, as the key comes up, and is left open for the user to answer.
TEST(DialogKeys, AHeldEnterLeavesTheQuestionItOpensUnanswered) {
    KeyedDialog d;
    QtDialogService dialogs;
    QList<int> answers;
    QObject::connect(d.ok, &QAbstractButton::clicked, &d.dialog, [&] {
        answers << dialogs.MsgBox(QStringLiteral("Are you sure?"), msgbox::YesNo + msgbox::Question,
                                  QStringLiteral("Delete"));
    });
    const test::HeldKey held = test::hold_key(*d.ok, Qt::Key_Return);
    EXPECT_EQ(held.questions, QStringList{QStringLiteral("Are you sure?")});
    EXPECT_TRUE(held.open_after_release);
    EXPECT_TRUE(held.answered_by_press);
    EXPECT_EQ(answers, QList<int>{msgbox::No});
}

// Tab and Shift+Tab leave a multi-line box, plain or rich, and a grid for the controls beside
// them; no key types a tab character into a box or moves the grid's current cell.
TEST(DialogKeys, TabLeavesMultiLineBoxesAndGrids) {
    KeyedDialog d;
    const std::vector<QWidget*> reached = test::boxes_and_grids(d.dialog);
    EXPECT_EQ(reached, (std::vector<QWidget*>{d.notes, d.rich, d.grid}));
    test::expect_tab_leaves_boxes_and_grids(d.dialog);
    d.notes->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d.notes, Qt::Key_Tab);
    EXPECT_EQ(d.dialog.focusWidget(), d.rich);
    QTest::keyClick(d.rich, Qt::Key_Tab);
    EXPECT_EQ(d.dialog.focusWidget(), d.grid);
    QTest::keyClick(d.grid, Qt::Key_Tab);
    EXPECT_EQ(d.dialog.focusWidget(), d.tick);
    QTest::keyClick(d.tick, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(d.dialog.focusWidget(), d.grid);
    QTest::keyClick(d.grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(d.dialog.focusWidget(), d.rich);
}

// No button is left a default one, including one the form made default.
TEST(DialogKeys, NoButtonIsADefaultOne) {
    KeyedDialog d;
    for (QPushButton* button : {d.ok, d.cancel}) {
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
}

}  // namespace
}  // namespace kestran
