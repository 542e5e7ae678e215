#include "predicates.h"

#include <gtest/gtest.h>

#include "core_test_db.h"
#include "list_model.h"
#include "tree_model.h"

namespace kestran {
namespace {

using test::TempCoreDatabase;

// A List5 entry for a modifier, selected (may vary) or not (held fixed).
void offer(ListModel& list5, long modifier_id, bool selected) {
    list5.AddItem(QStringLiteral("Modifier %1").arg(modifier_id));
    list5.setItemData(list5.NewIndex(), modifier_id);
    list5.setSelected(list5.NewIndex(), selected);
}

// A ListView1 item whose "Comp ID" column (sub-item 5) holds `component_id`.
void list_component(ListViewModel& list_view, const QString& component_id, bool checked) {
    list_view.Add(QStringLiteral("Component"),
                  {QStringLiteral("10"), QStringLiteral("8"), QStringLiteral("2"),
                   QStringLiteral("5"), component_id},
                  checked);
}

TEST(IsListedIdPair, OnlyTheThreePercentagePairsInTheirOrder) {
    EXPECT_EQ(is_listed_id_pair(7, 45), 1);
    EXPECT_EQ(is_listed_id_pair(27, 15), 1);
    EXPECT_EQ(is_listed_id_pair(60, 52), 1);
    for (const auto& [component, data] : {std::pair{45, 7}, {7, 15}, {8, 45}, {0, 0}})
        EXPECT_EQ(is_listed_id_pair(component, data), std::nullopt) << component << ", " << data;
}

TEST(IsOptionUnchecked, FirstItemOfTheComponentDecides) {
    ListViewModel list_view;
    list_component(list_view, QStringLiteral("5"), true);
    list_component(list_view, QStringLiteral("8"), false);
    list_component(list_view, QStringLiteral("8"), true);
    list_component(list_view, QStringLiteral("7.0"), false);
    EXPECT_EQ(is_option_unchecked(&list_view, 5), 0);
    EXPECT_EQ(is_option_unchecked(&list_view, 8), 1);
    EXPECT_EQ(is_option_unchecked(&list_view, 7), 1);
    EXPECT_EQ(is_option_unchecked(&list_view, 4), std::nullopt);
    const ListViewModel empty;
    EXPECT_EQ(is_option_unchecked(&empty, 5), std::nullopt);
    EXPECT_EQ(is_option_unchecked(nullptr, 5), std::nullopt);
}

class Predicates : public testing::Test {
  protected:
    TempCoreDatabase db;
    ProgramState state = test::state_on(db);
    const std::shared_ptr<const CoreLookupTables> tables_held = state.core_lookup_tables();
    const CoreLookupTables& tables = *tables_held;
};

TEST_F(Predicates, DatabaseQuestions) {
    struct Case {
        const char* what;
        int answer;
        int expected;
    };
    const Case cases[] = {
        {"linked as ID1", comp_link_icon(state, 8), 3},
        {"linked as ID2 only", comp_link_icon(state, 9), 3},
        {"not linked", comp_link_icon(state, 5), 2},
        {"enterprise with components", ent_has_children(state, 1), 1},
        {"enterprise without components", ent_has_children(state, 3), 0},
        {"item of the enterprise", ent_has_data_item(state, 1, 1), 1},
        {"item of another enterprise", ent_has_data_item(state, 2, 1), 0},
        {"arable item", ent_has_data_item(state, 2, 5), 1},
        {"classes type of the empty text", get_mod_classes_type(state, QString()), 0},
        {"classes type of 0", get_mod_classes_type(state, 0), 0},
        {"several classes", get_mod_classes_type(state, 4), 1},
        {"one class, as text", get_mod_classes_type(state, QStringLiteral("1")), 2},
        {"classes type without row", get_mod_classes_type(state, 99), 1},
        {"class in Emissions", class_has_impact_rows(state, 10), 1},
        {"class only in Energy", class_has_impact_rows(state, 50), 1},
        {"class in no factor row", class_has_impact_rows(state, 12), 0},
        {"1 is not in -10- or -11-", class_has_impact_rows(state, 1), 0},
        {"class in table", class_comp_tab_exists(state, 8, 30, QStringLiteral("Other impacts")), 1},
        {"component and class swapped",
         class_comp_tab_exists(state, 30, 8, QStringLiteral("Other impacts")), 0},
        {"Energy row", class_comp_tab_exists(state, 6, 21, QStringLiteral("Energy")), 1},
        {"not in that table", class_comp_tab_exists(state, 5, 10, QStringLiteral("Sequestration")),
         0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.answer, c.expected) << c.what;
}

TEST_F(Predicates, ModTypeInWizard) {
    ListModel none;
    ListModel grazing_held;  // modifier 4 listed, not selected
    offer(grazing_held, 1, true);
    offer(grazing_held, 4, false);
    ListModel grazing_varies;
    offer(grazing_varies, 4, true);
    ListModel grazing_twice;  // a selected entry does not end the search
    offer(grazing_twice, 4, true);
    offer(grazing_twice, 4, false);
    ListModel modifier_0_held;
    offer(modifier_0_held, 0, false);

    struct Case {
        const char* what;
        int answer;
        int expected;
    };
    const Case cases[] = {
        {"class 0", get_class_mod_type_in_wizard(tables, &modifier_0_held, 0, 0), 0},
        {"variable class, no wizard", get_class_mod_type_in_wizard(tables, nullptr, 40, 0), 2},
        {"variable class, empty List5", get_class_mod_type_in_wizard(tables, &none, 40, 0), 2},
        {"held fixed", get_class_mod_type_in_wizard(tables, &grazing_held, 40, 0), 1},
        {"held fixed, flag 1", get_class_mod_type_in_wizard(tables, &grazing_held, 40, 1), 2},
        {"may vary", get_class_mod_type_in_wizard(tables, &grazing_varies, 41, 0), 2},
        {"listed twice", get_class_mod_type_in_wizard(tables, &grazing_twice, 42, 0), 1},
        {"not listed", get_class_mod_type_in_wizard(tables, &grazing_held, 30, 0), 2},
        {"fixed class", get_class_mod_type_in_wizard(tables, &grazing_varies, 21, 0), 1},
        {"class without row", get_class_mod_type_in_wizard(tables, nullptr, 13, 0), 0},
        {"class beyond the table", get_class_mod_type_in_wizard(tables, nullptr, 5000, 0), 0},
        {"modifier of the empty text",
         get_modifier_mod_type_in_wizard(tables, &modifier_0_held, QString(), 0), 0},
        {"modifier 0", get_modifier_mod_type_in_wizard(tables, &modifier_0_held, 0, 0), 0},
        {"modifier held fixed", get_modifier_mod_type_in_wizard(tables, &grazing_held, 4, 0), 1},
        {"modifier as text",
         get_modifier_mod_type_in_wizard(tables, &grazing_held, QStringLiteral("4"), 0), 1},
        {"modifier held, flag 1", get_modifier_mod_type_in_wizard(tables, &grazing_held, 4, 1), 2},
        {"modifier may vary", get_modifier_mod_type_in_wizard(tables, &grazing_varies, 4, 0), 2},
        {"modifier listed twice", get_modifier_mod_type_in_wizard(tables, &grazing_twice, 4, 0), 1},
        {"modifier not listed", get_modifier_mod_type_in_wizard(tables, &grazing_held, 3, 0), 2},
        {"fixed modifier", get_modifier_mod_type_in_wizard(tables, nullptr, 6, 0), 1},
        {"modifier beyond the table", get_modifier_mod_type_in_wizard(tables, nullptr, 201, 0), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.answer, c.expected) << c.what;
}

}  // namespace
}  // namespace kestran
