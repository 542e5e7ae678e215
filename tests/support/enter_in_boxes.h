#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace kestran::test {

// The text every text box of `window` shows, box by box.
inline std::vector<std::pair<QPointer<QWidget>, QString>> box_texts(QWidget& window) {
    std::vector<std::pair<QPointer<QWidget>, QString>> texts;
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) texts.emplace_back(box, box->text());
    for (QPlainTextEdit* box : window.findChildren<QPlainTextEdit*>())
        texts.emplace_back(box, box->toPlainText());
    for (QTextEdit* box : window.findChildren<QTextEdit*>())
        texts.emplace_back(box, box->toPlainText());
    return texts;
}

// The two keys users press as Enter: the main one and the keypad's.
// `figure` is what a box takes typed before the key in `expect_enter_does_nothing`: "12" in all.
struct EnterKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    char16_t figure;
};
inline constexpr std::array<EnterKey, 2> kEnterKeys{{
    {"Return", Qt::Key_Return, Qt::NoModifier, u'1'},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, u'2'},
}};

// A button as a test names it: its object name, else its caption, else its tool tip.
inline QString button_name(const QAbstractButton& button) {
    if (!button.objectName().isEmpty()) return button.objectName();
    return button.text().isEmpty() ? button.toolTip() : button.text();
}

// Gives `widget` the focus and types `enter` in it, every button of `window` (push, tool, tick
// and option buttons) watched: the names of the buttons the key clicked.
inline QStringList buttons_clicked_by_enter(QWidget& window, QWidget& widget,
                                            const EnterKey& enter = kEnterKeys[0]) {
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        spies.emplace_back(button_name(*button),
                           std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked));
    widget.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&widget, enter.key, enter.modifiers);
    QStringList clicked;
    for (const auto& [name, spy] : spies)
        if (spy->count() > 0) clicked << name;
    return clicked;
}

// Tab pressed from the focus of the active `window` until the control named `name` has the
// focus, as a user reaches it; false when a full round of the window's controls never gets there.
inline bool tab_to(QWidget& window, const char* name) {
    const int controls = static_cast<int>(window.findChildren<QWidget*>().size());
    for (int i = 0; i <= controls; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != &window) return false;
        if (focus->objectName() == QLatin1String(name)) return true;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return false;
}

// Enter and then the keypad's Enter in each box of `window` named in `boxes`, whose form gives
// that key no work there: before each key a one-line text box takes a figure typed at its end
// ("1", then "2": figures, which number boxes take too). The key then clicks no button, the
// window stays open, and every text box keeps what it showed, the typed figure included; a
// multi-line box that has the key gains the line break, as typing there gives it.
inline void expect_enter_does_nothing(QWidget& window, const std::vector<const char*>& boxes) {
    for (const char* name : boxes) {
        SCOPED_TRACE(name);
        auto* box = window.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        for (const EnterKey& enter : kEnterKeys) {
            SCOPED_TRACE(enter.name);
            if (auto* line = qobject_cast<QLineEdit*>(box)) {
                const QString before = line->text();
                line->setFocus(Qt::TabFocusReason);
                line->end(false);
                QTest::keyClicks(line, QString(QChar(enter.figure)));
                ASSERT_EQ(line->text(), before + QChar(enter.figure));
            }
            const auto texts = box_texts(window);
            const QStringList clicked = buttons_clicked_by_enter(window, *box, enter);
            EXPECT_EQ(clicked, QStringList());
            EXPECT_TRUE(window.isVisible());
            for (const auto& [shown, text] : texts) {
                ASSERT_FALSE(shown.isNull());
                QString now;
                if (auto* line = qobject_cast<QLineEdit*>(shown.data()))
                    now = line->text();
                else if (auto* plain = qobject_cast<QPlainTextEdit*>(shown.data()))
                    now = plain->toPlainText();
                else
                    now = qobject_cast<QTextEdit*>(shown.data())->toPlainText();
                const bool multi_line = shown == box && !qobject_cast<QLineEdit*>(box);
                if (multi_line && now != text) {
                    EXPECT_EQ(now.size(), text.size() + 1) << "a line break, no more";
                    EXPECT_EQ(now.count(u'\n'), text.count(u'\n') + 1);
                } else {
                    EXPECT_EQ(now, text) << shown->objectName().toStdString();
                }
            }
        }
    }
}

// The keys around Tab a user may press in a box or a grid: the first two leave it for the next
// and the previous control, the others (Tab with Ctrl or Alt) do nothing there.
struct TabKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool leaves;
};
inline constexpr std::array<TabKey, 5> kTabKeys{{
    {"Tab", Qt::Key_Tab, Qt::NoModifier, true},
    {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, true},
    {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, false},
    {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false},
    {"Alt+Tab", Qt::Key_Tab, Qt::AltModifier, false},
}};

// Each key of `kTabKeys` pressed in `control` of `window` (a multi-line box, or a list, tree or
// grid), the focus put back in it before each: Tab and Shift+Tab give the focus to another
// control (from a grid, an editor open over one of its cells is the next), the others leave it in
// a box; no key types a character into any text box of the window, nor moves a view's current
// entry. (Tab with Ctrl in a view is its window's, which may turn a page of tabs.)
inline void expect_tab_leaves(QWidget& window, QWidget& control) {
    SCOPED_TRACE(control.objectName().toStdString());
    auto* view = qobject_cast<QAbstractItemView*>(&control);
    for (const TabKey& tab : kTabKeys) {
        if (view && !tab.leaves) continue;
        SCOPED_TRACE(tab.name);
        control.setFocus(Qt::TabFocusReason);
        ASSERT_EQ(window.focusWidget(), &control);
        const auto texts = box_texts(window);
        const QModelIndex current = view ? view->currentIndex() : QModelIndex();
        QTest::keyClick(&control, tab.key, tab.modifiers);
        QWidget* focus = window.focusWidget();
        if (tab.leaves) {
            EXPECT_NE(focus, &control) << "the focus stayed in it";
        } else {
            EXPECT_EQ(focus, &control);
        }
        if (view) {
            EXPECT_EQ(view->currentIndex(), current);
        }
        for (const auto& [shown, text] : texts) {
            ASSERT_FALSE(shown.isNull());
            QString now;
            if (auto* line = qobject_cast<QLineEdit*>(shown.data()))
                now = line->text();
            else if (auto* plain = qobject_cast<QPlainTextEdit*>(shown.data()))
                now = plain->toPlainText();
            else
                now = qobject_cast<QTextEdit*>(shown.data())->toPlainText();
            EXPECT_EQ(now, text) << shown->objectName().toStdString();
        }
    }
}

// The multi-line boxes, lists, trees and grids of `window` a user reaches by Tab: shown, enabled
// and taking the focus by Tab.
inline std::vector<QWidget*> boxes_and_grids(QWidget& window) {
    std::vector<QWidget*> found;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const bool kind = qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTextEdit*>(w) ||
                          qobject_cast<QPlainTextEdit*>(w);
        if (kind && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            found.push_back(w);
    }
    return found;
}

// `expect_tab_leaves` in every multi-line box, list, tree and grid of `window` shown now.
inline void expect_tab_leaves_boxes_and_grids(QWidget& window) {
    for (QWidget* control : boxes_and_grids(window)) expect_tab_leaves(window, *control);
}

// Enter and the keypad's Enter on each push or tool button of `window` that is shown, enabled
// and reached by Tab press that button and no other, as Space does; and no push button is a
// default or auto-default one, which would take Enter typed in a box once it had had the focus.
// Before, Tab leaves every multi-line box and grid shown (`expect_tab_leaves_boxes_and_grids`).
// The buttons' commands are cut off first, so a press only counts: the window is of no further
// use after.
inline void expect_focused_buttons_take_enter(QWidget& window) {
    expect_tab_leaves_boxes_and_grids(window);
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        auto* push = qobject_cast<QPushButton*>(button);
        if (!push && !qobject_cast<QToolButton*>(button)) continue;
        if (push) {
            EXPECT_FALSE(push->autoDefault()) << button_name(*push).toStdString();
            EXPECT_FALSE(push->isDefault()) << button_name(*push).toStdString();
        }
        if (!button->isVisible() || !button->isEnabled() || !(button->focusPolicy() & Qt::TabFocus))
            continue;
        QObject::disconnect(button, &QAbstractButton::pressed, nullptr, nullptr);
        QObject::disconnect(button, &QAbstractButton::released, nullptr, nullptr);
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::disconnect(button, &QAbstractButton::toggled, nullptr, nullptr);
        buttons.push_back(button);
    }
    ASSERT_FALSE(buttons.empty());
    for (QAbstractButton* button : buttons) {
        SCOPED_TRACE(button_name(*button).toStdString());
        for (const EnterKey& enter : kEnterKeys) {
            SCOPED_TRACE(enter.name);
            EXPECT_EQ(buttons_clicked_by_enter(window, *button, enter),
                      QStringList{button_name(*button)});
            EXPECT_TRUE(window.isVisible());
        }
    }
}

}  // namespace kestran::test
