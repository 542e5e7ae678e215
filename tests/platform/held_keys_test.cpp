#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

#include "dialog_keys.h"
#include "held_key.h"
#include "tab_walk.h"
#include "tabbed_to.h"

namespace kestran {
namespace {

// A dialog of the controls a held key meets, each counting what it was made to do.
class HeldKeyDialog : public QDialog {
  public:
    QListWidget* list = new QListWidget(this);
    QTreeWidget* tree = new QTreeWidget(this);
    QLineEdit* name = new QLineEdit(QStringLiteral("abcdefghij"), this);
    // Completes the names of two files, as a file dialog's name box does.
    QLineEdit* file_name = new QLineEdit(this);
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
    int completions_shown = 0;
    test::TabbedTo tabbed{*this};

    HeldKeyDialog() {
        for (int i = 0; i < 60; ++i) {
            list->addItem(QString::number(i));
            tree->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::number(i)}));
        }
        list->setCurrentRow(0);
        tree->setCurrentItem(tree->topLevelItem(0));
        auto* completer = new QCompleter(
            QStringList{QStringLiteral("Smith farm 2026"), QStringLiteral("Smith farm 2026 copy"),
                        QStringLiteral("xxxxxxxxxx")},
            file_name);
        file_name->setCompleter(completer);
        completer->popup()->installEventFilter(this);
        auto* layout = new QVBoxLayout(this);
        const std::initializer_list<QWidget*> controls{list,   tree,  name,  file_name,
                                                       search, notes, plain, moves};
        const char* names[] = {"List",   "Tree",  "Name",  "FileName",
                               "Search", "Notes", "Plain", "Moves"};
        int at = 0;
        for (QWidget* w : controls) {
            w->setObjectName(QString::fromLatin1(names[at++]));
            layout->addWidget(w);
        }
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

    bool eventFilter(QObject*, QEvent* event) override {
        completions_shown += event->type() == QEvent::Show;
        return false;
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
// and a tree move on, a box types and deletes, and a key a box leaves reaches the dialog each
// time. A key that presses nothing follows the focus: Tab and Shift+Tab go round the controls,
// and Backspace and letters go on into the box through the completion list it opens.
TEST(HeldKeys, AHeldKeyActsOnceOrRepeatsAsItsControlTakesIt) {
    const int repeats = test::Hold{}.repeats;
    // Tab or Shift+Tab held in the list goes round the controls as its presses one by one do.
    const auto from_list = [](HeldKeyDialog& d) -> QWidget* {
        d.list->setFocus();
        return d.list;
    };
    const auto goes_round = [repeats](bool backwards) {
        return [repeats, backwards](HeldKeyDialog& d) {
            const QStringList tabbed = d.tabbed.names;
            EXPECT_EQ(tabbed,
                      test::round_from_first(test::tab_walk(*d.list, backwards), 1 + repeats));
        };
    };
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
        {"Down in a tree", Qt::Key_Down, Qt::NoModifier, [](auto& d) { return d.tree; },
         [repeats](auto& d) {
             EXPECT_EQ(d.tree->indexOfTopLevelItem(d.tree->currentItem()), 1 + repeats);
         }},
        {"Page Down in a list", Qt::Key_PageDown, Qt::NoModifier, [](auto& d) { return d.list; },
         [](auto& d) { EXPECT_EQ(d.list->currentRow(), d.list->count() - 1); }},
        {"Tab across the dialog", Qt::Key_Tab, Qt::NoModifier, from_list, goes_round(false)},
        {"Shift+Tab across the dialog", Qt::Key_Backtab, Qt::ShiftModifier, from_list,
         goes_round(true)},
        {"Backspace through a completion list", Qt::Key_Backspace, Qt::NoModifier,
         [](auto& d) {
             d.file_name->setText(QStringLiteral("Smith farm 2026 copy"));
             return d.file_name;
         },
         [](auto& d) {
             EXPECT_GT(d.completions_shown, 0);
             EXPECT_EQ(d.file_name->text(), QString());
         }},
        {"a letter through a completion list", Qt::Key_X, Qt::NoModifier,
         [](auto& d) { return d.file_name; },
         [repeats](auto& d) {
             EXPECT_GT(d.completions_shown, 0);
             EXPECT_EQ(d.file_name->text(), QString(1 + repeats, u'x'));
         }},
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
         [repeats](auto& d) { EXPECT_EQ(d.notes->toPlainText(), QString(1 + repeats, u'\n')); }},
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

// A form whose controls ask a question, as the program's windows ask to save an edit: the list
// once its sixth row is current, the box once its text is three letters long, and the third box
// the first time Tab or Shift+Tab brings the focus to it. Counts the keys that reached the
// question.
class AskingDialog : public QDialog {
  public:
    QLineEdit* first = new QLineEdit(this);
    QLineEdit* second = new QLineEdit(this);
    QLineEdit* asks_on_tab = new QLineEdit(this);
    QListWidget* list = new QListWidget(this);
    QLineEdit* box = new QLineEdit(this);
    QPointer<QMessageBox> question;
    int keys_in_question = 0;
    QList<int> answers;

    AskingDialog() {
        for (int i = 0; i < 60; ++i) list->addItem(QString::number(i));
        list->setCurrentRow(0);
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{first, second, asks_on_tab, list, box})
            layout->addWidget(w);
        asks_on_tab->installEventFilter(this);
        connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
            if (row == 5) ask();
        });
        connect(box, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (text.size() == 3) ask();
        });
        keep_enter_in_boxes(*this);
        show();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == asks_on_tab && event->type() == QEvent::FocusIn && !asked_on_tab_ &&
            (static_cast<QFocusEvent*>(event)->reason() == Qt::TabFocusReason ||
             static_cast<QFocusEvent*>(event)->reason() == Qt::BacktabFocusReason)) {
            asked_on_tab_ = true;
            QMetaObject::invokeMethod(
                this, [this] { ask(); }, Qt::QueuedConnection);
        }
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
            event->type() == QEvent::ShortcutOverride)
            keys_in_question += watched != asks_on_tab;
        return false;
    }

  private:
    void ask() {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Question"),
                        QStringLiteral("Save changes?"), QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::Yes);
        box.installEventFilter(this);
        for (QWidget* w : box.findChildren<QWidget*>()) w->installEventFilter(this);
        question = &box;
        answers << box.exec();
        question.clear();
    }

    bool asked_on_tab_ = false;
};

// A question that shows while a key is held, a window of its own, takes none of the key's
// repeats nor its release, whether the key presses nothing where it went down (Tab, an arrow),
// erases or types: it stays open, its default button focused, for the user to read, and a key's
// letter does not answer it. The control the key was held on is left where the question found it.
TEST(HeldKeys, NoRepeatReachesAQuestionThatShowsDuringTheHold) {
    const struct {
        const char* held;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::function<QWidget*(AskingDialog&)> on;
        std::function<void(AskingDialog&)> check;
    } cases[] = {
        {"Tab onto a box that asks", Qt::Key_Tab, Qt::NoModifier, [](auto& d) { return d.first; },
         [](auto& d) { EXPECT_EQ(d.focusWidget(), d.asks_on_tab); }},
        {"Shift+Tab onto a box that asks", Qt::Key_Backtab, Qt::ShiftModifier,
         [](auto& d) { return d.list; },
         [](auto& d) { EXPECT_EQ(d.focusWidget(), d.asks_on_tab); }},
        {"Down in a list that asks", Qt::Key_Down, Qt::NoModifier, [](auto& d) { return d.list; },
         [](auto& d) { EXPECT_EQ(d.list->currentRow(), 5); }},
        {"N typed into a box that asks", Qt::Key_N, Qt::NoModifier, [](auto& d) { return d.box; },
         [](auto& d) { EXPECT_EQ(d.box->text(), QStringLiteral("nnn")); }},
        {"Backspace in a box that asks", Qt::Key_Backspace, Qt::NoModifier,
         [](auto& d) {
             d.box->setText(QStringLiteral("abcdefgh"));
             return d.box;
         },
         [](auto& d) { EXPECT_EQ(d.box->text(), QStringLiteral("abc")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        AskingDialog d;
        QWidget* on = c.on(d);
        if (auto* box = qobject_cast<QLineEdit*>(on)) box->end(false);
        test::Hold hold;
        hold.modifiers = c.modifiers;
        bool default_focused = false;
        int keys_in_question = -1;
        hold.key_up = [&] {
            keys_in_question = d.keys_in_question;
            if (!d.question) return;
            default_focused = d.question->focusWidget() == d.question->defaultButton();
            d.question->button(QMessageBox::No)->click();
        };
        const test::HeldKey held = test::hold_key(*on, c.key, hold);
        EXPECT_EQ(held.questions, QStringList{QStringLiteral("Save changes?")});
        EXPECT_TRUE(held.open_after_release);
        EXPECT_EQ(keys_in_question, 0);
        EXPECT_TRUE(default_focused);
        EXPECT_EQ(d.answers, QList<int>{QMessageBox::No});
        c.check(d);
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
