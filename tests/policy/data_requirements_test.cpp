#include "data_requirements.h"

#include <array>

#include "grid_cells.h"
#include "policy_scenario_fixture.h"
#include "scenario_comparison.h"
#include "scenario_reading.h"

namespace kestran {
namespace {

using test::row_cells;

class DataRequirementsTest : public test::PolicyScenarioTest {
  protected:
    void SetUp() override { ASSERT_TRUE(get_baseline_data(project, state, dialogs, 1)); }
    QStringList column4() const {
        QStringList texts;
        for (int r = 1; r < project.CompGridID.Rows(); ++r)
            texts << project.CompGridID.TextMatrix(r, 4);
        return texts;
    }
    // The state `generate_fixed_mod_variations` leaves when no modifier varies.
    void no_variations() {
        project.FixedModsData = Grid(1, 2);
        project.FixedModsDataID = Grid(1, 2);
    }
};

TEST_F(DataRequirementsTest, ItemsOfTheBaselineComponentsOnceEach) {
    project.project_type = QStringLiteral("2");
    ASSERT_TRUE(number_project_get_dataitems(project, state, dialogs));
    const Grid& select = project.DataSelectGrid;
    ASSERT_EQ(select.Rows(), 3);
    EXPECT_EQ(row_cells(select, 0), (QStringList{"Data item", "Select", "", "Economic info"}));
    EXPECT_EQ(row_cells(select, 1), (QStringList{"Milk yield", "", "3", "Milk price"}));
    EXPECT_EQ(row_cells(select, 2), (QStringList{"Grazing days", "", "6", "Unknown"}));
    // Item 4 belongs to class 11, which the baseline did not choose.
    EXPECT_EQ(column4(), (QStringList{"Milk yield", "Milk yield; Grazing days", ""}));

    exec(QStringLiteral("INSERT INTO [XSave Items Baseline] VALUES ('N11');"));
    ASSERT_TRUE(number_project_get_dataitems(project, state, dialogs));
    EXPECT_EQ(project.DataSelectGrid.TextMatrix(2, 0), QStringLiteral("Additive dose"));
    EXPECT_EQ(column4().first(), QStringLiteral("Milk yield; Additive dose"));
}

TEST_F(DataRequirementsTest, DataColumnsByProjectType) {
    project.project_type = QStringLiteral("2");
    ASSERT_TRUE(number_project_get_dataitems(project, state, dialogs));
    set_tick(project.DataSelectGrid, 2, 1);  // Grazing days: only Grassland takes part
    project.DataSelectGrid_Copy = project.DataSelectGrid;

    struct Case {
        QString type;
        QStringList headers;
        QStringList ids;
    };
    const Case cases[] = {
        {"2",
         {"Milk yield (Baseline)", "Milk yield (Future)", "Grazing days (Baseline)",
          "Grazing days (Future)"},
         {"B3", "F3", "B6", "F6"}},
        {"1", {"Milk yield (litre)", "Grazing days ()"}, {"3", "6"}},
        {"", {"", ""}, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        project.project_type = c.type;
        if (c.type == u"1") {  // a practice project takes the components whose totals differ
            project.CompGridID.setTextMatrix(2, 2, QStringLiteral("5"));
            project.CompGridID.setTextMatrix(2, 3, QStringLiteral("4"));
        }
        no_variations();
        project.FixedModsData.setTextMatrix(0, 1, QStringLiteral("dropped"));
        ASSERT_TRUE(generate_data_required_grid(project, state, dialogs));
        EXPECT_EQ(project.single_data_row, 1);
        EXPECT_EQ(project.FixedModsData.Rows(), 2);
        const QStringList headers = c.type.isEmpty() ? QStringList{"", "dropped"} : c.headers;
        EXPECT_EQ(row_cells(project.FixedModsData, 0), headers);
        EXPECT_EQ(row_cells(project.FixedModsDataID, 0), c.ids);
        EXPECT_EQ(column4(), (QStringList{"", "Milk yield; Grazing days", ""}));
    }
}

TEST_F(DataRequirementsTest, ColumnsFollowTheModifierColumns) {
    project.project_type = QStringLiteral("3");
    ASSERT_TRUE(get_future_data(project, state, dialogs, 1));
    ASSERT_TRUE(compare_baseline_future(project, state, dialogs, annual_cost));
    project.FixedModsData = Grid(3, 1);
    project.FixedModsDataID = Grid(3, 1);
    project.FixedModsData.setTextMatrix(0, 0, QStringLiteral("Feed additive"));
    project.FixedModsDataID.setTextMatrix(1, 0, QStringLiteral("-10-"));
    project.FixedModsDataID.setTextMatrix(2, 0, QStringLiteral("-11-"));
    ASSERT_TRUE(generate_data_required_grid(project, state, dialogs));
    EXPECT_EQ(project.single_data_row, 0);
    EXPECT_EQ(row_cells(project.FixedModsDataID, 0), (QStringList{"", "B3", "F3"}));
    EXPECT_EQ(project.FixedModsData.Rows(), 3);
}

// Dairy cows take part and, with the fertiliser N item of their own, need it too. When both
// scenarios were read in today's form from files of the earlier treated-urea form, the
// calculation takes their mineral N as urea N: the data columns ask for urea N, under its own
// name and id. A grid laid out as the files named the item gets urea N's id for its mineral N
// columns, so the values typed there carry over. Scenarios of two forms keep the file's item.
TEST_F(DataRequirementsTest, ScenariosOfTheEarlierTreatedUreaFormAskForUreaN) {
    core.exec(QStringLiteral(
        "INSERT INTO [Data Items] VALUES"
        " (9, 'Mineral fertiliser N', 'N', 'kg N', 'kg N', 0, 1, 0, NULL, NULL, NULL),"
        " (36, 'Urea fertiliser N', 'Urea N', 'kg N', 'kg N', 0, 1, 0, NULL, NULL, NULL);"
        "INSERT INTO [Data-Comp-Calcs] VALUES (5, 9);"));
    ASSERT_TRUE(get_future_data(project, state, dialogs, 1));
    ASSERT_TRUE(compare_baseline_future(project, state, dialogs, annual_cost));
    const struct {
        const char* forms;
        bool baseline_older, future_older;
        QStringList headers, ids;
    } cases[] = {
        {"both earlier",
         true,
         true,
         {"Milk yield (Baseline)", "Milk yield (Future)", "Urea fertiliser N (Baseline)",
          "Urea fertiliser N (Future)"},
         {"B3", "F3", "B36", "F36"}},
        {"today's",
         false,
         false,
         {"Milk yield (Baseline)", "Milk yield (Future)", "Mineral fertiliser N (Baseline)",
          "Mineral fertiliser N (Future)"},
         {"B3", "F3", "B9", "F9"}},
        {"baseline earlier only",
         true,
         false,
         {"Milk yield (Baseline)", "Milk yield (Future)", "Mineral fertiliser N (Baseline)",
          "Mineral fertiliser N (Future)"},
         {"B3", "F3", "B9", "F9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.forms);
        project.older_urea_form = {c.baseline_older, c.future_older};
        no_variations();
        ASSERT_TRUE(generate_data_required_grid(project, state, dialogs));
        EXPECT_EQ(row_cells(project.FixedModsData, 0), c.headers);
        EXPECT_EQ(row_cells(project.FixedModsDataID, 0), c.ids);

        Grid stored_ids(2, 4);
        const QStringList as_filed{"B3", "F3", "B9", "F9"};
        for (int col = 0; col < 4; ++col) stored_ids.setTextMatrix(0, col, as_filed[col]);
        name_mineral_n_as_urea(project, stored_ids);
        EXPECT_EQ(row_cells(stored_ids, 0), c.ids);
    }
}

TEST_F(DataRequirementsTest, TicksComeBackByDataItem) {
    project.project_type = QStringLiteral("2");
    ASSERT_TRUE(number_project_get_dataitems(project, state, dialogs));
    project.DataSelectGrid_Copy = Grid(3, 4);
    project.DataSelectGrid_Copy.setTextMatrix(1, 2, QStringLiteral("6"));
    project.DataSelectGrid_Copy.setTextMatrix(1, 1, kTick);
    project.DataSelectGrid_Copy.setTextMatrix(2, 2, QStringLiteral("99"));  // no longer listed
    project.DataSelectGrid_Copy.setTextMatrix(2, 1, kTick);
    restore_data_select_grid(project);
    EXPECT_FALSE(is_ticked(project.DataSelectGrid, 1, 1));
    EXPECT_TRUE(is_ticked(project.DataSelectGrid, 2, 1));
}

// A grid of keys and ids from rows of cells: row 0 the ids (or headers), column 0 the keys.
Grid grid_of(const std::vector<QStringList>& rows) {
    Grid grid(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c) grid.setTextMatrix(r, c, rows[r][c]);
    return grid;
}

TEST(RestoreDataGrid, ValuesFollowTheirClassesAndColumns) {
    PolicyProject project;
    project.FixedModsDataID_Copy = grid_of({{"", "", "12", "B12", "F12"},
                                            {"-9-12-", "", "", "", ""},
                                            {"-9-15-", "", "", "", ""},
                                            {"-7-15-", "", "", "", ""}});
    project.FixedModsData_Copy = grid_of({{"Mod A", "Mod B", "x", "b", "f"},
                                          {"Nine", "Twelve", "1", "2", "3"},
                                          {"Nine", "Fifteen", "4", "5", "6"},
                                          {"Seven", "Fifteen", "7", "8", "9"}});
    // Rows reordered, the modifier columns swapped, the data columns moved; -7-15- is gone.
    // Row keys stand in column 0; the ids of the new layout's data columns are in row 0.
    project.FixedModsDataID = grid_of({{"", "", "F12", "B12", "12"},
                                       {"-5-", "", "", "", ""},
                                       {"-15-9-", "", "", "", ""},
                                       {"-12-9-", "", "", "", ""}});
    project.FixedModsData = grid_of({{"Mod B", "Mod A", "f", "b", "x"},
                                     {"Five", "Five", "", "", ""},
                                     {"Fifteen", "Nine", "", "", ""},
                                     {"Twelve", "Nine", "", "", ""}});
    const CarriedValues carried = restore_data_grid(project);
    EXPECT_EQ(row_cells(project.FixedModsData, 1), (QStringList{"Five", "Five", "", "", ""}));
    EXPECT_EQ(row_cells(project.FixedModsData, 2), (QStringList{"Fifteen", "Nine", "6", "5", "4"}));
    EXPECT_EQ(row_cells(project.FixedModsData, 3), (QStringList{"Twelve", "Nine", "3", "2", "1"}));
    // The circumstance that left keeps its values aside.
    EXPECT_EQ(carried.carried, 6);
    EXPECT_EQ(carried.set_aside, 3);
    EXPECT_EQ(row_cells(project.SetAsideValues, 0), (QStringList{"", "12", "B12", "F12"}));
    EXPECT_EQ(row_cells(project.SetAsideValues, 1), (QStringList{"-7-15-", "7", "8", "9"}));
    EXPECT_EQ(project.SetAsideValues.Rows(), 2);
}

// Values kept aside come back with their circumstance and data item and leave the keeping;
// those still without a place stay. Two old rows of one circumstance ("-9-12-" and "-12-9-")
// cannot say which was typed for it: their values (1, 2 and 10) stay aside, each row as it was,
// and so does the value kept aside for it earlier ("old"); all are counted as not carried.
TEST(RestoreDataGrid, ValuesKeptAsideComeBackWithTheirCircumstance) {
    PolicyProject project;
    project.SetAsideValues = grid_of(
        {{"", "B12", "F12"}, {"-7-15-", "7", "8"}, {"-9-12-", "old", ""}, {"-3-", "", "30"}});
    project.FixedModsDataID_Copy =
        grid_of({{"", "B12", "F12"}, {"-9-12-", "", ""}, {"-12-9-", "", ""}, {"-5-", "", ""}});
    project.FixedModsData_Copy =
        grid_of({{"Mod", "b", "f"}, {"Nine", "1", "2"}, {"Nine", "10", ""}, {"Five", "", ""}});
    project.FixedModsDataID = grid_of({{"", "B12", "F12"}, {"-15-7-", "", ""}, {"-9-12-", "", ""}});
    project.FixedModsData = grid_of({{"Mod", "b", "f"}, {"Seven", "", ""}, {"Nine", "", ""}});
    const CarriedValues carried = restore_data_grid(project);
    EXPECT_EQ(row_cells(project.FixedModsData, 1), (QStringList{"Seven", "7", "8"}));
    EXPECT_EQ(row_cells(project.FixedModsData, 2), (QStringList{"Nine", "", ""}));
    EXPECT_EQ(carried.carried, 2);
    EXPECT_EQ(carried.set_aside, 5);
    EXPECT_EQ(carried.repeated, 3);
    QStringList aside;
    for (int r = 0; r < project.SetAsideValues.Rows(); ++r)
        aside << row_cells(project.SetAsideValues, r).join(u'|');
    EXPECT_EQ(aside, (QStringList{"|B12|F12", "-9-12-|old|", "-3-||30", "-9-12-|1|2",
                                  "-12-9-|10|"}));
    EXPECT_EQ(set_aside_count(project.SetAsideValues), 5);
}

TEST(RestoreDataGrid, SingleRowToSingleRow) {
    PolicyProject project;
    project.FixedModsDataID_Copy = grid_of({{"B3", "F3"}, {"", ""}});
    project.FixedModsData_Copy = grid_of({{"h", "h"}, {"10", "11"}});
    project.FixedModsDataID = grid_of({{"F3", "B6"}, {"", ""}});
    project.FixedModsData = grid_of({{"h", "h"}, {"", "kept"}});
    const CarriedValues carried = restore_data_grid(project);
    EXPECT_EQ(row_cells(project.FixedModsData, 1), (QStringList{"11", "kept"}));
    EXPECT_EQ(carried.carried, 1);
    EXPECT_EQ(row_cells(project.SetAsideValues, 1), (QStringList{"", "10"}));
}

TEST(ClassSetOfKey, OrderOfClassesDoesNotMatter) {
    EXPECT_EQ(class_set_of_key("-12-9-"), class_set_of_key("-9-12-"));
    EXPECT_NE(class_set_of_key("-1-29-"), class_set_of_key("-12-9-"));
    EXPECT_EQ(class_set_of_key(""), QString());
    // Classes in the order of their numbers, not of their texts; a part that is no number
    // counts as 0, and equal numbers keep their order.
    EXPECT_EQ(class_set_of_key("-10-2-1-"), QStringLiteral("1-2-10"));
    EXPECT_EQ(class_set_of_key("-3-x-1--"), QStringLiteral("x-1-3"));
    EXPECT_EQ(class_set_of_key("-07-7-"), QStringLiteral("07-7"));
    EXPECT_EQ(class_set_of_key("-7-07-"), QStringLiteral("7-07"));
}

// A row keyed otherwise than the program writes a key ("-09-" beside the grid's "-9-") is no
// circumstance of any grid: its value is not carried, and it is counted as such, at this rebuild
// and at every later one that finds it kept aside.
TEST(RestoreDataGrid, AValueOfAKeySpeltOtherwiseIsCountedAsBelongingToNoCircumstance) {
    PolicyProject project;
    project.FixedModsDataID_Copy = grid_of({{"", "B12"}, {"-09-", ""}, {"-5-", ""}});
    project.FixedModsData_Copy = grid_of({{"Mod", "b"}, {"Nine", "1"}, {"Five", "5"}});
    project.FixedModsDataID = grid_of({{"", "B12"}, {"-9-", ""}, {"-5-", ""}});
    project.FixedModsData = grid_of({{"Mod", "b"}, {"Nine", ""}, {"Five", ""}});
    const CarriedValues first = restore_data_grid(project);
    EXPECT_EQ(row_cells(project.FixedModsData, 1), (QStringList{"Nine", ""}));
    EXPECT_EQ(row_cells(project.FixedModsData, 2), (QStringList{"Five", "5"}));
    EXPECT_EQ((std::array{first.carried, first.set_aside, first.repeated, first.misspelt}),
              (std::array{1, 1, 0, 1}));

    const Grid old_data = project.FixedModsData;
    const Grid old_ids = project.FixedModsDataID;
    const CarriedValues again = restore_data_grid(project, old_data, old_ids);
    EXPECT_EQ(row_cells(project.FixedModsData, 1), (QStringList{"Nine", ""}));
    EXPECT_EQ((std::array{again.carried, again.set_aside, again.repeated, again.misspelt}),
              (std::array{1, 1, 0, 1}));
}

// A row key is taken only as the program writes it: class ids in plain digits, each after a dash,
// closed by a dash (in column order, not sorted); the grid without circumstances has none. Classes
// are numbered from 1, so no key the program writes names class 0.
TEST(KeyAsWritten, TakesOnlyTheProgramsSpelling) {
    for (const char* written : {"", "-1-", "-4-10-", "-15-10-", "-10-", "-1000-"})
        EXPECT_TRUE(key_as_written(QString::fromLatin1(written))) << written;
    for (const char* other :
         {"-0-", "-4-0-", "-00-", "-01-", "-1 -", "- 1-", "-+1-", "--1-", "-1--",  "-1--2-",  "1-",
          "-1",  "1",     "-",    "--",   "-x-",  " -1-", "-1- ", "-1-2", "-1.0-", "-\u0661-"})
        EXPECT_FALSE(key_as_written(QString::fromUtf8(other))) << other;
}

}  // namespace
}  // namespace kestran
