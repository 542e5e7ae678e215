#include "one_field_lookups.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "core_test_db.h"
#include "database.h"
#include "user_database_files.h"

namespace kestran {
namespace {

using test::TempCoreDatabase;

class OneFieldLookups : public testing::Test {
  protected:
    TempCoreDatabase db;
    ProgramState state = test::state_on(db);
};

TEST_F(OneFieldLookups, TextLookups) {
    struct Case {
        const char* what;
        std::function<QString()> call;
        QString expected;
    };
    const ProgramState& s = state;
    const Case cases[] = {
        {"capital costs", [&] { return get_class_costs(s, 11, 1); }, "1"},
        {"both costs", [&] { return get_class_costs(s, 11, 2); }, "1#3"},
        {"empty capital costs", [&] { return get_class_costs(s, 12, 1); }, "0"},
        {"empty costs", [&] { return get_class_costs(s, 12, 2); }, "0#0"},
        {"two phrases", [&] { return get_class_economics(s, 11); },
         "Daily dosing in the ration^Licensed product"},
        {"empty first phrase", [&] { return get_class_economics(s, 21); }, "Grant may apply"},
        {"empty middle phrase", [&] { return get_class_economics(s, 31); },
         "Lower fertiliser bill^^Possible yield loss"},
        {"no phrases", [&] { return get_class_economics(s, 10); }, ""},
        {"version", [&] { return get_core_db_version(s); }, "01/06/2024"},
        {"unit text", [&] { return get_unit_text(s, 2, 1); }, "Hectares"},
        {"unit short", [&] { return get_unit_text(s, 2, 2); }, "ha"},
        {"unit both", [&] { return get_unit_text(s, 2, 3); }, "Hectares (ha)"},
        {"unit mode 4", [&] { return get_unit_text(s, 2, 4); }, ""},
        {"unit without row", [&] { return get_unit_text(s, 9, 3); }, ""},
        {"category name", [&] { return get_category_name(s, 3); }, "Energy"},
        {"description", [&] { return get_data_item_text(s, 1, 1); }, "Number of dairy cows"},
        {"short", [&] { return get_data_item_text(s, 1, 2); }, "Cows"},
        {"empty short", [&] { return get_data_item_text(s, 4, 2); }, ""},
        {"data text mode 3", [&] { return get_data_item_text(s, 1, 3); }, ""},
        {"data text without row", [&] { return get_data_item_text(s, 6, 1); }, ""},
        {"economic impact", [&] { return get_data_item_economics(s, 1, 1); }, "Direct"},
        {"economic text", [&] { return get_data_item_economics(s, 1, 2); },
         "Fewer cows earn less milk income"},
        {"empty economic impact", [&] { return get_data_item_economics(s, 2, 1); }, "None"},
        {"empty economic text", [&] { return get_data_item_economics(s, 2, 3); }, "Unknown"},
        {"economics without row", [&] { return get_data_item_economics(s, 6, 1); }, "0"},
        {"units", [&] { return get_data_item_units(s, 3, 1); }, "cubic metres"},
        {"empty singular units", [&] { return get_data_item_units(s, 3, 2); }, ""},
        {"singular units", [&] { return get_data_item_units(s, 1, 2); }, "head"},
        {"impact category name", [&] { return get_impact_category_text(s, 1, 1, -5); },
         "Water quality"},
        {"impact of 0", [&] { return get_impact_category_text(s, 2, 1, 0); },
         "Water quality is protected."},
        {"impact of -0.5", [&] { return get_impact_category_text(s, 2, 1, -0.5); },
         "Water quality is harmed."},
        {"change of 1", [&] { return get_impact_category_text(s, 3, 2, 1); }, "Wildlife gains."},
        {"change of -1", [&] { return get_impact_category_text(s, 3, 2, -1); },
         "Wildlife declines."},
        {"impact mode 4", [&] { return get_impact_category_text(s, 4, 1, 0); }, ""},
        {"impact without row", [&] { return get_impact_category_text(s, 1, 9, 0); }, ""},
        {"short reference", [&] { return get_reference_text(s, 1, 1); }, "Smith 2010"},
        {"long reference", [&] { return get_reference_text(s, 4, 2); },
         "Brown, K. (2015) Slurry covers."},
        {"empty URL", [&] { return get_reference_text(s, 2, 3); }, ""},
        {"reference mode 4", [&] { return get_reference_text(s, 1, 4); }, ""},
        {"option name", [&] { return get_case_study_mitigation_name(s, 2, 1); }, "Nitrate feed"},
        {"option mode 2", [&] { return get_case_study_mitigation_name(s, 2, 2); }, ""},
        {"typology", [&] { return get_typology_description(s, 10); }, "Mixed farming"},
        {"class name", [&] { return get_class_name(*s.core_lookup_tables(), 42); },
         "Extended season"},
        {"class beyond names", [&] { return get_class_name(*s.core_lookup_tables(), 700); }, ""},
        {"modifier name", [&] { return get_modifier_name(*s.core_lookup_tables(), 6); },
         "Soil type"},
        {"component name", [&] { return get_component_name(*s.core_lookup_tables(), 9); },
         "Hedgerows"},
        {"component beyond", [&] { return get_component_name(*s.core_lookup_tables(), 1001); }, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.call(), c.expected) << c.what;
}

TEST_F(OneFieldLookups, NumberLookups) {
    struct Case {
        const char* what;
        std::function<double()> call;
        double expected;
    };
    const ProgramState& s = state;
    const auto t_held = state.core_lookup_tables();
    const CoreLookupTables& t = *t_held;
    const Case cases[] = {
        {"mod type", [&] { return get_modifier_mod_type(s, 2); }, 1},
        {"mod type variable", [&] { return get_modifier_mod_type(s, 1); }, 2},
        {"mod type without row", [&] { return get_modifier_mod_type(s, 99); }, 1},
        {"classes type", [&] { return get_modifier_classes_type(s, 4); }, 1},
        {"classes type single", [&] { return get_modifier_classes_type(s, 1); }, 2},
        {"classes type without row", [&] { return get_modifier_classes_type(s, 99); }, 1},
        {"source value", [&] { return get_component_source_value(s, "Emissions", 8, "CO2"); },
         0.25},
        {"source value sequestration",
         [&] { return get_component_source_value(s, "Sequestration", 7, "Potential Max"); }, 15},
        {"empty source value",
         [&] { return get_component_source_value(s, "Emissions", 5, "CO2e"); }, 0},
        {"category", [&] { return get_component_category_id(s, 8); }, 2},
        {"component crop", [&] { return get_component_crop_id(s, 8); }, 1},
        {"empty component crop", [&] { return get_component_crop_id(s, 3); }, 0},
        {"component type", [&] { return get_component_type(s, 1); }, 1},
        {"component type 2", [&] { return get_component_type(s, 5); }, 2},
        {"output", [&] { return get_data_item_output(s, 2); }, 1},
        {"empty output", [&] { return get_data_item_output(s, 3); }, 0},
        {"output without row", [&] { return get_data_item_output(s, 6); }, 0},
        {"enterprise", [&] { return get_data_item_enterprise(s, 5); }, 2},
        {"enterprise without row", [&] { return get_data_item_enterprise(s, 6); }, 0},
        {"mod class", [&] { return get_data_item_mod_class(s, 4); }, 21},
        {"empty mod class", [&] { return get_data_item_mod_class(s, 8); }, 0},
        {"mod class without row", [&] { return get_data_item_mod_class(s, 6); }, 0},
        {"crop", [&] { return get_data_item_crop_id(s, 5); }, 1},
        {"stored crop 0", [&] { return get_data_item_crop_id(s, 1); }, 0},
        {"empty crop", [&] { return get_data_item_crop_id(s, 2); }, 0},
        {"class modifier", [&] { return get_class_modifier_id(t, 40); }, 4},
        {"class modifier from text", [&] { return get_class_modifier_id(t, QStringLiteral("40")); },
         4},
        {"class modifier of the empty text", [&] { return get_class_modifier_id(t, QString()); },
         0},
        {"class without row", [&] { return get_class_modifier_id(t, 13); }, 0},
        {"class beyond", [&] { return get_class_modifier_id(t, 5000); }, 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.call(), c.expected) << c.what;
    EXPECT_THROW(get_component_source_value(s, "Components", 8, "Type"), std::invalid_argument);
}

TEST_F(OneFieldLookups, EmptyVersionTableGivesTheEmptyText) {
    db.exec(QStringLiteral("DELETE FROM [Version];"));
    EXPECT_EQ(get_core_db_version(state), "");
}

TEST_F(OneFieldLookups, SavedFarmFieldReadsTheTableOfTheScenario) {
    const QString farm = db.file_path(QStringLiteral("farm.kmd"));
    const QString project = db.file_path(QStringLiteral("project.kpp"));
    create_farm_save_db(farm);
    create_policy_project_db(project);
    Database::open(farm).exec_script(
        QStringLiteral("INSERT INTO [XSave Farm] VALUES ('Hill Top');"));
    Database::open(project).exec_script(
        QStringLiteral("INSERT INTO [XSave Farm Baseline] VALUES ('Base farm'); INSERT INTO [XSave "
                       "Farm Future] VALUES ('Future farm');"));

    EXPECT_EQ(get_saved_farm_field(state, farm, QStringLiteral("Farm")), "Hill Top");
    state.xsave_scenario = 1;
    EXPECT_EQ(get_saved_farm_field(state, project, QStringLiteral("Farm")), "Base farm");
    state.xsave_scenario = 2;
    EXPECT_EQ(get_saved_farm_field(state, project, QStringLiteral("Farm")), "Future farm");
    state.xsave_scenario = 0;
    EXPECT_THROW(get_saved_farm_field(state, project, QStringLiteral("Farm")), DatabaseError);
    EXPECT_THROW(get_saved_farm_field(state, db.file_path(QStringLiteral("missing.kmd")),
                                      QStringLiteral("Farm")),
                 DatabaseError);
}

TEST_F(OneFieldLookups, SavedFarmFieldOfAnEmptyTableIsEmpty) {
    const QString farm = db.file_path(QStringLiteral("farm.kmd"));
    create_farm_save_db(farm);
    EXPECT_EQ(get_saved_farm_field(state, farm, QStringLiteral("Farm")), "");
}

TEST_F(OneFieldLookups, SavedResultsTotalGivesMinus99WhenAnythingIsMissingOrNoNumber) {
    const QString farm = db.file_path(QStringLiteral("farm.kmd"));
    const QString empty_farm = db.file_path(QStringLiteral("empty.kmd"));
    const QString no_emissions = db.file_path(QStringLiteral("no_emissions.kmd"));
    const QString no_number = db.file_path(QStringLiteral("no_number.kmd"));
    const QString project = db.file_path(QStringLiteral("project.kpp"));
    const QString bookmarks = db.file_path(QStringLiteral("marks.kbf"));
    for (const QString& path : {farm, empty_farm, no_emissions, no_number})
        create_farm_save_db(path);
    Database::open(no_number).exec_script(
        QStringLiteral("INSERT INTO [XSave Results] VALUES ('many', '1,000');"));
    create_policy_project_db(project);
    create_bookmark_db(bookmarks);
    Database::open(farm).exec_script(
        QStringLiteral("INSERT INTO [XSave Results] VALUES (12.5, 3.25);"));
    Database::open(no_emissions)
        .exec_script(QStringLiteral("INSERT INTO [XSave Results] VALUES (NULL, 1);"));
    Database::open(project).exec_script(
        QStringLiteral("INSERT INTO [XSave Results Future] VALUES (7, 2);"));

    struct Case {
        const char* what;
        QString path;
        int scenario;
        int which;
        double expected;
    };
    const Case cases[] = {
        {"emissions", farm, 0, 1, 12.5},
        {"sequestration", farm, 0, 2, 3.25},
        {"other which", farm, 0, 3, 0},
        {"no row", empty_farm, 0, 1, -99},
        {"empty field", no_emissions, 0, 1, -99},
        {"no number", no_number, 0, 1, -99},
        {"two readings", no_number, 0, 2, -99},
        {"future scenario", project, 2, 1, 7},
        {"empty baseline", project, 1, 2, -99},
        {"no such table", bookmarks, 0, 1, -99},
        {"no such file", db.file_path(QStringLiteral("missing.kmd")), 0, 1, -99},
    };
    for (const Case& c : cases) {
        state.xsave_scenario = c.scenario;
        EXPECT_DOUBLE_EQ(get_saved_results_total(state, c.path, c.which), c.expected) << c.what;
    }
}

TEST_F(OneFieldLookups, DatabaseFailuresReachTheCaller) {
    state.core_db_path = db.file_path(QStringLiteral("missing.mdb"));
    EXPECT_THROW(get_modifier_mod_type(state, 1), DatabaseError);
}

}  // namespace
}  // namespace kestran
