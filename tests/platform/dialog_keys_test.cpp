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
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "enter_in_boxes.h"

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
    QCheckBox* tick = new QCheckBox(QStringLiteral("Tick"), &dialog);

    KeyedDialog() {
        ok->setObjectName(QStringLiteral("OK"));
        cancel->setObjectName(QStringLiteral("Cancel"));
        search->setObjectName(QStringLiteral("Search"));
        name->setObjectName(QStringLiteral("Name"));
        moving->setObjectName(QStringLiteral("Moving"));
        notes->setObjectName(QStringLiteral("Notes"));
        tick->setObjectName(QStringLiteral("Tick"));
        ok->setDefault(true);
        // A box whose own Enter moves on to a button: the key it had is not the button's.
        QObject::connect(moving, &QLineEdit::returnPressed, cancel, [this] { cancel->setFocus(); });
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w :
             std::initializer_list<QWidget*>{name, moving, notes, tick, search, ok, cancel})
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

// As Space does: the button's command runs once per press, not again while the key is held.
TEST(DialogKeys, AHeldEnterPressesOnce) {
    KeyedDialog d;
    QSignalSpy clicked(d.ok, &QAbstractButton::clicked);
    d.ok->setFocus(Qt::TabFocusReason);
    QTest::keyPress(d.ok, Qt::Key_Return);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(d.ok, &repeat);
    }
    QTest::keyRelease(d.ok, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 1);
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
