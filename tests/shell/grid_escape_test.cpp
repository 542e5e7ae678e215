// Escape in every grid that takes typing and in every editor opened on one of its cells, each in
// its real window on a small fixture: the editor is opened as a user opens it, a 7 is typed, and
// Escape is pressed in the editor, then on the grid, then on the grid after a click on another
// cell. Each time nothing changes: the window stays open, no question is asked, the focus stays
// where it was (an editor open with what was typed in it), and the grid shows and holds what it
// did.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>

#include "dialog_service.h"
#include "real_windows.h"
#include "user_double_click.h"

namespace kestran {
namespace {

using namespace test;

struct EscapeCase {
    const char* control;
    std::function<Opened()> open;
    // How a user opens the editor on the entry: a double-click, or a click where that opens it.
    bool click_opens = false;
};

QString typed_text(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    if (const auto* lines = qobject_cast<const QPlainTextEdit*>(box)) return lines->toPlainText();
    if (const auto* list = qobject_cast<const QComboBox*>(box)) return list->currentText();
    return {};
}

// Everything that Escape must leave as it was, in words.
QStringList seen(const Opened& o) {
    QStringList words;
    words << (o.window->isVisible() ? QStringLiteral("window open") : QStringLiteral("closed"));
    words << QStringLiteral("questions %1").arg(o.dialogs ? o.dialogs->asked().size() : 0);
    const QWidget* focus = QApplication::focusWidget();
    words << QStringLiteral("focus %1 %2: %3")
                 .arg(focus ? focus->objectName() : QStringLiteral("none"),
                      focus && focus->isVisible() ? QStringLiteral("shown")
                                                  : QStringLiteral("hidden"),
                      typed_text(focus));
    const QAbstractItemModel& model = *o.view->model();
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < model.columnCount(); ++c)
            row << model.index(r, c).data().toString();
        words << row.join(u'|');
    }
    return words + o.acted();
}

const EscapeCase kCases[] = {
    {"Calcs1_MSFlexGrid1_picker", calcs1},
    {"Data3_MSFlexGrid1_Text5",
     [] {
         return data3({1, 0}, {});
     }},
    {"Case1_MSFlexGrid1_Text1", case1_grid},
    {"ModClass_MSFlexGrid1_Text4", mod_class_phrases, true},
    {"Settings_MSFlexGrid2", normalisation_factors},
    {"PolicyCentral_FixedModsData", policy_data_grid},
};

class GridEscapeTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(GridEscapeTest, EscapeInTheGridOrItsEditorChangesNothingAndAsksNothing) {
    Opened o = GetParam().open();
    ASSERT_NE(o.view, nullptr);
    ASSERT_NE(o.dialogs, nullptr);
    o.window->show();
    o.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(o.window.get()));
    // A question, were one asked, is answered Cancel: it then keeps the window.
    o.dialogs->answer_msgbox(msgbox::Cancel);

    const QModelIndex target = o.view->model()->index(o.target.first, o.target.second);
    ASSERT_TRUE(target.isValid());
    if (GetParam().click_opens)
        QTest::mouseClick(o.view->viewport(), Qt::LeftButton, {},
                          o.view->visualRect(target).center());
    else
        test::user_double_click(*o.view, target);
    QCoreApplication::processEvents();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, o.view) << "no editor opened";
    QTest::keyClicks(editor, QStringLiteral("7"));
    ASSERT_TRUE(typed_text(editor).contains(u'7')) << typed_text(editor).toStdString();
    const QStringList typed = seen(o);
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(seen(o).join(u'\n').toStdString(), typed.join(u'\n').toStdString());

    // On the grid itself, with the editor open, then after a click on another cell.
    for (const bool clicked : {false, true}) {
        SCOPED_TRACE(clicked ? "another cell clicked" : "the editor open");
        if (clicked) {
            const QModelIndex other = o.view->model()->index(o.other.first, o.other.second);
            QTest::mouseClick(o.view->viewport(), Qt::LeftButton, {},
                              o.view->visualRect(other).center());
            QCoreApplication::processEvents();
        }
        const QStringList before = seen(o);
        QTest::keyClick(o.view, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(seen(o).join(u'\n').toStdString(), before.join(u'\n').toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGridThatTakesTyping, GridEscapeTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<EscapeCase>& info) {
                             return std::string(info.param.control);
                         });

}  // namespace
}  // namespace kestran
