#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "dialog_keys.h"
#include "held_key.h"

namespace kestran {
namespace {

// A dialog of the controls a held key meets, each counting what it was made to do.
class HeldKeyDialog : public QDialog {
  public:
    QListWidget* list = new QListWidget(this);
    QLineEdit* name = new QLineEdit(QStringLiteral("abcdefghij"), this);
    QLineEdit* search = new QLineEdit(this);
    QPlainTextEdit* notes = new QPlainTextEdit(this);
    QPushButton* plain = new QPushButton(QStringLiteral("Plain"), this);
    // Its command puts the focus in the name box with its text selected, as closing a window
    // gives it back to a form.
    QPushButton* moves = new QPushButton(QStringLiteral("Moves"), this);
    int plain_clicks = 0;
    int moves_clicks = 0;
    int searches = 0;
    int shortcuts = 0;
    int refreshes = 0;  // F5, which the boxes leave to the dialog

    HeldKeyDialog() {
        for (int i = 0; i < 60; ++i) list->addItem(QString::number(i));
        list->setCurrentRow(0);
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{list, name, search, notes, plain, moves})
            layout->addWidget(w);
        connect(plain, &QPushButton::clicked, this, [this] { ++plain_clicks; });
        connect(moves, &QPushButton::clicked, this, [this] {
            ++moves_clicks;
            name->setFocus(Qt::TabFocusReason);
            name->selectAll();
        });
        connect(search, &QLineEdit::returnPressed, this, [this] { ++searches; });
        auto* shortcut = new QAction(this);
        shortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
        addAction(shortcut);
        connect(shortcut, &QAction::triggered, this, [this] { ++shortcuts; });
        keep_enter_in_boxes(*this);
        show();
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_F5) {
            ++refreshes;
            return;
        }
        QDialog::keyPressEvent(event);
    }
};

// A key held as X sends it, then let up, on each kind of control: a button is pressed once,
// whatever Qt marked, and a box's command runs once; the rest of the hold reaches no other
// control, and a shortcut runs once. Repeats go on where they are the control's own work: a list
// moves on, a box types and deletes, and a key a box leaves reaches the dialog each time.
TEST(HeldKeys, AHeldKeyActsOnceOrRepeatsAsItsControlTakesIt) {
    const int repeats = test::Hold{}.repeats;
    const struct {
        const char* held;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::function<QWidget*(HeldKeyDialog&)> on;
        std::function<void(HeldKeyDialog&)> check;
    } cases[] = {
        {"Space on a button", Qt::Key_Space, Qt::NoModifier, [](auto& d) { return d.plain; },
         [](auto& d) { EXPECT_EQ(d.plain_clicks, 1); }},
        {"Return on a button", Qt::Key_Return, Qt::NoModifier, [](auto& d) { return d.plain; },
         [](auto& d) { EXPECT_EQ(d.plain_clicks, 1); }},
        {"keypad Enter on a button", Qt::Key_Enter, Qt::KeypadModifier,
         [](auto& d) { return d.plain; }, [](auto& d) { EXPECT_EQ(d.plain_clicks, 1); }},
        {"Space on a button that moves the focus", Qt::Key_Space, Qt::NoModifier,
         [](auto& d) { return d.moves; },
         [](auto& d) {
             EXPECT_EQ(d.moves_clicks, 1);
             EXPECT_EQ(d.name->text(), QStringLiteral("abcdefghij"));
             EXPECT_EQ(d.focusWidget(), d.name);
         }},
        {"Return on a button that moves the focus", Qt::Key_Return, Qt::NoModifier,
         [](auto& d) { return d.moves; },
         [](auto& d) {
             EXPECT_EQ(d.moves_clicks, 1);
             EXPECT_EQ(d.name->text(), QStringLiteral("abcdefghij"));
         }},
        {"Return in a box with a command", Qt::Key_Return, Qt::NoModifier,
         [](auto& d) { return d.search; }, [](auto& d) { EXPECT_EQ(d.searches, 1); }},
        {"Ctrl+K, a shortcut", Qt::Key_K, Qt::ControlModifier, [](auto& d) { return d.search; },
         [](auto& d) {
             EXPECT_EQ(d.shortcuts, 1);
             EXPECT_EQ(d.search->text(), QString());
         }},
        {"Down in a list", Qt::Key_Down, Qt::NoModifier, [](auto& d) { return d.list; },
         [repeats](auto& d) { EXPECT_EQ(d.list->currentRow(), 1 + repeats); }},
        {"Backspace in a box", Qt::Key_Backspace, Qt::NoModifier,
         [](auto& d) {
             d.name->setText(QString(50, u'x'));
             return d.name;
         },
         [repeats](auto& d) { EXPECT_EQ(d.name->text(), QString(50 - 1 - repeats, u'x')); }},
        {"Space in a box", Qt::Key_Space, Qt::NoModifier, [](auto& d) { return d.search; },
         [repeats](auto& d) { EXPECT_EQ(d.search->text(), QString(1 + repeats, u' ')); }},
        {"Return in a multi-line box", Qt::Key_Return, Qt::NoModifier,
         [](auto& d) { return d.notes; },
         [repeats](auto& d) {
             EXPECT_EQ(d.notes->toPlainText(), QString(1 + repeats, u'\n'));
         }},
        {"F5, left by a box to the dialog", Qt::Key_F5, Qt::NoModifier,
         [](auto& d) { return d.name; },
         [repeats](auto& d) { EXPECT_EQ(d.refreshes, 1 + repeats); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        HeldKeyDialog d;
        QWidget* on = c.on(d);
        if (auto* box = qobject_cast<QLineEdit*>(on)) box->end(false);
        test::Hold hold;
        hold.modifiers = c.modifiers;
        const test::HeldKey held = test::hold_key(*on, c.key, hold);
        EXPECT_EQ(held.questions, QStringList());
        c.check(d);
        EXPECT_TRUE(d.isVisible());
    }
}

// Each press of a key is one press however close the presses come: two presses of Space on a
// button click it twice, two of Down in a list move it twice, as X sends them or as tests do,
// without a time.
TEST(HeldKeys, EveryPressOfAKeyActs) {
    HeldKeyDialog d;
    test::Hold once;
    once.repeats = 0;
    for (int i = 0; i < 2; ++i) test::hold_key(*d.plain, Qt::Key_Space, once);
    EXPECT_EQ(d.plain_clicks, 2);
    for (int i = 0; i < 2; ++i) QTest::keyClick(d.plain, Qt::Key_Space);
    EXPECT_EQ(d.plain_clicks, 4);
    for (int i = 0; i < 2; ++i) test::hold_key(*d.list, Qt::Key_Down, once);
    EXPECT_EQ(d.list->currentRow(), 2);
    for (int i = 0; i < 2; ++i) QTest::keyClick(d.list, Qt::Key_Down);
    EXPECT_EQ(d.list->currentRow(), 4);
}

}  // namespace
}  // namespace kestran
