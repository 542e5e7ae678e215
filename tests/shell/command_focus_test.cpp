// Every command that gives a control the focus, in its real window on a small fixture, done as a
// user does it (a click on a button takes the focus to the button first): afterwards the control
// holds the focus, so that the keys typed next go to it.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "dialog_service.h"
#include "policy_central.h"
#include "real_windows.h"
#include "user_double_click.h"

namespace kestran {
namespace {

using namespace test;

struct FocusCase {
    const char* command;
    std::function<Opened()> open;
    std::function<void(Opened&)> run;
    // The control that holds the focus afterwards, with the grid's current cell when it matters.
    QStringList expected;
};

// The focused control by name; an editor that a grid's delegate opened has none and is named
// after its grid.
QString focused(const Opened& o) {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus) return QStringLiteral("none");
    if (focus->objectName().isEmpty() && o.view->isAncestorOf(focus))
        return o.view->objectName() + QStringLiteral(" editor");
    return focus->objectName();
}

QString current_cell(const Opened& o) {
    const QModelIndex at = o.view->currentIndex();
    return QStringLiteral("current %1,%2").arg(at.row()).arg(at.column());
}

void click_cell(Opened& o, int row, int col) {
    const QModelIndex cell = o.view->model()->index(row, col);
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(o.view->viewport(), Qt::LeftButton, {}, o.view->visualRect(cell).center());
}

void double_click_target(Opened& o) {
    test::user_double_click(*o.view,
                            o.view->model()->index(o.target.first, o.target.second));
}

void press_on_focus(Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key);
    QCoreApplication::processEvents();
}

void click_button(Opened& o, const char* name) {
    auto* button = control<QPushButton>(*o.window, name);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// Move up or Move down on the calculation editor's token grid, then Down, which goes on from
// the moved row when the grid holds the focus. The grid's rows: "Number of dairy cows", "*",
// "CH4".
std::function<void(Opened&)> move_then_down(int row, const char* button) {
    return [row, button](Opened& o) {
        click_cell(o, row, 0);
        click_button(o, button);
        press_on_focus(Qt::Key_Down);
    };
}

std::function<void(Opened&)> open_then(Qt::Key key) {
    return [key](Opened& o) {
        double_click_target(o);
        QCoreApplication::processEvents();
        press_on_focus(key);
    };
}

const FocusCase kCases[] = {
    // Up from "CH4" to row 1, Down back to row 2.
    {"Calcs1_Command5_MoveUp", calcs1, move_then_down(2, "Command5"),
     {QStringLiteral("MSFlexGrid1"), QStringLiteral("current 2,0")}},
    // Down from "Number of dairy cows" to row 1, Down on to row 2.
    {"Calcs1_Command6_MoveDown", calcs1, move_then_down(0, "Command6"),
     {QStringLiteral("MSFlexGrid1"), QStringLiteral("current 2,0")}},
    {"Calcs1_MSFlexGrid1_picker", calcs1, double_click_target, {QStringLiteral("Text5")}},
    {"Data3_MSFlexGrid1_Text5",
     [] {
         return data3({1, 0}, {});
     },
     double_click_target, {QStringLiteral("Text5")}},
    // Enter in the box: the box is hidden and the grid takes the focus.
    {"Data3_Text5_Enter",
     [] {
         return data3({1, 0}, {});
     },
     open_then(Qt::Key_Return), {QStringLiteral("MSFlexGrid1")}},
    {"Case1_MSFlexGrid1_Text1", case1_grid, double_click_target, {QStringLiteral("Text1")}},
    {"ModClass_MSFlexGrid1_Text4", mod_class_phrases,
     [](Opened& o) { click_cell(o, 0, 0); }, {QStringLiteral("Text4")}},
    // Enter in the phrase editor opens it on the next phrase.
    {"ModClass_Text4_Enter", mod_class_phrases,
     [](Opened& o) {
         click_cell(o, 0, 0);
         press_on_focus(Qt::Key_Return);
     },
     {QStringLiteral("Text4"), QStringLiteral("current 1,0")}},
    {"Settings_MSFlexGrid2_Text1", normalisation_factors, double_click_target,
     {QStringLiteral("Text1")}},
    // Enter on the last factor: the box is hidden, the grid takes the focus on the same row.
    {"Settings_MSFlexGrid2_Enter", normalisation_factors, open_then(Qt::Key_Return),
     {QStringLiteral("MSFlexGrid2"), QStringLiteral("current 1,1")}},
    {"ProfWiz1_MSFlexGrid2_Text2", quantities, double_click_target, {QStringLiteral("Text2")}},
    // Enter on the second of three quantities: the grid takes the focus on the third.
    {"ProfWiz1_Text2_Enter", quantities, open_then(Qt::Key_Return),
     {QStringLiteral("MSFlexGrid2"), QStringLiteral("current 2,1")}},
    {"PolicyCentral_FixedModsData_Text2", policy_data_grid, double_click_target,
     {QStringLiteral("Text2")}},
    // Enter on the last row: the grid takes the focus on the same cell.
    {"PolicyCentral_FixedModsData_Enter", policy_data_grid, open_then(Qt::Key_Return),
     {QStringLiteral("FixedModsData"), QStringLiteral("current 2,2")}},
    // The notes command of the project page's link.
    {"PolicyCentral_Notes_Text1", policy_data_grid,
     [](Opened& o) { static_cast<PolicyCentral&>(*o.window).model().show_notes(); },
     {QStringLiteral("Text1")}},
    {"OpenModel_SelectAll", assessment_list,
     [](Opened& o) {
         for (QAction* action : o.window->findChildren<QAction*>())
             if (action->text() == QStringLiteral("Select All")) action->trigger();
     },
     {QStringLiteral("ListView1")}},
    // "Hedgerows" saved under the name "Arable land" has: refused, the focus in the name box.
    {"CompMan_Command2_NameTaken", comp_man,
     [](Opened& o) {
         auto* list = qobject_cast<QListWidget*>(o.view);
         QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                           list->visualRect(list->model()->index(o.target.first, 0)).center());
         auto* name = control<QLineEdit>(*o.window, "Text2");
         name->setText(QStringLiteral("Arable land"));
         o.dialogs->answer_msgbox(msgbox::OK);
         click_button(o, "Command2");
         ASSERT_FALSE(o.dialogs->asked().empty());
         EXPECT_EQ(o.dialogs->asked().back().title, QStringLiteral("Component Name"));
     },
     {QStringLiteral("Text2")}},
};

class CommandFocusTest : public testing::TestWithParam<FocusCase> {};

TEST_P(CommandFocusTest, TheCommandGivesItsControlTheFocus) {
    const FocusCase& c = GetParam();
    Opened o = c.open();
    ASSERT_NE(o.view, nullptr);
    o.window->show();
    o.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(o.window.get()));
    c.run(o);
    if (testing::Test::HasFatalFailure()) return;
    QCoreApplication::processEvents();
    QStringList seen = {focused(o)};
    if (c.expected.size() > 1) seen << current_cell(o);
    EXPECT_EQ(seen.join(QStringLiteral("; ")).toStdString(),
              c.expected.join(QStringLiteral("; ")).toStdString());
}

INSTANTIATE_TEST_SUITE_P(EveryCommandThatGivesTheFocus, CommandFocusTest,
                         testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FocusCase>& info) {
                             return std::string(info.param.command);
                         });

}  // namespace
}  // namespace kestran
