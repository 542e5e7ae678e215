// Tab in every multi-line box, list, tree and grid of the program's windows, each in its real
// window on a small fixture, with the box or editor brought up as a user brings it up: Tab and
// Shift+Tab leave it for the controls around it, Tab with Ctrl or Alt leaves the focus where it
// is, and no key types a tab character anywhere or moves a grid's current cell.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <functional>

#include "enter_in_boxes.h"
#include "policy_central.h"
#include "real_windows.h"
#include "user_double_click.h"

namespace kestran {
namespace {

using namespace test;

struct TabCase {
    const char* place;
    std::function<Opened()> open;
    // Brings up the boxes that show only on a command: an editor over a cell, a panel.
    std::function<void(Opened&)> reach;
    // The boxes and grids that Tab must then leave, among every one shown.
    QStringList controls;
};

void nothing(Opened&) {}

void double_click_target(Opened& o) {
    user_double_click(*o.view, o.view->model()->index(o.target.first, o.target.second));
}

void click_target(Opened& o) {
    const QModelIndex target = o.view->model()->index(o.target.first, o.target.second);
    QTest::mouseClick(o.view->viewport(), Qt::LeftButton, {}, o.view->visualRect(target).center());
}

PolicyCentral& policy(Opened& o) { return static_cast<PolicyCentral&>(*o.window); }

const TabCase kCases[] = {
    {"CompMan", comp_man, nothing, {"List1"}},
    {"CompStructure", comp_structure, nothing, {"TreeView1", "List1"}},
    {"EntMap", ent_map, nothing, {"TreeView1", "List1"}},
    {"Calcs1", calcs1, nothing, {"TreeView1", "List1", "Text2", "MSFlexGrid1"}},
    {"CalculationListing", calculation_listing, nothing, {"MSFlexGrid1"}},
    {"Data3", [] { return data3({1, 0}, {}); }, nothing, {"TreeView1", "MSFlexGrid1"}},
    {"Data3_notes",
     [] { return data3({1, 0}, {}); },
     [](Opened& o) {
         // "third", the note of the fixture's third row, opens the notes box on Enter.
         o.view->setCurrentIndex(o.view->model()->index(2, 9));
         o.view->setFocus(Qt::OtherFocusReason);
         QTest::keyClick(o.view, Qt::Key_Return);
     },
     {"Text2"}},
    {"Case1_editor", case1_grid, double_click_target, {"List1", "List2", "MSFlexGrid1", "Text1"}},
    {"Case1_picker", case1_picker, nothing, {"List1", "List2", "List3"}},
    {"ModClass_editor", mod_class_phrases, click_target, {"List1", "List2", "MSFlexGrid1", "Text4"}},
    {"ReferencePicker", reference_picker, nothing, {"MSFlexGrid1", "List1"}},
    {"ReferenceEditor", reference_editor, nothing, {"Text2", "MSFlexGrid1"}},
    {"ReferenceEditor_edit", reference_editor, double_click_target, {"Text4"}},
    {"AssessmentList", assessment_list, nothing, {"ListView1"}},
    {"Settings_factors", normalisation_factors, nothing, {"MSFlexGrid2"}},
    {"Policy_data", policy_data_grid, nothing, {"TreeView1", "FixedModsData"}},
    {"Policy_builder",
     policy_data_grid,
     [](Opened& o) { policy(o).model().select_node(QStringLiteral("Y1")); },
     {"MSFlexGrid3"}},
    {"Policy_notes",
     policy_data_grid,
     [](Opened& o) { policy(o).model().show_notes(); },
     {"Text1"}},
};

class TabLeavesTest : public testing::TestWithParam<TabCase> {};

TEST_P(TabLeavesTest, TabAndShiftTabLeaveEveryBoxAndGridAndTypeNoTab) {
    Opened o = GetParam().open();
    o.window->show();
    o.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(o.window.get()));
    GetParam().reach(o);
    QCoreApplication::processEvents();
    QStringList tried;
    for (const QWidget* control : boxes_and_grids(*o.window)) tried << control->objectName();
    for (const QString& name : GetParam().controls)
        EXPECT_TRUE(tried.contains(name)) << name.toStdString() << " not among "
                                          << tried.join(", ").toStdString();
    expect_tab_leaves_boxes_and_grids(*o.window);
    if (o.dialogs) {
        EXPECT_TRUE(o.dialogs->asked().empty());
    }
    EXPECT_TRUE(o.window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, TabLeavesTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TabCase>& info) {
                             return std::string(info.param.place);
                         });

}  // namespace
}  // namespace kestran
