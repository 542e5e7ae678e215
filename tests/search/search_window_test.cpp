#include "search_window.h"

#include <gtest/gtest.h>

#include "core_test_db.h"
#include "report_test_pages.h"

namespace kestran {
namespace {

QStringList entries(const ListModel& list) {
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i) out << list.List(i);
    return out;
}

struct WindowOnFixture : ::testing::Test {
    test::TempCoreDatabase db{QStringLiteral("database_search_fixture.sql")};
    ProgramState state = test::state_on(db);
    QTemporaryDir folder;
    std::vector<QStringList> menus;
    std::vector<int> answers;
    QStringList opened;
    SearchWindow window{state, folder.path(), test::fixed_stamp(),
                        [this](const QStringList& classes) {
                            menus.push_back(classes);
                            const int answer = answers.empty() ? -1 : answers.front();
                            if (!answers.empty()) answers.erase(answers.begin());
                            return answer;
                        },
                        [this](const QString& url) { opened << url; }};

    void select(const QString& name) {
        for (int i = 0; i < window.controls.List1.ListCount(); ++i)
            if (window.controls.List1.List(i) == name) window.controls.List1.setListIndex(i);
        window.component_selection();
    }
};

TEST(SearchLists, SortedListsIgnoreCaseAndKeepInsertionOrderOfEquals) {
    ListModel list(true);
    for (const char* text : {"b", "A", "a"}) list.AddItem(QLatin1String(text));
    EXPECT_EQ(entries(list), (QStringList{"A", "a", "b"}));
}

TEST_F(WindowOnFixture, OpeningListsSecondLevelComponentsAndSelectsTheFirst) {
    window.load();
    EXPECT_EQ(entries(window.controls.List1),
              (QStringList{"Barley", "Cows <b> & 'calves'", "Loose straw", "manure heap",
                           "Slurry store"}));
    // Barley: the modifier with thirteen classes, starting on its first by name.
    EXPECT_EQ(window.controls.MSFlexGrid1.Rows(), 2);
    EXPECT_EQ(window.controls.MSFlexGrid1.TextMatrix(1, 1), QStringLiteral("S01"));
    EXPECT_EQ(window.WebBrowser1, QStringLiteral("search_parameters.htm"));
    EXPECT_EQ(window.WebBrowser2, QStringLiteral("search_results.htm"));
}

TEST_F(WindowOnFixture, ListBuildsFilterByNameEnterprisesAndModifier) {
    struct Case {
        const char* filter;
        bool common;
        QStringList listed;
    };
    const Case cases[] = {
        {"", true, {"Cows <b> & 'calves'", "manure heap"}},
        {"MAN", false, {"manure heap"}},
        {"'", false, {"Cows <b> & 'calves'"}},
        {"nothing", false, {}},
    };
    for (const Case& c : cases) {
        window.controls.Text1 = QLatin1String(c.filter);
        window.controls.Option2 = c.common;
        window.build_component_list();
        EXPECT_EQ(entries(window.controls.List1), c.listed) << c.filter;
    }
    // Nothing listed: both panes read "No Data".
    EXPECT_EQ(window.controls.MSFlexGrid1.Rows(), 1);
    EXPECT_EQ(window.WebBrowser2, QStringLiteral("search_parameters.htm"));

    window.controls.Text1.clear();
    window.controls.Option2 = false;
    window.set_refine_with_modifiers(true);
    EXPECT_EQ(entries(window.controls.List4), (QStringList{"Empty", "Feed", "Housing"}));
    EXPECT_EQ(window.controls.List1.ListCount(), 5);
    window.controls.List4.setListIndex(0);
    window.refine_by_modifier();
    EXPECT_EQ(entries(window.controls.List1), (QStringList{"manure heap"}));
    window.build_component_list();
    EXPECT_EQ(window.controls.List1.ListCount(), 5);
}

TEST_F(WindowOnFixture, StartingClassIsTheAlphabeticallyFirst) {
    window.load();
    select(QStringLiteral("Cows <b> & 'calves'"));
    const Grid& p = window.controls.MSFlexGrid1;
    ASSERT_EQ(p.Rows(), 3);
    EXPECT_EQ(p.TextMatrix(1, 1), QStringLiteral("Grass"));
    EXPECT_EQ(p.TextMatrix(2, 1), QStringLiteral("Barn"));
    EXPECT_EQ(p.TextMatrix(2, 2), QStringLiteral("9"));
    EXPECT_EQ(p.TextMatrix(2, 3), QStringLiteral("2"));
    EXPECT_EQ(window.controls.MSFlexGrid2.TextMatrix(1, 0), QStringLiteral("1.5"));
    // A modifier without classes keeps its class cells empty.
    select(QStringLiteral("manure heap"));
    EXPECT_EQ(p.TextMatrix(1, 0), QStringLiteral("Empty"));
    EXPECT_EQ(p.TextMatrix(1, 1), QString());
}

TEST_F(WindowOnFixture, ClassChoiceWritesTheRowWhoseLinkWasFollowed) {
    window.load();
    select(QStringLiteral("Cows <b> & 'calves'"));
    answers = {1};
    EXPECT_FALSE(window.accept_navigation(QStringLiteral("file:///x/1.xxx")));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0], (QStringList{"Grass", "Maize"}));
    const Grid& p = window.controls.MSFlexGrid1;
    EXPECT_EQ(p.TextMatrix(1, 1), QStringLiteral("Maize"));
    EXPECT_EQ(p.TextMatrix(1, 2), QStringLiteral("12"));
    // Maize (12) with Barn (9): key -9-12- has no emission row.
    EXPECT_EQ(window.controls.MSFlexGrid2.Rows(), 1);

    // Dismissed, then chosen from "Mods" in the menu bar: still row 2's modifier and row.
    EXPECT_FALSE(window.accept_navigation(QStringLiteral("2.xxx")));
    EXPECT_TRUE(window.mnuMods_visible);
    window.Command2_click();
    window.choose_class(1);
    EXPECT_FALSE(window.mnuMods_visible);
    EXPECT_EQ(p.TextMatrix(2, 1), QStringLiteral("Cubicle"));
    EXPECT_EQ(p.TextMatrix(1, 1), QStringLiteral("Maize"));
    EXPECT_EQ(window.controls.MSFlexGrid2.TextMatrix(1, 0), QStringLiteral("-99999"));
}

TEST_F(WindowOnFixture, LinksOutsideTheTableAndWebAddressesRunNoCommand) {
    window.load();
    select(QStringLiteral("Cows <b> & 'calves'"));
    for (const char* target : {"0.xxx", "a.xxx", "3.xxx"})
        EXPECT_FALSE(window.accept_navigation(QLatin1String(target))) << target;
    EXPECT_TRUE(menus.empty());
    EXPECT_FALSE(window.accept_navigation(QStringLiteral("http://a.xx1")));
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://a.xx1")});
    EXPECT_EQ(window.WebBrowser2, QStringLiteral("search_results.htm"));
    EXPECT_TRUE(window.accept_navigation(QStringLiteral("file:///x/search_parameters.htm")));
}

TEST_F(WindowOnFixture, RangeModeShowsTheRangeAndLeavesTheParameters) {
    // CO2e of the component's rows with data at 28 and 265: 1.5 t CO2 alone, and 9 t of each gas,
    // 9 + 9 x 28 + 9 x 265 = 2,646; (2646 - 1.5) / 2646 = 99.94 %.
    state.ch4_gwp = 28;
    state.n2o_gwp = 265;
    window.load();
    select(QStringLiteral("Cows <b> & 'calves'"));
    window.set_range_mode(true);
    EXPECT_EQ(window.controls.MSFlexGrid1.Rows(), 3);
    EXPECT_EQ(window.controls.MSFlexGrid2.TextMatrix(1, 1), QStringLiteral("1.5"));
    EXPECT_EQ(window.controls.MSFlexGrid2.TextMatrix(1, 2), QStringLiteral("2646"));
    EXPECT_EQ(window.controls.MSFlexGrid2.TextMatrix(1, 3), QStringLiteral("99.9"));
    window.set_range_mode(false);
    EXPECT_EQ(window.controls.MSFlexGrid2.Cols(), 9);
}

}  // namespace
}  // namespace kestran
