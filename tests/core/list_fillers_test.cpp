#include "list_fillers.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core_test_db.h"
#include "database.h"
#include "list_entries.h"
#include "user_database_files.h"

namespace kestran {
namespace {

using test::Entries;
using test::entries;
using test::TempCoreDatabase;
using test::texts;

class ListFillers : public testing::Test {
  protected:
    ListFillers() {
        list.set_click_handler([this] { ++clicks; });
    }
    TempCoreDatabase db;
    ProgramState state = test::state_on(db);
    ListModel list;
    int clicks = 0;
};

TEST_F(ListFillers, EachFillerListsItsRowsAndSelectsTheFirst) {
    using Fill = std::function<void(ListModel&)>;
    struct Case {
        const char* what;
        Fill fill;
        Entries expected;
    };
    const ProgramState& s = state;
    const Case cases[] = {
        {"second-level components",
         [&](ListModel& l) { fill_components_list(s, l, 0, "", 0, 2); },
         {{"Diesel use", 4},
          {"Dairy cows", 5},
          {"Slurry store", 6},
          {"Grassland", 7},
          {"Winter wheat", 8},
          {"Hedgerows", 9}}},
        {"type 1 ignores the category",
         [&](ListModel& l) { fill_components_list(s, l, 3, "", 0, 1); },
         {{"Dairy herd", 1}, {"Arable land", 2}, {"Farm energy", 3}}},
        {"components of a category",
         [&](ListModel& l) { fill_components_list(s, l, 3, "", 0, 0); },
         {{"Farm energy", 3}, {"Diesel use", 4}}},
        {"name filter, any case",
         [&](ListModel& l) { fill_components_list(s, l, 0, "AR", 0, 0); },
         {{"Arable land", 2}, {"Farm energy", 3}}},
        {"blank entry first",
         [&](ListModel& l) { fill_components_list(s, l, 2, "wheat", 1, 0); },
         {{"", 0}, {"Winter wheat", 8}}},
        {"data items",
         [&](ListModel& l) { fill_data_items_list(s, l, "area", 0); },
         {{"Covered slurry area", 4}, {"Area of winter wheat", 5}, {"Area of grassland", 8}}},
        {"farm outputs only",
         [&](ListModel& l) { fill_data_items_list(s, l, "", 1); },
         {{"Milk produced", 2}}},
        {"categories",
         [&](ListModel& l) { fill_component_categories_list(s, l); },
         {{"Livestock", 1}, {"Crops", 2}, {"Energy", 3}}},
        {"enterprises",
         [&](ListModel& l) { fill_enterprise_types_list(s, l, 1); },
         {{"Dairy", 1}, {"Arable", 2}, {"Forestry", 3}}},
        {"enterprises after a blank",
         [&](ListModel& l) { fill_enterprise_types_list(s, l, 2); },
         {{"", 0}, {"Dairy", 1}, {"Arable", 2}, {"Forestry", 3}}},
        {"units",
         [&](ListModel& l) { fill_units_list(s, l, 1); },
         {{"Head of livestock", 1}, {"Hectares", 2}, {"Litres", 3}, {"Cubic metres", 4}}},
        {"units with short texts",
         [&](ListModel& l) { fill_units_list(s, l, 2); },
         {{"Head of livestock (head)", 1},
          {"Hectares (ha)", 2},
          {"Litres (l)", 3},
          {"Cubic metres (m3)", 4}}},
        {"crops", [&](ListModel& l) { fill_crop_list(s, l); }, {{"Wheat", 1}, {"Grass", 2}}},
        {"modifiers",
         [&](ListModel& l) { fill_modifiers_list(s, l, 0, ""); },
         {{"Feed additive", 1},
          {"Slurry cover", 2},
          {"Fertiliser rate", 3},
          {"Grazing practices", 4},
          {"Tractor power", 5},
          {"Soil type", 6}}},
        {"variable modifiers",
         [&](ListModel& l) { fill_modifiers_list(s, l, 2, ""); },
         {{"Feed additive", 1},
          {"Fertiliser rate", 3},
          {"Grazing practices", 4},
          {"Tractor power", 5}}},
        {"fixed modifiers by name",
         [&](ListModel& l) { fill_modifiers_list(s, l, 1, "s"); },
         {{"Slurry cover", 2}, {"Soil type", 6}}},
        {"case studies",
         [&](ListModel& l) { fill_case_studies_list(s, l); },
         {{"England: North Farm", 1}, {"Wales: Hill Farm", 2}}},
        {"options of a case study",
         [&](ListModel& l) { fill_case_study_options_list(s, l, 1, ""); },
         {{"Slurry cover", 1}, {"Nitrate feed", 2}}},
        {"options by description",
         [&](ListModel& l) { fill_case_study_options_list(s, l, 0, "wheat"); },
         {{"Min-till", 3}}},
        {"typology",
         [&](ListModel& l) { fill_typology_list(s, l); },
         {{"Enterprise (EID): Dairy", 1},
          {"Enterprise (EID): Arable", 2},
          {"Enterprise (EID): Forestry", 3},
          {"General Type (GT): Mixed farming", 4}}},
        {"class names",
         [&](ListModel& l) { fill_modifier_classes_list(s, l, 4, 1); },
         {{"Rotational grazing", 40}, {"Clover sward", 41}, {"Extended season", 42}}},
        {"bare class IDs",
         [&](ListModel& l) { fill_modifier_classes_list(s, l, QStringLiteral("4"), 2); },
         {{"40", 0}, {"41", 0}, {"42", 0}}},
    };
    for (const Case& c : cases) {
        list.AddItem(QStringLiteral("left from before"));
        clicks = 0;
        c.fill(list);
        EXPECT_EQ(entries(list), c.expected) << c.what;
        EXPECT_EQ(list.ListIndex(), 0) << c.what;
        EXPECT_EQ(clicks, 1) << c.what;
    }
}

TEST_F(ListFillers, NoMatchingRowLeavesTheListEmptyAndUnselected) {
    using Fill = std::function<void(ListModel&)>;
    const ProgramState& s = state;
    const std::pair<const char*, Fill> cases[] = {
        {"filter without match",
         [&](ListModel& l) { fill_components_list(s, l, 0, "orchard", 0, 0); }},
        {"outputs that are not", [&](ListModel& l) { fill_data_items_list(s, l, "cows", 1); }},
        {"modifier of the empty text",
         [&](ListModel& l) { fill_modifier_classes_list(s, l, QString(), 1); }},
        {"fixed modifiers by a variable name",
         [&](ListModel& l) { fill_modifiers_list(s, l, 1, "feed"); }},
    };
    for (const auto& [what, fill] : cases) {
        list.AddItem(QStringLiteral("left from before"));
        list.setListIndex(0);
        clicks = 0;
        fill(list);
        EXPECT_EQ(list.ListCount(), 0) << what;
        EXPECT_EQ(list.ListIndex(), -1) << what;
        EXPECT_EQ(clicks, 0) << what;
    }
    fill_components_list(s, list, 0, "orchard", 1, 0);
    EXPECT_EQ(entries(list), (Entries{{"", 0}}));
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST_F(ListFillers, SortedListKeepsEachTextWithItsId) {
    ListModel sorted(true);
    fill_crop_list(state, sorted);
    EXPECT_EQ(entries(sorted), (Entries{{"Grass", 2}, {"Wheat", 1}}));
}

TEST_F(ListFillers, NameFiltersAreLiteral) {
    const QStringList names{QStringLiteral("Farmer's field"), QStringLiteral("Farmers field"),
                            QStringLiteral("50% grazed"),     QStringLiteral("50 grazed"),
                            QStringLiteral("Field_1"),        QStringLiteral("FieldX1")};
    const QString bookmarks = db.file_path(QStringLiteral("marks.kbf"));
    create_bookmark_db(bookmarks);
    state.current_bookmark_path = bookmarks;
    for (int i = 0; i < names.size(); ++i) {
        const QVariantList id_and_name{100 + i, names[i]};
        Database core = Database::open(db.path());
        core.execute(QStringLiteral("INSERT INTO [Components] VALUES (?, ?, 1, 2, 0)"),
                     id_and_name);
        core.execute(
            QStringLiteral("INSERT INTO [Data Items] ([Data ID], [Description]) VALUES (?, ?)"),
            id_and_name);
        core.execute(QStringLiteral("INSERT INTO [Modifiers] VALUES (?, ?, 2, 2)"), id_and_name);
        core.execute(QStringLiteral("INSERT INTO [Case Studies Mitigation] ([MO ID], [CS ID], [MO "
                                    "Name], [Description]) "
                                    "VALUES (?1, 1, ?2, ?2)"),
                     id_and_name);
        Database::open(bookmarks).execute(QStringLiteral("INSERT INTO [Bookmarks] VALUES (?, ?)"),
                                          id_and_name);
    }
    using Fill = std::function<void(ListModel&, const QString&)>;
    const ProgramState& s = state;
    const std::pair<const char*, Fill> fillers[] = {
        {"components",
         [&](ListModel& l, const QString& f) { fill_components_list(s, l, 0, f, 0, 0); }},
        {"data items", [&](ListModel& l, const QString& f) { fill_data_items_list(s, l, f, 0); }},
        {"modifiers", [&](ListModel& l, const QString& f) { fill_modifiers_list(s, l, 0, f); }},
        {"case study options",
         [&](ListModel& l, const QString& f) { fill_case_study_options_list(s, l, 0, f); }},
        {"bookmarks", [&](ListModel& l, const QString& f) { fill_bookmarks_list(s, l, f); }},
    };
    const std::pair<const char*, std::vector<std::string>> filters[] = {
        {"'s", {"Farmer's field"}},
        {"%", {"50% grazed"}},
        {"_", {"Field_1"}},
        {"d_1", {"Field_1"}},
    };
    for (const auto& [what, fill] : fillers) {
        for (const auto& [filter, expected] : filters) {
            fill(list, QString::fromUtf8(filter));
            EXPECT_EQ(texts(list), expected) << what << " filtered by " << filter;
        }
    }
}

TEST_F(ListFillers, CalculationsListSelectsByTextWhileHidden) {
    db.exec(QStringLiteral(
        "INSERT INTO [Calculations] VALUES (18, 7, NULL, 1, 0, '~8~', 'Without class', 0, 4);"));
    std::vector<bool> visible_at_click;
    bool visible = true;
    list.set_click_handler([&] { visible_at_click.push_back(visible); });
    struct Case {
        const char* what;
        long long component;
        long long modifier_class;
        const char* select;
        std::vector<std::string> expected;
        int selected;
        int clicks;
    };
    const Case cases[] = {
        {"no class: only those of none", 6, 0, "Slurry methane", {"Slurry methane"}, 0, 2},
        {"empty class counts as none",
         7,
         0,
         "",
         {"Grazing nitrous oxide", "Grassland soil carbon", "Years to saturation", "Without class"},
         3,
         4},
        {"of one class",
         6,
         21,
         "Cover nitrous oxide",
         {"Cover nitrous oxide", "Cover running cost"},
         0,
         2},
        {"text matched late",
         6,
         21,
         "Cover running cost",
         {"Cover nitrous oxide", "Cover running cost"},
         1,
         3},
    };
    for (const Case& c : cases) {
        visible_at_click.clear();
        fill_calculations_list(state, list, visible, c.component, c.modifier_class,
                               QString::fromUtf8(c.select));
        EXPECT_EQ(texts(list), c.expected) << c.what;
        EXPECT_EQ(list.ListIndex(), c.selected) << c.what;
        EXPECT_EQ(visible_at_click, std::vector<bool>(static_cast<std::size_t>(c.clicks), false))
            << c.what;
        EXPECT_TRUE(visible) << c.what;
    }
    fill_calculations_list(state, list, visible, 3, 0, QString());
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_FALSE(visible);
}

TEST_F(ListFillers, ReferencesGrid) {
    Grid grid(5, 6);
    grid.setTextMatrix(4, 5, QStringLiteral("old"));
    fill_references_grid(state, grid);
    ASSERT_EQ(grid.Rows(), 4);
    ASSERT_EQ(grid.Cols(), 4);
    const std::vector<std::vector<QString>> expected{
        {"ID", "Short ref", "Long ref", "URL"},
        {"1", "Smith 2010", "Smith, J. (2010) Methane from dairy cows.",
         "http://example.org/smith2010"},
        {"2", "Jones 2012", "Jones, A. (2012) Soil carbon under arable crops.", ""},
        {"4", "Brown 2015", "Brown, K. (2015) Slurry covers.", "http://example.org/brown2015"},
    };
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(grid.TextMatrix(row, col),
                      expected[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]);

    const TempCoreDatabase empty(QString{});
    fill_references_grid(test::state_on(empty), grid);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.Cols(), 4);
    EXPECT_EQ(grid.TextMatrix(0, 3), "URL");
}

TEST_F(ListFillers, CountComponentData) {
    db.exec(
        QStringLiteral("INSERT INTO [Energy] VALUES (4, 3, '-52-', 1, 3, NULL, NULL, '?', NULL);"));
    struct Case {
        const char* what;
        int table;
        long long component;
        const char* field;
        int expected;
    };
    const Case cases[] = {
        {"rows, All", 1, 8, "All", 1},
        {"rows, no field", 1, 8, "", 1},
        {"no rows, All", 1, 3, "All", 0},
        {"every row filled", 1, 8, "CO2", 1},
        {"one empty value", 1, 7, "CO2", 0},
        {"an empty quality", 1, 7, "Quality", 0},
        {"sequestration", 2, 7, "Potential Max", 1},
        {"economic", 3, 6, "Amount", 1},
        {"other impacts, one empty quality", 4, 8, "Quality", 0},
        {"a question mark", 5, 4, "Quality", 0},
        {"filled texts", 5, 6, "Quality", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(count_component_data(state, c.table, c.component, QString::fromUtf8(c.field)),
                  c.expected)
            << c.what;
    EXPECT_THROW(count_component_data(state, 6, 8, QStringLiteral("All")), std::out_of_range);
}

}  // namespace
}  // namespace kestran
