#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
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

// Gives `box` the focus and types Enter in it, every push button of `window` watched: the names
// of the buttons the key clicked.
inline QStringList buttons_clicked_by_enter(QWidget& window, QWidget& box) {
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies;
    for (QPushButton* button : window.findChildren<QPushButton*>())
        spies.emplace_back(button->objectName().isEmpty() ? button->text() : button->objectName(),
                           std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked));
    box.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&box, Qt::Key_Return);
    QStringList clicked;
    for (const auto& [name, spy] : spies)
        if (spy->count() > 0) clicked << name;
    return clicked;
}

// Enter in each box of `window` named in `boxes`, whose form gives that key no work there: a
// one-line text box first takes "12" typed at its end (a figure, which number boxes take too).
// Enter then clicks no button, the window stays open, and every text box keeps what it showed,
// the typed figure included; a multi-line box that has the key gains the line break, as typing
// there gives it.
inline void expect_enter_does_nothing(QWidget& window, const std::vector<const char*>& boxes) {
    for (const char* name : boxes) {
        SCOPED_TRACE(name);
        auto* box = window.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            const QString before = line->text();
            line->setFocus(Qt::TabFocusReason);
            line->end(false);
            QTest::keyClicks(line, QStringLiteral("12"));
            ASSERT_EQ(line->text(), before + QStringLiteral("12"));
        }
        const auto texts = box_texts(window);
        const QStringList clicked = buttons_clicked_by_enter(window, *box);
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

}  // namespace kestran::test
