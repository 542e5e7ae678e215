#include "assessment_summary.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>

#include "alphabetical_names.h"
#include "database.h"
#include "grid_cells.h"
#include "list_entries.h"
#include "lookup_tables.h"
#include "odd_item_codes.h"
#include "qt_print.h"
#include "shipped_core_db.h"
#include "user_database_files.h"

namespace kestran {
namespace {

using test::entries;
using test::Entries;
using test::row_cells;

// A farm saved against the core database the program ships.
class AssessmentSummary : public testing::Test {
  protected:
    AssessmentSummary() {
        state.core_db_path = test::copy_of_shipped_core_db(dir).path();
        state.decimal_separator = ".";
        state.current_assessment_path = dir.filePath("farm.kmd");
        create_farm_save_db(state.current_assessment_path);
    }
    void save(const QString& sql) {
        Database::open(state.current_assessment_path).exec_script(sql);
    }

    QTemporaryDir dir;
    ProgramState state;
};

// The main window's summary of a farm whose enterprises carry names with accents and strokes
// (the enterprises 1..5 renamed in the core database): listed in the one alphabetical order,
// under every locale.
TEST_F(AssessmentSummary, ListsTheEnterprisesAlphabetically) {
    save("INSERT INTO [XSave Items] VALUES ('E1'), ('E2'), ('E3'), ('E4'), ('E5');");
    Database core = Database::open(state.core_db_path);
    for (int i = 0; i < test::alphabetical_names_as_stored().size(); ++i)
        core.execute(QStringLiteral("UPDATE [Typology] SET [Description] = ? WHERE [Level ID] = ? "
                                    "AND [Level] = 'Enterprise (EID)'"),
                     {test::alphabetical_names_as_stored()[i], i + 1});
    test::expect_alphabetical_lists([&] {
        const AssessmentItems items = load_assessment_items(state);
        QStringList enterprises;
        for (int i = 0; i < items.List1.ListCount(); ++i) enterprises << items.List1.List(i);
        return test::ShownLists{{"enterprises", enterprises}};
    });
}

TEST_F(AssessmentSummary, ListsTheSavedFarm) {
    save(
        "INSERT INTO [XSave Items] VALUES ('E6'), ('E1'), ('E999'), ('C1'), ('S14'), ('S12'), "
        "('N2'), ('M1'), ('N12'), ('N11'), ('n7'), ('N8'), ('Sx'), ('s13');"
        "INSERT INTO [XSave Data] VALUES (7, 35.5), (1, 120), (9999, 3), (8, 0);");
    const AssessmentItems items = load_assessment_items(state);
    // An enterprise the core database no longer has is not listed, and the rest goes on.
    EXPECT_EQ(test::texts(items.List1), (std::vector<std::string>{"Arable", "Dairy"}));
    // The beef cattle's enteric methane lies under no component of the ticked enterprises.
    EXPECT_EQ(test::texts(items.List2),
              (std::vector<std::string>{"Dairy cows: enteric fermentation"}));
    EXPECT_EQ(entries(items.List3),
              (Entries{{"Methane-inhibiting feed additive: 3-NOP (3-nitrooxypropanol)", 2},
                       {"Slurry store cover: Natural crust on the slurry", 8},
                       {"Tillage: Reduced tillage, Full (plough) tillage", 11}}));
    const Grid& grid = items.MSFlexGrid1;
    ASSERT_EQ(grid.Rows(), 5);
    EXPECT_EQ(row_cells(grid, 0), (QStringList{"Item", "Value", ""}));
    // No description reads as a number, so all tie: text order, letter case aside; the ID the
    // core database lacks gives empty texts.
    EXPECT_EQ(row_cells(grid, 1), (QStringList{"", "3", ""}));
    EXPECT_EQ(row_cells(grid, 2).first(2), (QStringList{"Arable land (hectares)", "35.5"}));
    EXPECT_EQ(row_cells(grid, 3).first(2),
              (QStringList{"Dairy cows (average number on the farm over the year)", "120"}));
    EXPECT_EQ(row_cells(grid, 4).first(2), (QStringList{"Grassland (hectares)", "0"}));
    EXPECT_EQ(grid.TextMatrix(3, 2), "head");
    // The enterprise and the data item the core database lacks are named, and so are the codes
    // no run uses, in stored order: a lower-case letter is not the program's.
    EXPECT_EQ(items.not_in_core,
              (QStringList{"the ticked enterprise code \"E999\" names no enterprise of the core "
                           "database; it is not used",
                           test::not_written("n7"), test::not_written("Sx"),
                           test::not_written("s13"), test::off_the_trees({"S14"}),
                           "data item 9999 is not in the core database; its quantity (3) is not "
                           "used"}));
}

// Quantities a run refuses are marked, never shown as figures: text showed as "0 head" and an
// infinity as "-Infinity" before.
TEST_F(AssessmentSummary, QuantitiesARunRefusesAreMarked) {
    save("INSERT INTO [XSave Data] VALUES (1, 'many'), (7, -1e999), (8, 12.5), (8, 3);");
    const Grid& grid = load_assessment_items(state).MSFlexGrid1;
    ASSERT_EQ(grid.Rows(), 5);
    EXPECT_EQ(row_cells(grid, 1),
              (QStringList{"Arable land (hectares)", "Cannot be used: too large", ""}));
    EXPECT_EQ(row_cells(grid, 2),
              (QStringList{"Dairy cows (average number on the farm over the year)",
                           "Cannot be used: no number", ""}));
    // The first quantity of an item is taken, a second one marked as the run refuses it.
    EXPECT_EQ(row_cells(grid, 3).first(2), (QStringList{"Grassland (hectares)", "12.5"}));
    EXPECT_EQ(row_cells(grid, 4),
              (QStringList{"Grassland (hectares)", "Cannot be used: given twice", ""}));
}

// A data table the run cannot read (here a view that would run without end) is marked whole
// rather than shown as an empty table.
TEST_F(AssessmentSummary, AQuantityTableARunRefusesIsMarkedWhole) {
    save(
        "DROP TABLE [XSave Data];"
        "CREATE VIEW [XSave Data] AS WITH RECURSIVE n(x) AS (SELECT 1 UNION SELECT x + 1 FROM n) "
        "SELECT x AS [Data Item ID], x AS [User Data] FROM n;");
    const Grid& grid = load_assessment_items(state).MSFlexGrid1;
    ASSERT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 0), "Quantities");
    EXPECT_EQ(grid.TextMatrix(1, 1),
              QStringLiteral("Cannot be used: The file \"%1\" cannot be used: \"XSave Data\" is "
                             "a view, not a table")
                  .arg(state.current_assessment_path));
}

// A component or class the core database lacks is no entry under its heading, where it showed
// as an empty one: the lines above the table name it by its code as not used, and the headings
// list what the run uses.
TEST_F(AssessmentSummary, ItemsTheCoreLacksAreNamedByTheirCodeAndNotListed) {
    save("INSERT INTO [XSave Items] VALUES ('E1'), ('S12'), ('S99'), ('N2'), ('N999');");
    const AssessmentItems items = load_assessment_items(state);
    EXPECT_EQ(test::texts(items.List2),
              (std::vector<std::string>{"Dairy cows: enteric fermentation"}));
    EXPECT_EQ(
        test::texts(items.List3),
        (std::vector<std::string>{"Methane-inhibiting feed additive: 3-NOP (3-nitrooxypropanol)"}));
    ASSERT_EQ(items.not_in_core.size(), 2);
    EXPECT_TRUE(items.not_in_core[0].contains("\"S99\"")) << items.not_in_core[0].toStdString();
    EXPECT_TRUE(items.not_in_core[1].contains("\"N999\"")) << items.not_in_core[1].toStdString();
}

TEST_F(AssessmentSummary, AnEmptyFileListsNothing) {
    const AssessmentItems items = load_assessment_items(state);
    EXPECT_EQ(items.List1.ListCount() + items.List2.ListCount() + items.List3.ListCount(), 0);
    EXPECT_EQ(items.MSFlexGrid1.Rows(), 1);
    EXPECT_EQ(row_cells(items.MSFlexGrid1, 0), (QStringList{"", "", ""}));
}

}  // namespace
}  // namespace kestran

namespace kestran {
namespace {

// The main window's summary shows a farm of the earlier treated-urea form as the wizard and a run
// take it: its 10000 kg N as urea fertiliser N (mineral N 0) with the urea N components ticked,
// and says what was moved. A farm of today's form, with a row for urea N, is listed as it stands.
TEST_F(AssessmentSummary, AFarmOfTheEarlierTreatedUreaFormIsListedInTodaysForm) {
    save(
        "INSERT INTO [XSave Items] VALUES ('E6'), ('C9'), ('S24'), ('S25'), ('M5'), ('N9'), "
        "('M13'), ('N33'), ('M15'), ('N38');"
        "INSERT INTO [XSave Data] VALUES (9, 10000);");
    const AssessmentItems earlier = load_assessment_items(state);
    ASSERT_EQ(earlier.urea_moved, 10000.0);
    EXPECT_EQ(earlier.List2.ListCount(), 4);
    std::map<QString, QString> values;
    for (int r = 1; r < earlier.MSFlexGrid1.Rows(); ++r)
        values[earlier.MSFlexGrid1.TextMatrix(r, 0)] = earlier.MSFlexGrid1.TextMatrix(r, 1);
    ASSERT_EQ(values.size(), 2u);
    for (const auto& [item, value] : values)
        EXPECT_EQ(value, item.startsWith("Urea") ? "10000" : "0")
            << item.toStdString();

    save("INSERT INTO [XSave Data] VALUES (36, 5000);");
    const AssessmentItems todays = load_assessment_items(state);
    EXPECT_FALSE(todays.urea_moved);
    EXPECT_EQ(todays.List2.ListCount(), 2);
    values.clear();
    for (int r = 1; r < todays.MSFlexGrid1.Rows(); ++r)
        values[todays.MSFlexGrid1.TextMatrix(r, 0)] = todays.MSFlexGrid1.TextMatrix(r, 1);
    for (const auto& [item, value] : values)
        EXPECT_EQ(value, item.startsWith("Urea") ? "5000" : "10000")
            << item.toStdString();
}

}  // namespace
}  // namespace kestran
