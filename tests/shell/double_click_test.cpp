// Every list, tree and grid that acts on a double-click, in its real window on a small fixture:
// with another entry current, the user double-clicks an entry (press, release, double-click,
// release, as the desktop reports it). The first double-click acts, once, on the entry under the
// pointer, also where the first click's own handling rebuilds the list.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QTest>
#include <functional>

#include "real_windows.h"
#include "user_double_click.h"

namespace kestran {
namespace {

using test::Opened;

struct DoubleClickCase {
    const char* control;
    std::function<Opened()> open;
};

const DoubleClickCase kCases[] = {
    {"CompMan_List1", test::comp_man},
    {"CompStructure_List1", test::comp_structure},
    {"EntMap_List1", test::ent_map},
    {"Calcs1_MSFlexGrid1", test::calcs1},
    {"BigGrid1_MSFlexGrid1", test::calculation_listing},
    {"Data3_MSFlexGrid1_figure",
     [] {
         return test::data3({1, 0}, {QStringLiteral("box on 2,0")});
     }},
    {"Data3_MSFlexGrid1_Ref",
     [] {
         return test::data3({1, 6}, {QStringLiteral("references on 2,6")});
     }},
    {"Data3_MSFlexGrid1_CaseStudies",
     [] {
         return test::data3({1, 7}, {QStringLiteral("case studies on 2,7")});
     }},
    {"Case1_List2", test::case1_picker},
    {"Case1_MSFlexGrid1", test::case1_grid},
    {"Ref_Select_MSFlexGrid1", test::reference_picker},
    {"Refs_MSFlexGrid1", test::reference_editor},
    {"OpenModel_ListView1", test::assessment_list},
    {"Settings_MSFlexGrid2", test::normalisation_factors},
    {"ProfWiz1_MSFlexGrid2", test::quantities},
    {"ProfWiz1_MSFlexGrid1", test::energy_sources},
    {"PolicyCentral_FixedModsData", test::policy_data_grid},
};

class DoubleClickTest : public testing::TestWithParam<DoubleClickCase> {};

TEST_P(DoubleClickTest, TheFirstDoubleClickActsOnceOnTheEntryUnderThePointer) {
    Opened o = GetParam().open();
    ASSERT_NE(o.view, nullptr);
    o.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(o.window.get()));
    QAbstractItemModel& model = *o.view->model();
    const QModelIndex other = model.index(o.other.first, o.other.second);
    ASSERT_TRUE(other.isValid());
    o.view->scrollTo(other);
    QTest::mouseClick(o.view->viewport(), Qt::LeftButton, {}, o.view->visualRect(other).center());
    ASSERT_EQ(o.acted(), QStringList());
    const QModelIndex target = model.index(o.target.first, o.target.second);
    ASSERT_TRUE(target.isValid());
    test::user_double_click(*o.view, target);
    QCoreApplication::processEvents();
    EXPECT_EQ(o.acted(), o.expected);
}

INSTANTIATE_TEST_SUITE_P(EveryListAndGrid, DoubleClickTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DoubleClickCase>& info) {
                             return std::string(info.param.control);
                         });

}  // namespace
}  // namespace kestran
