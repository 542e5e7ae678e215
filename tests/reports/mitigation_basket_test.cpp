#include "mitigation_basket.h"

#include <gtest/gtest.h>

#include "core_test_db.h"
#include "grid_titles.h"
#include "link_commands.h"
#include "qt_print.h"
#include "report_test_pages.h"

namespace kestran {
namespace {

// Fixture classes: 10, 11, 12 of modifier 1 "Feed additive"; 20, 21 of 2 "Slurry cover"; 30, 31
// of 3 "Fertiliser rate".
class Basket : public testing::Test {
  protected:
    Basket() : state(test::state_on(db)), basket(state, dialogs) {}
    QStringList entries() const {
        QStringList texts;
        for (int i = 0; i < basket.List1().ListCount(); ++i) texts << basket.List1().List(i);
        return texts;
    }
    test::TempCoreDatabase db;
    ProgramState state;
    ScriptedDialogService dialogs;
    MitigationBasket basket;
};

TEST_F(Basket, TheSameOptionTwiceIsOneEntryAndNoQuestion) {
    EXPECT_EQ(basket.add_option(11), MitigationBasket::AddResult::Added);
    EXPECT_EQ(basket.add_option(11), MitigationBasket::AddResult::AlreadyThere);
    EXPECT_EQ(entries(), QStringList{"Feed additive: Nitrate additive"});
    EXPECT_EQ(basket.List1().ItemData(0), 11);
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(Basket, AnotherClassOfAModifierAsksToReplace) {
    basket.add_option(11);
    basket.add_option(21);
    dialogs.answer_msgbox(msgbox::No);
    EXPECT_EQ(basket.add_option(12), MitigationBasket::AddResult::Declined);
    EXPECT_EQ(entries(),
              (QStringList{"Feed additive: Nitrate additive", "Slurry cover: Covered store"}));
    EXPECT_EQ(basket.List1().ListIndex(), 0);  // the entry asked about is selected
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, "Modifier class already selected");
    EXPECT_EQ(dialogs.asked()[0].prompt,
              "Do you want to replace: \r\n\r\nFeed additive: Nitrate additive\r\n\r\n "
              "with:\r\n\r\nFeed additive: Seaweed additive?");
    EXPECT_EQ(dialogs.asked()[0].style, msgbox::YesNo + msgbox::Question);

    dialogs.answer_msgbox(msgbox::Yes);
    EXPECT_EQ(basket.add_option(12), MitigationBasket::AddResult::Added);
    EXPECT_EQ(entries(),
              (QStringList{"Slurry cover: Covered store", "Feed additive: Seaweed additive"}));
}

TEST_F(Basket, DeleteSelectsTheEntryBefore) {
    for (long long id : {11, 21, 31}) basket.add_option(id);
    basket.delete_selected();  // nothing selected
    EXPECT_EQ(entries().size(), 3);
    basket.List1().setListIndex(2);
    basket.delete_selected();
    EXPECT_EQ(basket.List1().ListIndex(), 1);
    basket.List1().setListIndex(0);
    basket.delete_selected();
    EXPECT_EQ(entries(), QStringList{"Slurry cover: Covered store"});
    EXPECT_EQ(basket.List1().ListIndex(), 0);
    basket.delete_selected();
    EXPECT_EQ(basket.List1().ListCount(), 0);
    basket.add_option(31);
    basket.clear();
    EXPECT_EQ(basket.List1().ListCount(), 0);
}

TEST_F(Basket, ApplyTicksExactlyTheBasketClassUnderEveryNodeOfItsModifier) {
    TreeModel tree;
    int key = 0;
    const auto add = [&](int parent, const QString& kind, int id, bool checked) {
        const int n = tree.Add(parent, QStringLiteral("%1-%2%3").arg(++key).arg(kind).arg(id), "");
        tree.node(n).Checked = checked;
        return n;
    };
    // Modifier 1 under two components, modifier 3 untouched by the basket.
    std::vector<int> feed_classes, rate_classes;
    for (int component : {5, 6}) {
        const int c = add(0, "S", component, true);
        const int m = add(c, "M", 1, false);
        for (int cls : {10, 11, 12}) feed_classes.push_back(add(m, "N", cls, cls == 10));
    }
    const int m3 = add(0, "M", 3, false);
    for (int cls : {30, 31}) rate_classes.push_back(add(m3, "N", cls, cls == 30));

    basket.add_option(12);
    basket.apply(tree, state);
    EXPECT_EQ(state.rerun_requested, 1);
    for (int n : feed_classes) EXPECT_EQ(tree.node(n).Checked, tree.node(n).Key.endsWith("N12"));
    EXPECT_TRUE(tree.node(rate_classes[0]).Checked);
    EXPECT_FALSE(tree.node(rate_classes[1]).Checked);
}

TEST_F(Basket, ApplyOnAnEmptyBasketStillAsksForANewCalculation) {
    TreeModel tree;
    const int m = tree.Add(0, "1-M1", "");
    const int n = tree.Add(m, "2-N10", "");
    tree.node(n).Checked = true;
    basket.apply(tree, state);
    EXPECT_EQ(state.rerun_requested, 1);
    EXPECT_TRUE(tree.node(n).Checked);
}

TEST_F(Basket, ReportLinksAddOptionsOfTheGridOnly) {
    Grid options = test::grid_of(15, {titles::MitPotMain});
    for (const char* id : {"11", "12"}) {
        const int row = options.Rows();
        options.setRows(row + 1);
        options.setTextMatrix(row, MitPotMainCol::ClassId, id);
    }
    const QString folder = "file:///home/o'neil/kestran/";
    const struct {
        QString url;
        ReportLinkAction action;
    } cases[] = {
        {folder + "report3a.htm", ReportLinkAction::Follow},
        {folder + "ref_12.htm", ReportLinkAction::Follow},
        {"https://example.org/11.xxx", ReportLinkAction::OpenInBrowser},
        {folder + "sort.sss", ReportLinkAction::ShowSortMenu},
        {folder + "10.xxx", ReportLinkAction::Nothing},  // a class, but no option of the grid
        {folder + "x11.xxx", ReportLinkAction::Nothing},
        {folder + "11.xxx", ReportLinkAction::OptionAdded},
        {folder + "11.XXX", ReportLinkAction::Nothing},  // already in the basket
    };
    for (const auto& c : cases)
        EXPECT_EQ(report_link_action(c.url, options, basket), c.action) << c.url.toStdString();
    EXPECT_EQ(entries(), QStringList{"Feed additive: Nitrate additive"});
    EXPECT_TRUE(dialogs.asked().empty());

    dialogs.answer_msgbox(msgbox::No);  // keep the class chosen for that modifier
    EXPECT_EQ(report_link_action(folder + "12.xxx", options, basket), ReportLinkAction::Nothing);
    dialogs.answer_msgbox(msgbox::Yes);
    EXPECT_EQ(report_link_action(folder + "12.xxx", options, basket),
              ReportLinkAction::OptionAdded);
    EXPECT_EQ(entries(), QStringList{"Feed additive: Seaweed additive"});
}

}  // namespace
}  // namespace kestran
