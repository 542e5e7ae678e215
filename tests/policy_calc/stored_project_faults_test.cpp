// Policy project files that contradict themselves or the core database, made from the worked
// project by SQL edits as a user makes them with sqlite3, opened and calculated by the policy
// window (File, Open on the window's model with its own calculation, then the total results) and
// by the headless run tool: both say the same words, the tool exits with the status
// bench/README.md gives, the figures they print are the same, and the file stays as it was. So
// are sound files that another program writes or holds locked meanwhile.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QRegularExpression>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "core_test_db.h"
#include "database.h"
#include "dialog_service.h"
#include "file_bytes.h"
#include "fixed_mod_variations.h"
#include "grid_cells.h"
#include "lookup_tables.h"
#include "odd_item_codes.h"
#include "page_escape.h"
#include "policy_central_model.h"
#include "policy_window_calculation.h"
#include "project_file_load.h"
#include "qt_print.h"
#include "run_progress.h"
#include "scenario_reading.h"
#include "settings_store.h"
#include "sqlite_file_check.h"
#include "window_and_tool.h"

namespace kestran::test {
namespace {

class StoredProjectFaultsTest : public WindowAndToolTest {
  protected:
    // A component beside each of the project's that reads the same data item, so that a data
    // column still has a reader among the core's components whichever of them a project lists.
    void add_components_reading_the_same_items() {
        core.exec(QStringLiteral(
            "INSERT INTO [Components] VALUES (13, 'Dairy cows: manure management', 1, 2, 0),"
            " (48, 'Mineral fertiliser N: indirect N2O', 3, 2, 0);"
            "INSERT INTO [Data-Comp-Calcs] VALUES (13, 1), (48, 9);"));
    }
};

// Each file is refused by both, in the same words naming what in it contradicts itself or the
// core database: with its scenarios saved without results the stored data grid stands as stored
// (the comparison has nothing to build circumstances from), and its rows, columns, components,
// factors and grid cells are read as the calculation would read them.
TEST_F(StoredProjectFaultsTest, AFileThatContradictsItselfIsRefusedAlikeNamingHow) {
    const QString key = QStringLiteral(
        "UPDATE [Policy Grids] SET GData = '%1' WHERE GID = 2 AND GRow = 1 AND GCol = 0;");
    const QString column_id = QStringLiteral(
        "UPDATE [Policy Grids] SET GData = '%1' WHERE GID = 2 AND GRow = 0 AND GCol = 1;");
    const QString last_column_id = QStringLiteral(
        "UPDATE [Policy Grids] SET GData = '%1' WHERE GID = 2 AND GRow = 0 AND GCol = 4;");
    const QString third_column = QStringLiteral(
        "INSERT INTO [Policy Grids] VALUES (1, 0, 5, 'Dairy cows (Baseline)'), (1, 1, 5, '100'),"
        " (1, 2, 5, ''), (2, 0, 5, '%1'), (2, 1, 5, ''), (2, 2, 5, '');");
    const QString second_key = QStringLiteral(
        "UPDATE [Policy Grids] SET GData = '%1' WHERE GID = 2 AND GRow = 2 AND GCol = 0;");
    const QString spelt_key = QStringLiteral(
        "its data grid keys row 2 \"%1\", which is not a key as the program writes it (each "
        "class id in plain digits after a dash, closed by a dash), so which circumstance the "
        "row's values belong to is not certain");
    const QString no_class = QStringLiteral(
        "which names no class of the core database, so which circumstance the row's values belong "
        "to is not certain");
    const QString spelt = QStringLiteral(
        "which is not the id of a data item as a project of type %1 writes it, so which data item "
        "its values are for is not certain");
    const struct {
        const char* name;
        QString sql;
        QString said;
    } cases[] = {
        {"a row keyed -99-", key.arg("-99-"),
         QStringLiteral("its data grid keys row 1 \"-99-\", ") + no_class},
        {"a row keyed -6-", key.arg("-6-"),
         QStringLiteral("its data grid keys row 1 \"-6-\", ") + no_class},
        // Class 10 is one of the nitrification inhibitor, which the grid does not vary.
        {"a row keyed -10-", key.arg("-10-"),
         QStringLiteral("its data grid keys row 2 \"-2-\", whose classes are of other modifiers "
                        "than those of row 1 (\"-10-\"), so which circumstance the row's values "
                        "belong to is not certain")},
        {"a row keyed -1-10-", key.arg("-1-10-"),
         QStringLiteral("its data grid keys row 1 \"-1-10-\", which names more classes than the "
                        "grid has modifier columns, so which circumstance the row's values belong "
                        "to is not certain")},
        {"a row keyed -1-2-", key.arg("-1-2-"),
         QStringLiteral("its data grid keys row 1 \"-1-2-\", which names two classes of one "
                        "modifier, so which circumstance the row's values belong to is not "
                        "certain")},
        {"a row keyed -0-", key.arg("-0-"),
         QStringLiteral("its data grid keys row 1 \"-0-\", ") + no_class},
        {"a row keyed abc", key.arg("abc"),
         QStringLiteral("its data grid keys row 1 \"abc\", ") + no_class},
        {"a blank row key", key.arg(""),
         QStringLiteral("its data grid gives row 1 no key, so which circumstance the row's values "
                        "belong to is not certain")},
        // Row 2's key "-2-" spelt as no key the program writes: read leniently, each would be
        // class 1's key, the first row's circumstance, its 60 cows taken without the additive.
        {"row 2 keyed '-1 -'", second_key.arg("-1 -"), spelt_key.arg("-1 -")},
        {"row 2 keyed '- 1-'", second_key.arg("- 1-"), spelt_key.arg("- 1-")},
        {"row 2 keyed -+1-", second_key.arg("-+1-"), spelt_key.arg("-+1-")},
        {"row 2 keyed -01-", second_key.arg("-01-"), spelt_key.arg("-01-")},
        {"row 2 keyed -2--", second_key.arg("-2--"), spelt_key.arg("-2--")},
        {"row 2 keyed 2-", second_key.arg("2-"), spelt_key.arg("2-")},
        {"a third column keyed 'B1 '", third_column.arg("B1 "),
         QStringLiteral("its data grid's column 6 (\"Dairy cows (Baseline)\") has the data item "
                        "id \"B1 \", ") +
             spelt.arg(3)},
        {"a third column keyed B01", third_column.arg("B01"),
         QStringLiteral("its data grid's column 6 (\"Dairy cows (Baseline)\") has the data item "
                        "id \"B01\", ") +
             spelt.arg(3)},
        {"a column keyed B99999", column_id.arg("B99999"),
         QStringLiteral("its data grid's column 2 (\"Dairy cows (Baseline)\") has the data item "
                        "id \"B99999\", ") +
             spelt.arg(3)},
        {"a column keyed X1", column_id.arg("X1"),
         QStringLiteral("its data grid's column 2 (\"Dairy cows (Baseline)\") has the data item "
                        "id \"X1\", ") +
             spelt.arg(3)},
        {"a column keyed ' '", column_id.arg(" "),
         QStringLiteral("its data grid's column 2 (\"Dairy cows (Baseline)\") has the data item "
                        "id \" \", ") +
             spelt.arg(3)},
        {"a column without an id after the data columns begin", last_column_id.arg(""),
         QStringLiteral("its data grid's column 5 (\"Fertiliser N applied (Future)\") stands "
                        "among the data columns without a data item id, so its values are read "
                        "by no calculation")},
        {"the first data column without an id", column_id.arg(""),
         QStringLiteral("its data grid's column 2 (\"Dairy cows (Baseline)\") stands among the "
                        "data columns without a data item id, so its values are read by no "
                        "calculation")},
        // Rebuilt for the saved results, the grid would have no place for its values either.
        {"the first data column without an id, the results saved",
         kSavedResults + column_id.arg(""),
         QStringLiteral("its data grid's column 2 (\"Dairy cows (Baseline)\") stands among the "
                        "data columns without a data item id, so its values are read by no "
                        "calculation")},
        {"type 1 beside B1 and F1 columns",
         QStringLiteral("UPDATE [General] SET [Project Type] = '1';"),
         QStringLiteral("its data grid's column 2 (\"Dairy cows (Baseline)\") has the data item "
                        "id \"B1\", ") +
             spelt.arg(1)},
        {"no components", QStringLiteral("DELETE FROM [Components];"),
         QStringLiteral("its Components table holds no component, yet its data grid has data "
                        "columns to calculate them from")},
        {"a component code 12.5",
         QStringLiteral("UPDATE [Components] SET [Comp ID] = 12.5 WHERE [Comp ID] = 12;"),
         QStringLiteral("its component \"Dairy cows: enteric fermentation\" has the code "
                        "\"12.5\", which is no whole number, so which component of the core "
                        "database it is is not certain")},
        {"a grid cell without a grid",
         QStringLiteral("UPDATE [Policy Grids] SET GID = NULL WHERE GID = 1 AND GRow = 1 AND "
                        "GCol = 1;"),
         QStringLiteral("its grid cell stored in record 7 (row 1, column 1) names no grid (its "
                        "grid id is \"\")")},
        // The scenarios still tick the component, and the grid keeps its columns.
        {"the fertiliser's component row deleted",
         QStringLiteral("DELETE FROM [Components] WHERE [Comp ID] = 24;"),
         QStringLiteral("its data grid's column 4 (\"Fertiliser N applied (Baseline)\") holds "
                        "data item 9, which only components its Components table lacks read "
                        "(such as \"Mineral fertiliser N: direct N2O\"), so its values are read "
                        "by no calculation")},
        {"the dairy cows' component row deleted",
         QStringLiteral("DELETE FROM [Components] WHERE [Comp ID] = 12;"),
         QStringLiteral("its data grid's column 2 (\"Dairy cows (Baseline)\") holds data item 1, "
                        "which only components its Components table lacks read (such as \"Dairy "
                        "cows: enteric fermentation\"), so its values are read by no "
                        "calculation")},
        {"the data grid and its keys deleted",
         QStringLiteral("DELETE FROM [Policy Grids] WHERE GID IN (1, 2);"),
         QStringLiteral("its Components table holds components, yet it stores no data grid to "
                        "calculate them from")},
        // The type's handling would build the grid for the saved results, every value empty.
        {"the data grid and its keys deleted, the results saved",
         kSavedResults + QStringLiteral("DELETE FROM [Policy Grids] WHERE GID IN (1, 2);"),
         QStringLiteral("its Components table holds components, yet it stores no data grid to "
                        "calculate them from")},
        {"a grid cell of grid 7",
         QStringLiteral("UPDATE [Policy Grids] SET GID = 7 WHERE GID = 1 AND GRow = 1 AND "
                        "GCol = 1;"),
         QStringLiteral("its grid cell stored in record 7 (row 1, column 1) names no grid (its "
                        "grid id is \"7\")")},
        {"a factor stored as the text 1,000",
         QStringLiteral("UPDATE [Norm Factors] SET [NF Value] = '1,000' WHERE Title = 'Region';"),
         QStringLiteral("its normalisation factor \"Region\" has the value \"1,000\", which cannot "
                        "be read as one number: it may be 1 or 1000, which the program writes "
                        "\"1\" and \"1000\"")},
        {"a factor stored as the text 5.000,0",
         QStringLiteral("UPDATE [Norm Factors] SET [NF Value] = '5.000,0' WHERE Title = 'Region';"),
         QStringLiteral("its normalisation factor \"Region\" has the value \"5.000,0\", which "
                        "cannot be read as one number")},
        // Rounded, the baseline's 100 cows would move to the row or column beside theirs.
        {"a cell stored at row 1.5",
         QStringLiteral("UPDATE [Policy Grids] SET GRow = 1.5 WHERE GID = 1 AND GRow = 1 AND "
                        "GCol = 1;"),
         QStringLiteral("its grid cell stored in record 7 has the row \"1.5\", which is no whole "
                        "number, so which cell its value belongs in is not certain")},
        {"a cell stored at column 1.5",
         QStringLiteral("UPDATE [Policy Grids] SET GCol = 1.5 WHERE GID = 1 AND GRow = 1 AND "
                        "GCol = 1;"),
         QStringLiteral("its grid cell stored in record 7 has the column \"1.5\", which is no "
                        "whole number, so which cell its value belongs in is not certain")},
        {"a key stored at row 2.5 as text",
         QStringLiteral("UPDATE [Policy Grids] SET GRow = '2,5' WHERE GID = 2 AND GRow = 2 AND "
                        "GCol = 0;"),
         QStringLiteral("its grid cell stored in record 26 has the row \"2,5\", which is no whole "
                        "number, so which cell its value belongs in is not certain")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = project_with(QStringLiteral("odd.kpp"), c.sql);
        const QByteArray before = read_all(path);
        const Outcome outcome = open_in_both(path);
        const QString said = kDamagedPolicyProjectText.arg(path, c.said);
        expect_refused_alike(outcome, said);
        EXPECT_EQ(read_all(path), before);
    }
}

// Tables of one file that contradict each other, each made from the worked project by one edit:
// both refuse the file in the same words, judging it against what the program writes for its
// scenarios (a data grid row for each class its scenarios choose of the modifiers it varies), and
// say nothing of identical emissions. The core gains a component beside each of the project's
// that reads the same data item. With the scenarios' results saved, the comparison draws the
// components from the scenarios again and a retyped code changes nothing: the worked figures.
TEST_F(StoredProjectFaultsTest, TablesThatContradictEachOtherAreRefusedAlike) {
    add_components_reading_the_same_items();
    const QString retyped =
        QStringLiteral("UPDATE [Components] SET [Comp ID] = %1 WHERE [Comp ID] = %2;");
    const struct {
        const char* name;
        QString sql;
        QString said;  // empty: the file opens and gives the worked figures
    } cases[] = {
        {"component 12 retyped 13, the results saved", kSavedResults + retyped.arg(13).arg(12),
         QString()},
        // One reading: the factor is 5000.
        {"a factor stored as the text 5000,0, the results saved",
         kSavedResults + QStringLiteral("UPDATE [Norm Factors] SET [NF Value] = '5000,0' WHERE "
                                        "Title = 'Region';"),
         QString()},
        // The future's 60 cows on 3-NOP would be left out: 140.23 for 263.08.
        {"the data grid's row of 3-NOP deleted",
         QStringLiteral("DELETE FROM [Policy Grids] WHERE GID IN (1, 2) AND GRow = 2;"),
         QStringLiteral("its data grid has no row for the class \"3-NOP (3-nitrooxypropanol)\" "
                        "of \"Methane-inhibiting feed additive\", which its future scenario "
                        "chooses for \"Dairy cows: enteric fermentation\", so that circumstance "
                        "would be left out of every total")},
    };
    const QStringList& worked = kWorkedTotals;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = project_with(QStringLiteral("contradicting.kpp"), c.sql);
        const QByteArray before = read_all(path);
        const Outcome outcome = open_in_both(path);
        EXPECT_FALSE(outcome.messages.contains(kNoChangeText));
        EXPECT_FALSE(outcome.tool.errors.contains(kNoChangeText));
        EXPECT_EQ(read_all(path), before);
        if (c.said.isEmpty()) {
            EXPECT_TRUE(outcome.messages.isEmpty()) << outcome.messages.join(u'\n').toStdString();
            EXPECT_EQ(outcome.window_totals, worked);
            EXPECT_EQ(tool_total_rows(outcome.tool), worked);
            EXPECT_EQ(outcome.tool.exit_code, 0) << outcome.tool.errors.toStdString();
            continue;
        }
        const QString said = kDamagedPolicyProjectText.arg(path, c.said);
        expect_refused_alike(outcome, said);
    }
}

// What the program writes beside the project's tables after they were saved: the wizard saves a
// scenario into the project at its own Save (a component unticked, every item unticked), and the
// user then declines to save the project, so its Components table and data grid stay as they
// were. Both open it, calculate the scenarios as they tick, and name alike what the figures leave
// out: a scenario that ticks no item totals 0, and typed values no component of a scenario reads
// are named.
TEST_F(StoredProjectFaultsTest, ScenariosEditedAfterTheProjectWasSavedOpenAlike) {
    add_components_reading_the_same_items();
    const QStringList without_baseline{"Baseline 0 0 0 0", "Future 0 9.59 0.08 263.08",
                                       "Change 0 9.59 0.08 263.08"};
    const QString baseline_named =
        kScenarioWithoutItemsText.arg(QStringLiteral("baseline"), QStringLiteral("Home Farm"));
    const QString baseline_no_component =
        kBaselineWithoutComponentsText.arg(QStringLiteral("Home Farm"));
    const struct {
        const char* name;
        QString sql;
        QStringList totals;
        QStringList named;  // in the window's messages and on the tool's standard error
    } cases[] = {
        {"the baseline's items emptied", QStringLiteral("DELETE FROM [XSave Items Baseline];"),
         without_baseline, {baseline_named, baseline_no_component}},
        {"the baseline's items emptied, the results saved",
         kSavedResults + QStringLiteral("DELETE FROM [XSave Items Baseline];"), without_baseline,
         {baseline_named, baseline_no_component}},
        // 11.7 t CH4 at 25 and 0.0974 t N2O at 298: the baseline as worked; the future 0.
        {"the future's items emptied", QStringLiteral("DELETE FROM [XSave Items Future];"),
         {"Baseline 0 11.7 0.1 321.53", "Future 0 0 0 0", "Change 0 -11.7 -0.1 -321.53"},
         {kScenarioWithoutItemsText.arg(QStringLiteral("future"), QStringLiteral("Home Farm")),
          QStringLiteral("Future scenario: it does not tick \"Dairy cows: enteric "
                         "fermentation\"")}},
        // The baseline's N2O alone: 0.0974 t at 298 is 29.03.
        {"the baseline's enteric fermentation unticked",
         QStringLiteral("DELETE FROM [XSave Items Baseline] WHERE Numbers = 'S12';"),
         {"Baseline 0 0 0.1 29.03", "Future 0 9.59 0.08 263.08", "Change 0 9.59 -0.02 234.04"},
         {QStringLiteral("Baseline scenario: it does not tick \"Dairy cows: enteric "
                         "fermentation\", which reads the 1 value typed in the data grid's "
                         "column 2 (\"Dairy cows (Baseline)\"), and no component it ticks reads "
                         "them, so they are not used")}},
        // The CH4 alone: 11.7 t at 25 is 292.5, against the future's 239.85.
        {"the baseline's fertiliser unticked, the results saved",
         kSavedResults + QStringLiteral("DELETE FROM [XSave Items Baseline] WHERE Numbers = 'S24';"),
         {"Baseline 0 11.7 0 292.5", "Future 0 9.59 0 239.85", "Change 0 -2.11 0 -52.65"},
         {kScenariosChangedReason}},
        // The N2O alone in both: 29.03 and 23.23.
        {"component 12 retyped 13", QStringLiteral("UPDATE [Components] SET [Comp ID] = 13 WHERE "
                                                   "[Comp ID] = 12;"),
         {"Baseline 0 0 0.1 29.03", "Future 0 0 0.08 23.23", "Change 0 0 -0.02 -5.81"},
         {QStringLiteral("Baseline scenario: it does not tick \"Dairy cows: manure "
                         "management\"")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = project_with(QStringLiteral("edited.kpp"), c.sql);
        const QByteArray before = read_all(path);
        const Outcome outcome = open_in_both(path);
        EXPECT_EQ(read_all(path), before);
        for (const QString& message : outcome.messages)
            EXPECT_FALSE(message.contains(QStringLiteral("It was not opened")))
                << message.toStdString();
        EXPECT_FALSE(outcome.messages.contains(kNoChangeText));
        EXPECT_EQ(outcome.window_totals, c.totals) << outcome.window_totals.join(u'\n').toStdString();
        EXPECT_EQ(tool_total_rows(outcome.tool), c.totals) << outcome.tool.errors.toStdString();
        const QString messages = outcome.messages.join(u'\n');
        for (const QString& named : c.named) {
            EXPECT_TRUE(messages.contains(named) || outcome.results_page.contains(html_escape(named)))
                << named.toStdString() << "\n" << messages.toStdString();
            EXPECT_TRUE(outcome.tool.errors.contains(named)) << outcome.tool.errors.toStdString();
        }
        // What the figures leave out makes the tool's status 3.
        EXPECT_EQ(outcome.tool.exit_code, 3) << outcome.tool.errors.toStdString();
    }
}

// A component the project's Components table lists and neither scenario ticks, as the wizard's
// Save, then No to saving the project, leaves it: its share is missing from both scenarios'
// figures, and the window (its "Missing data" message and every results page) and the tool
// (status 3) name it alike,
// whatever the data grid holds for it. The core gains the fertiliser's indirect N2O (48), which
// reads fertiliser N as well. Retyped 24 to 48, the project leaves out the fertiliser's N2O: the
// baseline's 11.7 t CH4 at 25 is 292.5, the future's 9.594 t 239.85; with values typed for it,
// the note names them as unused, and otherwise says only that the component is left out.
// Listed beside the other two, 48 leaves the worked figures as they are, and is named all the
// same.
TEST_F(StoredProjectFaultsTest, AListedComponentNoScenarioTicksIsNamedWhateverTheGridHolds) {
    add_components_reading_the_same_items();
    const QString retyped = QStringLiteral("UPDATE [Components] SET [Comp ID] = 48 WHERE [Comp ID] = 24;");
    const QString fertiliser_cells_emptied = QStringLiteral(
        "UPDATE [Policy Grids] SET GData = '' WHERE GID = 1 AND GRow > 0 AND GCol IN (3, 4);");
    const QStringList without_n2o{"Baseline 0 11.7 0 292.5", "Future 0 9.59 0 239.85",
                                  "Change 0 -2.11 0 -52.65"};
    const QString neither_ticks = QStringLiteral(
        "Both scenarios: neither ticks \"Mineral fertiliser N: indirect N2O\", which the project "
        "lists, so their totals leave it out");
    const QString typed_unused = QStringLiteral(
        "%1 scenario: it does not tick \"Mineral fertiliser N: indirect N2O\", which reads the 1 "
        "value typed in the data grid's column %2 (\"Fertiliser N applied (%1)\"), and no "
        "component it ticks reads them, so they are not used");
    const struct {
        const char* name;
        QString sql;
        QStringList totals;
        QStringList named;
        QStringList not_named;
    } cases[] = {
        {"retyped, values typed for it", retyped, without_n2o,
         {typed_unused.arg(QStringLiteral("Baseline")).arg(4),
          typed_unused.arg(QStringLiteral("Future")).arg(5)},
         {neither_ticks}},
        {"retyped, no value typed for it", retyped + fertiliser_cells_emptied, without_n2o,
         {neither_ticks},
         {}},
        {"listed beside the others",
         QStringLiteral("INSERT INTO [Components] VALUES ('Mineral fertiliser N: indirect N2O', "
                        "48);"),
         kWorkedTotals,
         {neither_ticks},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = project_with(QStringLiteral("listed.kpp"), c.sql);
        const QByteArray before = read_all(path);
        const Outcome outcome = open_in_both(path);
        EXPECT_EQ(read_all(path), before);
        EXPECT_EQ(outcome.window_totals, c.totals) << outcome.window_totals.join(u'\n').toStdString();
        EXPECT_EQ(tool_total_rows(outcome.tool), c.totals) << outcome.tool.errors.toStdString();
        const QString messages = outcome.messages.join(u'\n');
        ASSERT_EQ(outcome.printed_pages.size(), 5);
        for (const QString& named : c.named) {
            EXPECT_TRUE(messages.contains(named)) << named.toStdString() << "\n"
                                                  << messages.toStdString();
            for (const QString& page : outcome.printed_pages) {
                EXPECT_TRUE(page.contains(html_escape(kPolicyItemsLeftOutText)));
                EXPECT_TRUE(page.contains(html_escape(named))) << named.toStdString();
            }
            EXPECT_TRUE(outcome.tool.errors.contains(named)) << outcome.tool.errors.toStdString();
        }
        for (const QString& other : c.not_named) {
            EXPECT_FALSE(messages.contains(other)) << messages.toStdString();
            EXPECT_FALSE(outcome.tool.errors.contains(other)) << outcome.tool.errors.toStdString();
        }
        EXPECT_EQ(outcome.tool.exit_code, 3) << outcome.tool.errors.toStdString();
    }
}

// A data value stored with two readings may be read as another number: "10,000" or "10.000" kg
// N as 10 kg would make the baseline 292.53 tCO2e for 321.53. On a machine with either decimal
// mark, the window opens the file, shows the value as stored and names both readings, and its
// calculation refuses to run; the tool refuses in the same words (status 1); the file stays as
// it was. A value with one reading, in the program's form or another an earlier version kept as
// typed, is that number: the window and the tool calculate the worked totals alike.
TEST_F(StoredProjectFaultsTest, ADataValueWithTwoReadingsIsNamedAlikeAndOneWithOneIsRead) {
    const QString cell = QStringLiteral(
        "UPDATE [Policy Grids] SET GData = '%1' WHERE GID = 1 AND GRow = 1 AND GCol = 3;");
    const QString named = QStringLiteral(
        "The value \"%1\" for \"Fertiliser N applied (Baseline)\" in row 1 (Methane-inhibiting "
        "feed additive: No additive) reads as two numbers: %2, so which number it is is not "
        "certain");
    const QString thousands =
        QStringLiteral("it may be 10 or 10000, which the program writes \"10\" and \"10000\"");
    const struct {
        const char* text;
        QString reason;  // empty: calculated as 10000 kg
    } cases[] = {
        {"10,000", thousands},
        {"10.000", thousands},
        {"+10.000", thousands},
        {"10000", QString()},
        {"1E+04", QString()},
        {"10000.0", QString()},
        {"10000,00", QString()},
        {"010000", QString()},
        {"+10000", QString()},
        {" 10000 ", QString()},
        {"10000.", QString()},
        {"1,0e4", QString()},
    };
    QProcessEnvironment comma_machine = QProcessEnvironment::systemEnvironment();
    comma_machine.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    for (const char* mark : {".", ","}) {
        state.decimal_separator = QString::fromLatin1(mark);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(mark) + " " + c.text);
            const QString path = project_with(QStringLiteral("value.kpp"),
                                              cell.arg(QString::fromLatin1(c.text)));
            const QByteArray before = read_all(path);
            const Outcome outcome =
                open_in_both(path, msgbox::OK, {},
                             *mark == ',' ? comma_machine : QProcessEnvironment());
            EXPECT_EQ(read_all(path), before);
            // The scenarios hold no saved results, so the stored grid stands as stored; that
            // is said first, alike for every case.
            if (c.reason.isEmpty()) {
                EXPECT_FALSE(outcome.messages.join(u'\n').contains(u"The value "))
                    << outcome.messages.join(u'\n').toStdString();
                EXPECT_EQ(outcome.tool.exit_code, 0) << outcome.tool.errors.toStdString();
                QStringList worked = kWorkedTotals;
                EXPECT_EQ(tool_total_rows(outcome.tool), worked);
                for (QString& row : worked) row.replace(u'.', state.decimal_char());
                EXPECT_EQ(outcome.window_totals, worked);
                continue;
            }
            const QString said = named.arg(QString::fromLatin1(c.text), c.reason);
            ASSERT_GE(outcome.messages.size(), 3) << outcome.messages.join(u'\n').toStdString();
            EXPECT_TRUE(outcome.messages[1].startsWith(said + u'.'))
                << outcome.messages[1].toStdString();
            EXPECT_TRUE(outcome.messages[1].endsWith(QStringLiteral(
                "The values are shown as stored; the calculation will not run until they are "
                "changed.")));
            EXPECT_TRUE(outcome.messages[2].startsWith(said + u'.'))
                << outcome.messages[2].toStdString();
            EXPECT_TRUE(outcome.window_totals.isEmpty() ||
                        outcome.window_totals.join(u' ').remove(u' ').isEmpty())
                << outcome.window_totals.join(u'\n').toStdString();
            EXPECT_EQ(outcome.tool.exit_code, 1);
            EXPECT_TRUE(outcome.tool.output.isEmpty());
            EXPECT_TRUE(outcome.tool.errors.contains(said)) << outcome.tool.errors.toStdString();
        }
    }
}

// A damaged file may still read: both refuse it, in the same words, before anything is taken
// from it, as the core database is refused. Cut short by its last page, this one fails as it is
// read; with its header miscounting its free pages it reads whole, and only SQLite's integrity
// check finds it damaged.
TEST_F(StoredProjectFaultsTest, ADamagedFileIsRefusedAlike) {
    const QString integrity = QStringLiteral(
        "it fails SQLite's integrity check, so a part of it may be lost");
    const struct {
        const char* name;
        std::function<void(QByteArray&)> damage;
        QString said;  // empty: the file is refused as no policy project, or damaged
    } cases[] = {
        {"cut short", [](QByteArray& bytes) { bytes.chop(4096); }, QString()},
        {"free pages miscounted",
         [](QByteArray& bytes) { bytes[39] = static_cast<char>(bytes[39] + 3); }, integrity},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = project_with(QStringLiteral("damaged.kpp"), kSavedResults);
        QByteArray bytes = read_all(path);
        ASSERT_GT(bytes.size(), 8192);
        c.damage(bytes);
        write_all(path, bytes);
        const Outcome outcome = open_in_both(path);
        const QString said = c.said.isEmpty() ? kNotPolicyProjectText.arg(path)
                                              : kDamagedPolicyProjectText.arg(path, c.said);
        EXPECT_EQ(outcome.messages, QStringList{said}) << outcome.messages.join(u'\n').toStdString();
        EXPECT_TRUE(outcome.window_totals.isEmpty());
        EXPECT_EQ(outcome.tool.exit_code, 1);
        EXPECT_TRUE(outcome.tool.errors.contains(said)) << outcome.tool.errors.toStdString();
        EXPECT_EQ(read_all(path), bytes);
    }
}

// A sound project another program writes meanwhile (a second instance, a backup or a sync
// client, here a connection of its own rewriting the notes in short transactions, opening the
// file afresh each time as sqlite3 in a loop does) is never called damaged or no project: every
// read waits out the other's write, and the integrity check reads the file in the same
// transaction as the project. Opened, it gives the worked figures. A write the program cannot
// wait out is told as the file in use; the pause between writes, as a process started for each
// takes, leaves the file free most of the time.
// Worked by hand: 11.7 t CH4 at 25 is 292.5 and 0.0974 t N2O at 298 is 29.03, 321.53 in all for
// the baseline; 9.59 t CH4 and 0.08 t N2O give 263.08.
TEST_F(StoredProjectFaultsTest, AProjectAnotherProgramWritesIsNeverCalledDamaged) {
    const QString path = project_with(QStringLiteral("written.kpp"), kSavedResults);
    std::atomic<bool> opening_done{false};
    std::atomic<int> writes{0};
    std::thread writer([&] {
        while (!opening_done) {
            {
                Database db = Database::open(path);
                Transaction transaction(db);
                db.execute(QStringLiteral("UPDATE General SET Notes = ?"),
                           {QStringLiteral("written %1").arg(writes.load())});
                transaction.commit();
            }
            ++writes;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    while (writes == 0) std::this_thread::yield();
    const QStringList& worked = kWorkedTotals;
    const QString damaged = kDamagedPolicyProjectText.arg(path, QString()).section(':', 0, 0);
    const QString not_project = kNotPolicyProjectText.arg(path);
    const auto misreports = [&](const QString& said) {
        return said.contains(damaged) || said.contains(not_project);
    };
    for (int open = 1; open <= 3; ++open) {
        SCOPED_TRACE(open);
        const Outcome outcome = open_in_both(path);
        for (const QString& said : outcome.messages)
            EXPECT_FALSE(misreports(said)) << said.toStdString();
        if (outcome.messages.isEmpty()) {
            EXPECT_EQ(outcome.window_totals, worked);
        }
        EXPECT_FALSE(misreports(outcome.tool.errors)) << outcome.tool.errors.toStdString();
        if (outcome.tool.exit_code == 0) {
            EXPECT_EQ(tool_total_rows(outcome.tool), worked);
        }
    }
    opening_done = true;
    writer.join();
}

// Another program rewrites the project without a pause between its writes: one connection of
// its own taking the write lock, changing the notes and committing, over and over, as a sync
// client or a script may. Every read of the file (the project, the scenarios read by path within
// it, the core) waits for it; a read it shuts out past the wait is told as the file in use, to
// try again, and nothing is opened in part: the window opens the project whole with the worked
// figures or not at all, and the tool prints them or says the file is in use. Neither says a
// scenario cannot be read or holds no saved results, nor calls the file damaged.
TEST_F(StoredProjectFaultsTest, AProjectRewrittenWithoutPauseOpensWholeOrIsToldAsInUse) {
    const QString path = project_with(QStringLiteral("rewritten.kpp"), kSavedResults);
    std::atomic<bool> opening_done{false};
    std::atomic<int> writes{0};
    std::thread writer([&] {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        sqlite3_busy_timeout(db, 5000);
        while (!opening_done) {
            const QByteArray sql = QStringLiteral(
                                       "BEGIN IMMEDIATE; UPDATE General SET Notes = "
                                       "'written %1'; COMMIT;")
                                       .arg(writes.load())
                                       .toUtf8();
            if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
                ++writes;
            else
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_close(db);
    });
    while (writes == 0) std::this_thread::yield();
    const QString in_use = file_in_use_text(path);
    const QString said_in_use = QStringLiteral("is being written by another program");
    const QStringList misreports{kScenarioUnreadableText.arg(path), kNoSavedResultsText,
                                 kNotPolicyProjectText.arg(path),
                                 kDamagedPolicyProjectText.arg(path, QString()).section(':', 0, 0)};
    for (int open = 1; open <= 3; ++open) {
        SCOPED_TRACE(open);
        const Outcome outcome = open_in_both(path);
        // Shut out at the opening, the project is not opened; later, by its calculation, the
        // project stands as it was and has no figures.
        if (outcome.messages.isEmpty())
            EXPECT_EQ(outcome.window_totals, kWorkedTotals);
        else
            EXPECT_TRUE(outcome.window_totals.isEmpty());
        for (const QString& said : outcome.messages)
            EXPECT_TRUE(said == in_use || said.contains(said_in_use)) << said.toStdString();
        if (outcome.tool.exit_code == 0) {
            EXPECT_EQ(tool_total_rows(outcome.tool), kWorkedTotals);
        } else {
            EXPECT_EQ(outcome.tool.exit_code, 1);
            EXPECT_TRUE(outcome.tool.errors.contains(said_in_use))
                << outcome.tool.errors.toStdString();
        }
        for (const QString& wrong : misreports)
            EXPECT_FALSE(outcome.tool.errors.contains(wrong)) << outcome.tool.errors.toStdString();
    }
    opening_done = true;
    writer.join();
    EXPECT_GT(writes, 0);
}

// While another program holds the project's write lock for longer than the program waits, both
// say the file is in use and to try again, never that it is damaged or no project; once the
// lock is let go, it opens with its figures.
TEST_F(StoredProjectFaultsTest, AProjectHeldLockedIsToldAsInUseAndOpensOnceLetGo) {
    const QString path = project_with(QStringLiteral("locked.kpp"), kSavedResults);
    const QByteArray before = read_all(path);
    {
        Database holder = Database::open(path);
        holder.execute(QStringLiteral("BEGIN EXCLUSIVE"));
        const Outcome outcome = open_in_both(path);
        const QString said = file_in_use_text(path);
        EXPECT_EQ(outcome.messages, QStringList{said}) << outcome.messages.join(u'\n').toStdString();
        EXPECT_TRUE(outcome.window_totals.isEmpty());
        EXPECT_EQ(outcome.tool.exit_code, 1);
        EXPECT_TRUE(outcome.tool.errors.contains(said)) << outcome.tool.errors.toStdString();
        holder.execute(QStringLiteral("ROLLBACK"));
    }
    EXPECT_EQ(read_all(path), before);
    const Outcome outcome = open_in_both(path);
    EXPECT_EQ(outcome.messages, QStringList());
    EXPECT_EQ(outcome.window_totals,
              kWorkedTotals);
}

// With the scenarios' results saved, the comparison builds the worked project's own grid, so a
// stored grid laid out otherwise gives way to it: the values with a place in it are carried, the
// others are kept aside, the opening names what in the saved grid was at fault, and the results
// pages and the tool's status (3) say that values are kept aside. Worked by hand: row 1 keyed
// "-99-" keeps the 100 and 40 cows and the 10,000 and 8,000 kg N of "No additive" aside, so only
// the future's 60 cows on 3-NOP remain, 60 x 0.0819 = 4.914 t CH4, 122.85 t CO2e at 25, as it
// does keyed "-6-" (a class the core lacks) or "-1-2-" (two classes of one modifier); a
// first data column keyed " " keeps the baseline's 100 cows aside, so the baseline is its 10,000
// kg N alone, 10,000 x 0.00000974286 = 0.0974 t N2O, 29.0337 t CO2e at 298, against the
// future's 263.0766 (4.68 + 4.914 t CH4 at 25, 8,000 kg N), a change of 234.0429; a
// project of type 1 has one column per data item ("1", "9"), none of the five stored values
// has a place, and every total is 0.
TEST_F(StoredProjectFaultsTest, AStoredGridThatNoLongerFitsIsRebuiltAlikeAndWhatIsKeptAsideIsSaid) {
    const QString kept_aside_page = QStringLiteral("Typed values kept aside, not in these figures:");
    struct Case {
        const char* name;
        QString sql;
        QStringList totals;
        int status;
        int kept_aside;
        QString fault;  // empty: the grid is not rebuilt
        // The message's first words: the scenarios are those the grid was saved for, so the
        // rows and columns that cannot be placed are why it was rebuilt.
        QString reason = kUnplaceableReason;
        // Whether the message says that the values kept aside come back with their circumstance;
        // a row whose key is spelt otherwise has no circumstance to come back with.
        bool can_come_back = true;
    };
    std::vector<Case> cases{
        {"as saved",
         QString(),
         kWorkedTotals,
         0,
         0,
         QString()},
        // The comparison lists the components again.
        {"no components",
         QStringLiteral("DELETE FROM [Components];"),
         kWorkedTotals,
         0,
         0,
         QString()},
        {"a row keyed -99-",
         QStringLiteral("UPDATE [Policy Grids] SET GData = '-99-' WHERE GID = 2 AND GRow = 1 AND "
                        "GCol = 0;"),
         {"Baseline 0 0 0 0", "Future 0 4.91 0 122.85", "Change 0 4.91 0 122.85"},
         3,
         4,
         QStringLiteral("row 1 of the saved grid is keyed \"-99-\", which names no class of the "
                        "core database")},
        {"a column keyed ' '",
         QStringLiteral("UPDATE [Policy Grids] SET GData = ' ' WHERE GID = 2 AND GRow = 0 AND "
                        "GCol = 1;"),
         {"Baseline 0 0 0.1 29.03", "Future 0 9.59 0.08 263.08", "Change 0 9.59 -0.02 234.04"},
         3,
         1,
         QStringLiteral("the saved grid's column 2 (\"Dairy cows (Baseline)\") has the data "
                        "item id \" \", which is not the id of a data item as a project of type "
                        "3 writes it")},
        {"a row keyed -6-",
         QStringLiteral("UPDATE [Policy Grids] SET GData = '-6-' WHERE GID = 2 AND GRow = 1 AND "
                        "GCol = 0;"),
         {"Baseline 0 0 0 0", "Future 0 4.91 0 122.85", "Change 0 4.91 0 122.85"},
         3,
         4,
         QStringLiteral("row 1 of the saved grid is keyed \"-6-\", which names no class of the "
                        "core database")},
        {"a row keyed -1-2-",
         QStringLiteral("UPDATE [Policy Grids] SET GData = '-1-2-' WHERE GID = 2 AND GRow = 1 AND "
                        "GCol = 0;"),
         {"Baseline 0 0 0 0", "Future 0 4.91 0 122.85", "Change 0 4.91 0 122.85"},
         3,
         4,
         QStringLiteral("row 1 of the saved grid is keyed \"-1-2-\", which names two classes of "
                        "one modifier")},
        {"type 1 beside B1 and F1 columns",
         QStringLiteral("UPDATE [General] SET [Project Type] = '1';"),
         {"Baseline 0 0 0 0", "Future 0 0 0 0", "Change 0 0 0 0"},
         3,
         5,
         QStringLiteral("the saved grid's column 2 (\"Dairy cows (Baseline)\") has the data "
                        "item id \"B1\", which is not the id of a data item as a project of type "
                        "1 writes it")},
        {"a column keyed B01",
         QStringLiteral("UPDATE [Policy Grids] SET GData = 'B01' WHERE GID = 2 AND GRow = 0 AND "
                        "GCol = 1;"),
         {"Baseline 0 0 0.1 29.03", "Future 0 9.59 0.08 263.08", "Change 0 9.59 -0.02 234.04"},
         3,
         1,
         QStringLiteral("the saved grid's column 2 (\"Dairy cows (Baseline)\") has the data "
                        "item id \"B01\", which is not the id of a data item as a project of "
                        "type 3 writes it")},
    };
    // Row 2's key "-2-" spelt otherwise: the row is no circumstance of the rebuilt grid, so the
    // future's 60 cows on 3-NOP are kept aside. Worked by hand: the baseline stands (321.53);
    // the future is row 1 alone, 40 x 0.117 = 4.68 t CH4, 117 t CO2e at 25, and 8,000 kg N,
    // 0.0779 t N2O, 23.227 t CO2e at 298: 140.23, a change of -181.31.
    // Classes are numbered from 1: the values of a row keyed "-0-" belong to no circumstance
    // that could ever come back, as those of a key spelt otherwise.
    cases.push_back({"a row keyed -0-",
                     QStringLiteral("UPDATE [Policy Grids] SET GData = '-0-' WHERE GID = 2 AND "
                                    "GRow = 1 AND GCol = 0;"),
                     {"Baseline 0 0 0 0", "Future 0 4.91 0 122.85", "Change 0 4.91 0 122.85"},
                     3,
                     4,
                     QStringLiteral("row 1 of the saved grid is keyed \"-0-\", which names no "
                                    "class of the core database"),
                     kUnplaceableReason,
                     false});
    for (const char* spelt : {"-1 -", "- 1-", "-+1-", "-01-", "-2--"}) {
        cases.push_back(
            {spelt,
             QStringLiteral("UPDATE [Policy Grids] SET GData = '%1' WHERE GID = 2 AND GRow = 2 AND "
                            "GCol = 0;")
                 .arg(QLatin1String(spelt)),
             {"Baseline 0 11.7 0.1 321.53", "Future 0 4.68 0.08 140.23",
              "Change 0 -7.02 -0.02 -181.31"},
             3,
             1,
             QStringLiteral("row 2 of the saved grid is keyed \"%1\", which is not a key as the "
                            "program writes it (each class id in plain digits after a dash, "
                            "closed by a dash)")
                 .arg(QLatin1String(spelt)),
             kUnplaceableReason,
             false});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = project_with(QStringLiteral("rebuilt.kpp"), kSavedResults + c.sql);
        const QByteArray before = read_all(path);
        const Outcome outcome = open_in_both(path);
        EXPECT_EQ(outcome.window_totals, c.totals);
        EXPECT_EQ(tool_total_rows(outcome.tool), c.totals) << outcome.tool.errors.toStdString();
        EXPECT_EQ(outcome.tool.exit_code, c.status) << outcome.tool.errors.toStdString();
        const QString kept = QStringLiteral("Typed values kept aside, not in these figures: %1.")
                                 .arg(c.kept_aside);
        EXPECT_EQ(outcome.results_page.contains(kept_aside_page), c.kept_aside > 0);
        EXPECT_EQ(outcome.results_page.contains(kept), c.kept_aside > 0);
        EXPECT_EQ(outcome.tool.errors.contains(kept), c.kept_aside > 0)
            << outcome.tool.errors.toStdString();
        if (c.fault.isEmpty()) {
            EXPECT_TRUE(outcome.messages.isEmpty()) << outcome.messages.join(u'\n').toStdString();
        } else {
            const QString rebuilt = QStringLiteral("Typed values that could not be carried over: "
                                                   "%1")
                                        .arg(c.kept_aside);
            ASSERT_FALSE(outcome.messages.isEmpty());
            EXPECT_TRUE(outcome.messages.first().contains(rebuilt));
            EXPECT_TRUE(outcome.messages.first().contains(c.fault));
            EXPECT_TRUE(outcome.messages.first().startsWith(c.reason))
                << outcome.messages.first().toStdString();
            EXPECT_FALSE(outcome.messages.first().contains(kScenariosChangedReason));
            EXPECT_EQ(outcome.messages.first().contains(u"come back into the grid"),
                      c.can_come_back);
            EXPECT_EQ(outcome.messages.first().contains(
                          QStringLiteral("%1 of them come from rows of the saved grid whose key "
                                         "is not written as the program writes a key")
                              .arg(c.kept_aside)),
                      !c.can_come_back);
            EXPECT_TRUE(outcome.tool.errors.contains(outcome.messages.first()))
                << outcome.tool.errors.toStdString();
        }
        EXPECT_EQ(read_all(path), before);
    }
}

// A grid rebuilt on opening says first why, in the window and the tool alike, and no more than it
// knows: a scenario code the run cannot use gives other circumstances than the saved grid's
// without any change of the scenarios, and a saved grid without the rows of a circumstance or
// without a data column lacks them, which the message names as the rebuilt grid shows them. The
// values are carried or kept aside as ever. Without the future's class the feed additive varies no
// more, so the grid rebuilt for "N2" with a no-break space has no circumstance: the five stored
// values are kept aside, the one data row is empty and every total 0 (status 3). Worked by hand,
// the future's 3-NOP row deleted: the
// baseline stands (321.53); the future is row 1 alone, 40 x 0.117 = 4.68 t CH4, 117 t CO2e at 25,
// and 8,000 kg N, 0.0779 t N2O, 23.227 t CO2e at 298: 140.23, a change of -181.31. The future's
// fertiliser column deleted: the future is 40 x 0.117 + 60 x 0.0819 = 9.594 t CH4, 239.85 t CO2e,
// a change of -2.106 t CH4, -0.0974 t N2O and 239.85 - 321.5337 = -81.68 t CO2e.
TEST_F(StoredProjectFaultsTest, ARebuiltGridsMessageOpensWithWhyItWasRebuilt) {
    const struct {
        const char* name;
        QString sql;
        QString reason;  // the message's first lines
        QStringList totals;
        int kept_aside;
        int status;
    } cases[] = {
        {"the future's N2 with a no-break space",
         QStringLiteral("UPDATE [XSave Items Future] SET [Numbers] = 'N2' || char(160) "
                        "WHERE [Numbers] = 'N2';"),
         kCodesNotUsedReason + QStringLiteral("\nFuture scenario: ") +
             not_written(QStringLiteral("N2\u00A0")),
         {"Baseline 0 0 0 0", "Future 0 0 0 0", "Change 0 0 0 0"},
         5,
         3},
        {"the rows of the 3-NOP circumstance deleted",
         QStringLiteral("DELETE FROM [Policy Grids] WHERE GID IN (1, 2) AND GRow = 2;"),
         kStoredGridLacksReason +
             QStringLiteral("\nthe row of the circumstance \"Methane-inhibiting feed additive: "
                            "3-NOP (3-nitrooxypropanol)\""),
         {"Baseline 0 11.7 0.1 321.53", "Future 0 4.68 0.08 140.23",
          "Change 0 -7.02 -0.02 -181.31"},
         0,
         0},
        {"the future's fertiliser column deleted",
         QStringLiteral("DELETE FROM [Policy Grids] WHERE GID IN (1, 2) AND GCol = 4;"),
         kStoredGridLacksReason +
             QStringLiteral("\nthe column of the data item \"Fertiliser N applied (Future)\""),
         {"Baseline 0 11.7 0.1 321.53", "Future 0 9.59 0 239.85", "Change 0 -2.11 -0.1 -81.68"},
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = project_with(QStringLiteral("rebuilt.kpp"), kSavedResults + c.sql);
        const QByteArray before = read_all(path);
        const Outcome outcome = open_in_both(path);
        ASSERT_FALSE(outcome.messages.isEmpty());
        const QString& message = outcome.messages.first();
        EXPECT_TRUE(message.startsWith(c.reason + QStringLiteral("\n\nTyped values carried over")))
            << message.toStdString();
        EXPECT_FALSE(message.contains(kScenariosChangedReason));
        EXPECT_TRUE(message.contains(
            QStringLiteral("Typed values that could not be carried over: %1").arg(c.kept_aside)));
        EXPECT_TRUE(outcome.tool.errors.contains(message)) << outcome.tool.errors.toStdString();
        EXPECT_EQ(outcome.window_totals, c.totals)
            << outcome.window_totals.join(u'|').toStdString();
        EXPECT_EQ(tool_total_rows(outcome.tool), c.totals) << outcome.tool.errors.toStdString();
        EXPECT_EQ(outcome.tool.exit_code, c.status) << outcome.tool.errors.toStdString();
        EXPECT_EQ(read_all(path), before);
    }
}

// A ticked code of a scenario that the run does not use (spelt otherwise, one the core lacks, a
// sub-component written with a first-level component's letter) is named by the window, on every
// results page as it is printed, and by the tool, in the words of the run's "Missing data"
// message, the tool exiting with status 3; the totals are those without it, worked by hand
// beside the tool's test (AnItemTheCoreLacksIsNamedAndLeftOutOfThePolicyTotals): without the
// baseline's enteric methane, 29.03 t CO2e of nitrous oxide alone and a change of 234.04;
// without the future's, 23.23 and -298.31. A class code spelt otherwise leaves the scenario's
// cows without a class, so their methane is left out as well, and named with the calculation.
TEST_F(StoredProjectFaultsTest, ACodeTheRunDoesNotUseIsNamedOnEveryResultsPageAndByTheTool) {
    const QString baseline_code =
        QStringLiteral("UPDATE [XSave Items Baseline] SET [Numbers] = '%1' WHERE [Numbers] = '%2';");
    const QStringList without_baseline_enteric{
        "Baseline 0 0 0.1 29.03", "Future 0 9.59 0.08 263.08", "Change 0 9.59 -0.02 234.04"};
    const QString baseline = QStringLiteral("Baseline scenario: ");
    const struct {
        const char* name;
        QString sql;
        QString said;
        QStringList totals;
    } cases[] = {
        {"' S12'", baseline_code.arg(" S12", "S12"),
         baseline + not_written(QStringLiteral(" S12")), without_baseline_enteric},
        {"S99", baseline_code.arg("S99", "S12"),
         baseline + QStringLiteral("the ticked component code \"S99\" names no component of the "
                                   "core database; it is not used"),
         without_baseline_enteric},
        {"C12", baseline_code.arg("C12", "S12"),
         baseline + other_level(QStringLiteral("C12"), "first-level component", "sub-component",
                                QStringLiteral("S12")),
         without_baseline_enteric},
        {"' N1'", baseline_code.arg(" N1", "N1"), baseline + not_written(QStringLiteral(" N1")),
         without_baseline_enteric},
        {"future n2",
         QStringLiteral("UPDATE [XSave Items Future] SET [Numbers] = 'n2' WHERE [Numbers] = 'N2';"),
         QStringLiteral("Future scenario: ") + not_written(QStringLiteral("n2")),
         {"Baseline 0 11.7 0.1 321.53", "Future 0 0 0.08 23.23", "Change 0 -11.7 -0.02 -298.31"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = project_with(QStringLiteral("odd.kpp"), c.sql);
        const QByteArray before = read_all(path);
        const Outcome outcome = open_in_both(path);
        const QString message = kPolicyItemsLeftOutText + QStringLiteral("\n\n") + c.said;
        EXPECT_EQ(outcome.window_totals, c.totals);
        EXPECT_EQ(tool_total_rows(outcome.tool), c.totals);
        EXPECT_EQ(outcome.tool.exit_code, 3) << outcome.tool.errors.toStdString();
        EXPECT_TRUE(outcome.tool.errors.contains(message)) << outcome.tool.errors.toStdString();
        EXPECT_TRUE(outcome.messages.contains(message))
            << outcome.messages.join(u'\n').toStdString();
        ASSERT_EQ(outcome.printed_pages.size(), 5);
        for (const QString& page : outcome.printed_pages) {
            EXPECT_TRUE(page.contains(html_escape(kPolicyItemsLeftOutText)));
            EXPECT_TRUE(page.contains(html_escape(c.said))) << page.toStdString();
        }
        EXPECT_EQ(read_all(path), before);
    }
}

// What the scenarios leave unused of the data grid, or read otherwise than its type says, is
// named by the window's calculation (its "Missing data" message and every results page) and by
// the tool (status 3), with the figures as they stand. A ticked normalisation factor of 0 or
// below, of which no share can be given, leaves its "% of" figure empty. Worked by hand: without
// the future's dairy cows the future is its 8,000 kg N alone, 8,000 x 0.00000974286 = 0.0779 t
// N2O, 23.227 t CO2e at 298, a change of -11.7 t CH4, -0.0195 t N2O and 23.227 - 321.5337 =
// -298.31 t CO2e (-298.31 / 5,000 = -5.97% of the Region's), its 40 and 60 typed cows read by no
// component. A numbers project's future choosing 3-NOP where the baseline chooses no additive
// gives the worked figures, but as a change of practice; choosing the baseline's additive, each
// row's own class stands for it, the worked figures again, with nothing to name.
TEST_F(StoredProjectFaultsTest, WhatTheScenariosLeaveUnusedOrReadOtherwiseIsNamedAlike) {
    const QString no_future_cows =
        QStringLiteral("DELETE FROM [XSave Items Future] WHERE [Numbers] = 'S12';");
    const QString numbers = QStringLiteral("UPDATE [General] SET [Project Type] = '2';");
    const QString cows_unused = QStringLiteral(
        "Future scenario: it does not tick \"Dairy cows: enteric fermentation\", which reads the "
        "2 values typed in the data grid's column 3 (\"Dairy cows (Future)\"), and no component "
        "it ticks reads them, so they are not used");
    const QStringList without_future_cows{"Baseline 0 11.7 0.1 321.53", "Future 0 0 0.08 23.23",
                                          "Change 0 -11.7 -0.02 -298.31"};
    const struct {
        const char* name;
        QString sql;
        QString named;  // in the "Missing data" message; empty: nothing is
        QStringList totals;
        QString region_share;  // the "% of Region" figure
    } cases[] = {
        {"the future's dairy cows unticked", no_future_cows, cows_unused, without_future_cows,
         "-5.97%"},
        {"the future's dairy cows unticked in a numbers project", numbers + no_future_cows,
         cows_unused, without_future_cows, "-5.97%"},
        {"a numbers project whose future chooses 3-NOP", numbers,
         QStringLiteral("Future scenario: the project changes numbers only, yet the future "
                        "chooses \"3-NOP (3-nitrooxypropanol)\" of \"Methane-inhibiting feed "
                        "additive\" for \"Dairy cows: enteric fermentation\", where the baseline "
                        "chooses \"No additive\", so the future's figures are those of another "
                        "practice as well"),
         kWorkedTotals, "-1.17%"},
        {"a numbers project whose future chooses no additive",
         numbers + QStringLiteral("UPDATE [XSave Items Future] SET [Numbers] = 'N1' "
                                  "WHERE [Numbers] = 'N2';"),
         QString(), kWorkedTotals, "-1.17%"},
        {"the Region's factor 0",
         QStringLiteral("UPDATE [Norm Factors] SET [NF Value] = 0 WHERE Title = 'Region';"),
         QString(), kWorkedTotals, QString()},
        {"the Region's factor -5000",
         QStringLiteral("UPDATE [Norm Factors] SET [NF Value] = -5000 WHERE Title = 'Region';"),
         QString(), kWorkedTotals, QString()},
    };
    // The tCO2e cell of the results page's "% of Region" row.
    const QRegularExpression region_row(QStringLiteral(
        "% of Region</small></small></font></td>\n(?:<td[^\n]*\n){3}<td[^>]*><font[^>]*>"
        "<small><small>([^<]*)</small>"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = project_with(QStringLiteral("unused.kpp"), c.sql);
        const QByteArray before = read_all(path);
        const Outcome outcome = open_in_both(path);
        EXPECT_EQ(outcome.window_totals, c.totals);
        EXPECT_EQ(tool_total_rows(outcome.tool), c.totals) << outcome.tool.errors.toStdString();
        ASSERT_EQ(outcome.tool.output.size(), 8) << outcome.tool.errors.toStdString();
        EXPECT_EQ(outcome.tool.output[6],
                  QStringLiteral("% of Region\t\t\t\t%1\t\t\t\t").arg(c.region_share));
        const QRegularExpressionMatch shown = region_row.match(outcome.results_page);
        ASSERT_TRUE(shown.hasMatch()) << outcome.results_page.toStdString();
        EXPECT_EQ(shown.captured(1), c.region_share.isEmpty() ? QStringLiteral("&nbsp;")
                                                              : html_escape(c.region_share));
        const QString message = kPolicyItemsLeftOutText + QStringLiteral("\n\n") + c.named;
        if (c.named.isEmpty()) {
            EXPECT_EQ(outcome.tool.exit_code, 0) << outcome.tool.errors.toStdString();
            EXPECT_FALSE(outcome.tool.errors.contains(kPolicyItemsLeftOutText));
            EXPECT_FALSE(outcome.results_page.contains(html_escape(kPolicyItemsLeftOutText)));
        } else {
            EXPECT_EQ(outcome.tool.exit_code, 3) << outcome.tool.errors.toStdString();
            EXPECT_TRUE(outcome.tool.errors.contains(message)) << outcome.tool.errors.toStdString();
            EXPECT_TRUE(outcome.messages.contains(message))
                << outcome.messages.join(u'\n').toStdString();
            ASSERT_EQ(outcome.printed_pages.size(), 5);
            for (const QString& page : outcome.printed_pages)
                EXPECT_TRUE(page.contains(html_escape(c.named))) << page.toStdString();
        }
        EXPECT_EQ(read_all(path), before);
    }
}

// A project whose scenarios vary both the feed additive and the nitrification inhibitor: the
// baseline chooses no additive and no inhibitor, the future 3-NOP and the inhibitor, so its grid
// has a row for each of the four combinations, as the program builds it. Cut by one row, each of
// its classes still stands in another row, yet its circumstance would be left out of every total:
// both refuse the file, naming it, while the whole grid opens.
TEST_F(StoredProjectFaultsTest, AGridUsedAsStoredWithoutACombinationOfItsClassesIsRefusedAlike) {
    QString grid = QStringLiteral(
        "UPDATE [XSave Items Baseline] SET [Numbers] = 'N9' WHERE [Numbers] = 'N10';"
        "DELETE FROM [Policy Grids];"
        "INSERT INTO [Policy Grids] VALUES (1, 0, 0, 'Methane-inhibiting feed additive'),"
        " (1, 0, 1, 'Nitrification inhibitor'), (1, 0, 2, 'Dairy cows (Baseline)'),"
        " (1, 0, 3, 'Dairy cows (Future)'), (1, 0, 4, 'Fertiliser N applied (Baseline)'),"
        " (1, 0, 5, 'Fertiliser N applied (Future)'), (2, 0, 0, ''), (2, 0, 1, ''),"
        " (2, 0, 2, 'B1'), (2, 0, 3, 'F1'), (2, 0, 4, 'B9'), (2, 0, 5, 'F9');");
    const struct {
        const char* additive;
        const char* inhibitor;
        const char* key;
    } rows[] = {{"No additive", "No inhibitor", "-1-9-"},
                {"No additive", "Nitrification inhibitor (DCD or DMPP)", "-1-10-"},
                {"3-NOP (3-nitrooxypropanol)", "No inhibitor", "-2-9-"},
                {"3-NOP (3-nitrooxypropanol)", "Nitrification inhibitor (DCD or DMPP)", "-2-10-"}};
    for (int r = 1; r <= 4; ++r) {
        const auto& row = rows[r - 1];
        grid += QStringLiteral("INSERT INTO [Policy Grids] VALUES (1, %1, 0, '%2'), (1, %1, 1, "
                               "'%3'), (2, %1, 0, '%4'), (2, %1, 1, '');")
                    .arg(QString::number(r), QLatin1String(row.additive),
                         QLatin1String(row.inhibitor), QLatin1String(row.key));
        for (int c = 2; c <= 5; ++c)
            grid += QStringLiteral("INSERT INTO [Policy Grids] VALUES (1, %1, %2, '10'), "
                                   "(2, %1, %2, '');")
                        .arg(r)
                        .arg(c);
    }
    const QString cut = QStringLiteral("DELETE FROM [Policy Grids] WHERE GID IN (1, 2) AND GRow = %1;");
    const QString without = QStringLiteral(
        "its data grid has no row for the circumstance \"%1\" (\"%2\"), though its other rows "
        "give each of its classes, and the program gives a row to every combination of them, so "
        "that circumstance would be left out of every total");
    const struct {
        const char* name;
        QString sql;
        QString said;  // empty: the file opens
    } cases[] = {
        {"the whole grid", QString(), QString()},
        {"the last row cut", cut.arg(4),
         without.arg(QStringLiteral("Methane-inhibiting feed additive: 3-NOP "
                                    "(3-nitrooxypropanol), Nitrification inhibitor: "
                                    "Nitrification inhibitor (DCD or DMPP)"),
                     QStringLiteral("-2-10-"))},
        {"the first row cut, the last moved into its place",
         cut.arg(1) + QStringLiteral("UPDATE [Policy Grids] SET GRow = 1 WHERE GRow = 4;"),
         without.arg(QStringLiteral("Methane-inhibiting feed additive: No additive, "
                                    "Nitrification inhibitor: No inhibitor"),
                     QStringLiteral("-1-9-"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = project_with(QStringLiteral("combinations.kpp"), grid + c.sql);
        const QByteArray before = read_all(path);
        const Outcome outcome = open_in_both(path);
        EXPECT_EQ(read_all(path), before);
        if (c.said.isEmpty()) {
            EXPECT_EQ(outcome.window_totals.size(), 3)
                << outcome.messages.join(u'\n').toStdString();
            EXPECT_NE(outcome.tool.exit_code, 1) << outcome.tool.errors.toStdString();
            EXPECT_EQ(tool_total_rows(outcome.tool), outcome.window_totals);
            continue;
        }
        expect_refused_alike(outcome, kDamagedPolicyProjectText.arg(path, c.said));
    }
}

// Scenarios saved without their results give no totals to tell a change by: both say so, not
// that their emissions are identical, and calculate the project's grid as stored.
TEST_F(StoredProjectFaultsTest, ScenariosWithoutSavedResultsAreNotCalledIdentical) {
    const QString path = project_with(QStringLiteral("worked.kpp"), QString());
    const Outcome outcome = open_in_both(path);
    EXPECT_EQ(outcome.messages, QStringList{kNoSavedResultsText});
    EXPECT_TRUE(outcome.tool.errors.contains(kNoSavedResultsText));
    EXPECT_FALSE(outcome.tool.errors.contains(kNoChangeText));
    const QStringList& worked = kWorkedTotals;
    EXPECT_EQ(outcome.window_totals, worked);
    EXPECT_EQ(tool_total_rows(outcome.tool), worked);
    EXPECT_EQ(outcome.tool.exit_code, 0) << outcome.tool.errors.toStdString();
}

// The worked project saved while the fertiliser's total was the same in both scenarios (29.03), so
// that only the cows' circumstances and columns were built, and its nitrification inhibitor made a
// modifier of circumstances (as a soil type is): then a scenario saved without results (an earlier
// version's import of a farm not yet calculated). The comparison reads that scenario's totals as 0,
// so the fertiliser counts as changed too: its inhibitor's two classes multiply the two additives
// into four circumstances, none of which the saved rows give, and the three typed cow values go
// aside. Both name the scenario without saved results as the cause, not a change of the
// scenarios; without saved results in either, the stored grid stands and both say that.
// Worked by hand: with results in both, 100 x 0.117 = 11.7 t CH4, 292.5 t CO2e at 25, against
// 40 x 0.117 + 60 x 0.0819 = 9.594 t, 239.85 t CO2e; rebuilt, no cell holds a typed value and
// every figure is 0.
TEST_F(StoredProjectFaultsTest, AScenarioWithoutSavedResultsIsNamedAsWhyTheGridWasRebuilt) {
    core.exec(QStringLiteral(
        "UPDATE [Modifiers] SET [Mod Type] = 1 WHERE [Modifier ID] = 5;"
        "UPDATE [Modifier Classes] SET [Mod Type] = 1 WHERE [Mod ID] = 5;"
        "INSERT INTO [Emissions] VALUES (24, 2, '-9-', 0, 0, 0.0000125, NULL, NULL, 2, '2', '', "
        "'3', '');"
        "INSERT INTO [Other impacts] VALUES (24, 2, '-9-', '-', 4.2, 2, 7, '11', '', '3', '');"));
    const QString saved = kSavedResults + QStringLiteral(
                                              "UPDATE [XSave Results Data Future] SET GData = "
                                              "'29.03' WHERE GRow = 2 AND GCol = 6;"
                                              "DELETE FROM [Components] WHERE [Comp ID] = 24;"
                                              "DELETE FROM [Policy Grids] WHERE GCol > 2;");
    const QString no_baseline = QStringLiteral("DELETE FROM [XSave Results Data Baseline];");
    const QString no_future = QStringLiteral("DELETE FROM [XSave Results Data Future];");
    const QStringList cows{"Baseline 0 11.7 0 292.5", "Future 0 9.59 0 239.85",
                           "Change 0 -2.11 0 -52.65"};
    const QStringList rebuilt{"Baseline 0 0 0 0", "Future 0 0 0 0", "Change 0 0 0 0"};
    const auto without = [](const char* scenario, const char* other) {
        return data_grid_rebuilt_text(
            {kScenarioWithoutSavedResultsReason.arg(QLatin1String(scenario), QLatin1String(other)),
             {0, 3, 0, 0},
             {}});
    };
    const struct {
        const char* name;
        QString sql;
        QString said;  // by the window, and by the tool before its figures
        QStringList totals;
    } cases[] = {
        {"both saved", QString(), QString(), cows},
        {"baseline without", no_baseline, without("baseline", "future"), rebuilt},
        {"future without", no_future, without("future", "baseline"), rebuilt},
        {"both without", no_baseline + no_future, kNoSavedResultsText, cows},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = project_with(QStringLiteral("without results.kpp"), saved + c.sql);
        const Outcome outcome = open_in_both(path);
        EXPECT_EQ(outcome.messages, c.said.isEmpty() ? QStringList() : QStringList{c.said});
        EXPECT_EQ(outcome.window_totals, c.totals);
        EXPECT_EQ(tool_total_rows(outcome.tool), c.totals) << outcome.tool.errors.toStdString();
        EXPECT_TRUE(outcome.tool.errors.contains(c.said)) << outcome.tool.errors.toStdString();
        for (const QString& elsewise : {kScenariosChangedReason, kStoredGridLacksReason})
            EXPECT_FALSE(outcome.tool.errors.contains(elsewise));
        EXPECT_EQ(outcome.tool.exit_code, c.totals == rebuilt ? 3 : 0)
            << outcome.tool.errors.toStdString();
    }
}

// A scenario's saved total stored in another form than the program writes ("292.50", " 292.5",
// "+292.5", "292,5") is that total: the comparison builds the grid the worked project stores, so
// the file opens with nothing rebuilt or kept aside, and the window and the tool give the worked
// figures, on a machine of either mark. A total with two readings ("292.500": 292.5 or 292500)
// or none ("abc") is named as why no circumstances were built; the stored grid then stands with
// its values, which give the worked figures all the same.
TEST_F(StoredProjectFaultsTest, ASavedTotalWithOneReadingIsReadAndAnotherNamed) {
    const QString total = QStringLiteral(
        "UPDATE [XSave Results Data Baseline] SET GData = '%1' WHERE GID = 6 AND GRow = 1 AND "
        "GCol = 6;");
    const struct {
        const char* text;
        const char* reason;  // empty: read as 292.5
    } cases[] = {
        {"292.50", ""},
        {" 292.5", ""},
        {"+292.5", ""},
        {"292,5", ""},
        {"292.500",
         "reads as two numbers: it may be 292.5 or 292500, which the program writes \"292.5\" "
         "and \"292500\""},
        {"abc", "is no number"},
    };
    QProcessEnvironment comma_machine = QProcessEnvironment::systemEnvironment();
    comma_machine.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    for (const char* mark : {".", ","}) {
        state.decimal_separator = QString::fromLatin1(mark);
        QStringList worked = kWorkedTotals;
        for (QString& row : worked) row.replace(u'.', state.decimal_char());
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(mark) + " " + c.text);
            const QString path = project_with(QStringLiteral("totals.kpp"),
                                              kSavedResults + total.arg(QLatin1String(c.text)));
            const QByteArray before = read_all(path);
            const Outcome outcome = open_in_both(
                path, msgbox::OK, {}, *mark == ',' ? comma_machine : QProcessEnvironment());
            EXPECT_EQ(read_all(path), before);
            EXPECT_EQ(outcome.window_totals, worked);
            EXPECT_EQ(tool_total_rows(outcome.tool), kWorkedTotals);
            EXPECT_EQ(outcome.tool.exit_code, 0) << outcome.tool.errors.toStdString();
            if (!*c.reason) {
                EXPECT_TRUE(outcome.messages.isEmpty())
                    << outcome.messages.join(u'\n').toStdString();
                EXPECT_TRUE(outcome.tool.errors.isEmpty()) << outcome.tool.errors.toStdString();
                continue;
            }
            const QString said = kUnreadSavedTotalText.arg(
                QStringLiteral("the baseline scenario's saved total of the component \"Dairy "
                               "cows: enteric fermentation\" is \"%1\", which %2")
                    .arg(QLatin1String(c.text), QLatin1String(c.reason)));
            EXPECT_EQ(outcome.messages, QStringList{said})
                << outcome.messages.join(u'\n').toStdString();
            EXPECT_TRUE(outcome.tool.errors.contains(said)) << outcome.tool.errors.toStdString();
            EXPECT_FALSE(outcome.tool.errors.contains(kDataGridRebuiltTitle));
        }
    }
}

// The worked project's feed additive with 99 further classes (101 to 199, each 0.1 t CH4 a cow):
// the scenarios change the additive, so every class of it is a circumstance, 101 in all, and
// opening asks whether to build more than 100. The project stores that grid as the window saves
// it, the worked values in rows 1 and 2 and 20 (baseline) and 30 (future) cows in the row of
// class 150.
struct ManyCircumstances {
    QString core_sql;
    QString project_sql;
};

ManyCircumstances many_circumstances() {
    ManyCircumstances made;
    struct Row {
        QString name, key;
        QStringList values;  // B1, F1, B9, F9
    };
    std::vector<Row> rows{{"No additive", "-1-", {"100", "40", "10000", "8000"}},
                          {"3-NOP (3-nitrooxypropanol)", "-2-", {"", "60", "", ""}}};
    for (int c = 101; c <= 199; ++c) {
        const QString name = QStringLiteral("Additive %1").arg(c);
        made.core_sql += QStringLiteral(
                             "INSERT INTO [Modifier Classes] VALUES (%1, '%2', 1, 2, '0', '0');"
                             "INSERT INTO [Class-Comp-Tab] VALUES (%1, 12, 'Emissions');"
                             "INSERT INTO [Emissions] VALUES (12, %1, '-%1-', 0, 0.1, 0, NULL, "
                             "NULL, 1, '1', '', '5', '');")
                             .arg(c)
                             .arg(name);
        rows.push_back({name, QStringLiteral("-%1-").arg(c),
                        c == 150 ? QStringList{"20", "30", "", ""} : QStringList{"", "", "", ""}});
    }
    made.project_sql = kSavedResults + QStringLiteral("DELETE FROM [Policy Grids] WHERE GRow > 0;");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        made.project_sql += QStringLiteral("INSERT INTO [Policy Grids] VALUES (1, %1, 0, '%2'), "
                                           "(2, %1, 0, '%3');")
                                .arg(r)
                                .arg(rows[i].name, rows[i].key);
        for (int c = 1; c <= 4; ++c)
            made.project_sql +=
                QStringLiteral("INSERT INTO [Policy Grids] VALUES (1, %1, %2, '%3'), "
                               "(2, %1, %2, '');")
                    .arg(r)
                    .arg(c)
                    .arg(rows[i].values[c - 1]);
    }
    return made;
}

// The tool answers the question Yes, as the user who asked for the figures does, says so, and
// gives the figures of the window answering Yes. Worked by hand: the baseline adds 20 x 0.1 =
// 2 t CH4 to the worked 11.7, 13.7 t, 342.5 t CO2e at 25, with the worked 29.0337 of N2O:
// 371.53; the future adds 30 x 0.1 = 3 t to the worked 9.594, 12.594 t, 314.85 t CO2e, with
// 23.227 of N2O: 338.08; a change of -1.106 t CH4 and -33.46 t CO2e. A window answering No
// builds no circumstance, says that the 101 were declined (not that the scenarios changed) and
// keeps the seven typed values aside.
TEST_F(StoredProjectFaultsTest, MoreThan100CircumstancesGiveTheToolTheWindowsFigures) {
    const ManyCircumstances made = many_circumstances();
    core.exec(made.core_sql);
    const QString path = project_with(QStringLiteral("many.kpp"), made.project_sql);
    const QByteArray before = read_all(path);

    const Outcome yes = open_in_both(path, msgbox::Yes);
    EXPECT_EQ(yes.messages, QStringList{kManyRowsQuestion});
    const QStringList worked{"Baseline 0 13.7 0.1 371.53", "Future 0 12.59 0.08 338.08",
                             "Change 0 -1.11 -0.02 -33.46"};
    EXPECT_EQ(yes.window_totals, worked);
    EXPECT_EQ(tool_total_rows(yes.tool), worked) << yes.tool.errors.toStdString();
    EXPECT_EQ(yes.tool.exit_code, 0) << yes.tool.errors.toStdString();
    EXPECT_TRUE(yes.tool.errors.contains(kCombinationsTitle + QStringLiteral(": ") +
                                         kManyRowsQuestion + QStringLiteral("\n") +
                                         QStringLiteral("kestran_bench_run: answered Yes to "
                                                        "\"Combinations\"\n")))
        << yes.tool.errors.toStdString();
    EXPECT_EQ(read_all(path), before);

    const Outcome no = open_in_both(path, msgbox::No);
    ASSERT_EQ(no.messages.size(), 2) << no.messages.join(u'\n').toStdString();
    EXPECT_EQ(no.messages[0], kManyRowsQuestion);
    EXPECT_TRUE(no.messages[1].startsWith(kManyRowsDeclined.arg(101) + kBuiltWithoutCircumstances +
                                          QStringLiteral("\n\nTyped values carried over into "
                                                         "the rebuilt grid: 0\nTyped values that "
                                                         "could not be carried over: 7")))
        << no.messages[1].toStdString();
    EXPECT_FALSE(no.messages[1].contains(kScenariosChangedReason));
    EXPECT_TRUE(no.results_page.contains(
        QStringLiteral("Typed values kept aside, not in these figures: 7.")));
    EXPECT_EQ(read_all(path), before);
}

// The zeros the calculation writes into the empty cells of the one data row left after No were
// never typed: the window shows them, but saving stores the cells empty, so the file saved after
// No, Calc and Save reopens (Yes) with the seven typed values carried back into their
// circumstances and none kept aside, the worked figures of the test above and status 0 from the
// tool, which reads the saved file both times. Until then the project page says that the
// circumstances were declined and how many typed values are kept aside.
TEST_F(StoredProjectFaultsTest, ZerosTheCalculationWroteAfterNoAreNeitherSavedNorKeptAside) {
    const ManyCircumstances made = many_circumstances();
    core.exec(made.core_sql);
    const QString path = project_with(QStringLiteral("declined.kpp"), made.project_sql);
    const QStringList worked{"Baseline 0 13.7 0.1 371.53", "Future 0 12.59 0.08 338.08",
                             "Change 0 -1.11 -0.02 -33.46"};

    QString project_page;
    QStringList calculated_row;
    const Outcome declined = open_in_both(path, msgbox::No, [&](Window& window) {
        project_page = window.folder.read(QStringLiteral("policy_project.htm"));
        window.model.select_node(QStringLiteral("R1"));
        calculated_row = row_cells(window.model.project.FixedModsData, 1);
        EXPECT_TRUE(window.model.file_save());
    });
    ASSERT_EQ(declined.messages.size(), 2) << declined.messages.join(u'\n').toStdString();
    EXPECT_TRUE(
        project_page.contains(html_escape(kManyRowsDeclined.arg(101) + kBuiltWithoutCircumstances)))
        << project_page.toStdString();
    EXPECT_TRUE(project_page.contains(QStringLiteral(
        "Typed values kept aside with the project (the grid below has no cell for them): 7.")));
    EXPECT_EQ(calculated_row, (QStringList{"0", "0", "0", "0"}));
    EXPECT_EQ(stored_grid_row(path, 1, 1), (QStringList{"", "", "", ""}));
    // The tool read the file as saved, answering Yes.
    EXPECT_EQ(tool_total_rows(declined.tool), worked) << declined.tool.errors.toStdString();
    EXPECT_EQ(declined.tool.exit_code, 0) << declined.tool.errors.toStdString();

    const Outcome reopened = open_in_both(path, msgbox::Yes);
    EXPECT_EQ(reopened.messages,
              (QStringList{kManyRowsQuestion,
                           data_grid_rebuilt_text({kSavedWithoutCircumstancesReason.arg(101),
                                                   CarriedValues{7, 0, 0, 0},
                                                   {}})}));
    EXPECT_EQ(reopened.window_totals, worked);
    EXPECT_FALSE(reopened.results_page.contains(QStringLiteral("Typed values kept aside")));
    EXPECT_EQ(tool_total_rows(reopened.tool), worked) << reopened.tool.errors.toStdString();
    EXPECT_EQ(reopened.tool.exit_code, 0) << reopened.tool.errors.toStdString();
    EXPECT_FALSE(reopened.tool.errors.contains(QStringLiteral("Typed values kept aside")));
}

// An earlier version stored the zeros the calculation wrote into the one row of the grid left
// after No as "0", and kept such zeros aside under that row's empty key when a later opening
// gave the grid its circumstances. Those zeros are the calculation's, as the empty cells this
// version stores for them: the file saved after No reopens (Yes) with the seven typed values back
// in their circumstances and nothing kept aside, in the window and the tool, as this version's
// own file does; a value typed into that row (5 cows in the future) is still a typed value, kept
// aside and counted. Opened with No, the grid stands as stored, and a save stores the zeros as
// empty cells, the form of this version. The figures are those of the test above.
TEST_F(StoredProjectFaultsTest,
       ZerosAnEarlierVersionStoredInTheRowWithoutCircumstancesAreNotTyped) {
    const ManyCircumstances made = many_circumstances();
    core.exec(made.core_sql);
    const QString saved_after_no = project_with(QStringLiteral("declined.kpp"), made.project_sql);
    open_in_both(saved_after_no, msgbox::No,
                 [](Window& window) { EXPECT_TRUE(window.model.file_save()); });
    ASSERT_EQ(stored_grid_row(saved_after_no, 1, 1), (QStringList{"", "", "", ""}));
    const QString row_of = QStringLiteral(
        "UPDATE [Policy Grids] SET GData = CASE GCol WHEN 1 THEN '%1' ELSE '%2' END "
        "WHERE GID = 1 AND GRow = 1;");
    // A row of the values kept aside with the empty key, "0" under every column id.
    const QString zeros_kept_aside = QStringLiteral(
        "INSERT INTO [Policy Grids] SELECT 5, (SELECT MAX(GRow) + 1 FROM [Policy Grids] WHERE "
        "GID = 5), GCol, CASE GCol WHEN 0 THEN '' ELSE '0' END FROM [Policy Grids] "
        "WHERE GID = 5 AND GRow = 0;");
    const struct {
        const char* name;
        QString sql;      // run on the file this version saved after No
        QStringList row;  // the row without circumstances as saved again after No
        int kept_aside;   // reopened with Yes
    } cases[] = {
        {"saved by this version", QString(), {"", "", "", ""}, 0},
        {"zeros in the row", row_of.arg("0", "0"), {"", "", "", ""}, 0},
        {"zeros kept aside", row_of.arg("0", "0") + zeros_kept_aside, {"", "", "", ""}, 0},
        {"a typed value beside the zeros", row_of.arg("5", "0"), {"", "5", "", ""}, 1},
    };
    const QStringList worked{"Baseline 0 13.7 0.1 371.53", "Future 0 12.59 0.08 338.08",
                             "Change 0 -1.11 -0.02 -33.46"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = core.file_path(QStringLiteral("earlier.kpp"));
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(saved_after_no, path));
        if (!c.sql.isEmpty()) Database::open(path).exec_script(c.sql);
        const QString copy = core.file_path(QStringLiteral("earlier copy.kpp"));
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(path, copy));

        const Outcome yes = open_in_both(path, msgbox::Yes);
        EXPECT_EQ(yes.messages,
                  (QStringList{kManyRowsQuestion,
                               data_grid_rebuilt_text({kSavedWithoutCircumstancesReason.arg(101),
                                                       CarriedValues{7, c.kept_aside, 0, 0},
                                                       {}})}));
        EXPECT_EQ(yes.window_totals, worked);
        EXPECT_EQ(yes.results_page.contains(QStringLiteral("Typed values kept aside")),
                  c.kept_aside > 0);
        EXPECT_EQ(tool_total_rows(yes.tool), worked) << yes.tool.errors.toStdString();
        EXPECT_EQ(yes.tool.exit_code, c.kept_aside > 0 ? 3 : 0) << yes.tool.errors.toStdString();
        EXPECT_EQ(yes.tool.errors.contains(
                      QStringLiteral("Typed values kept aside, not in these figures: 1.")),
                  c.kept_aside > 0);

        int kept_aside_after_no = -1;
        const Outcome no = open_in_both(copy, msgbox::No, [&](Window& window) {
            kept_aside_after_no = set_aside_count(window.model.project.SetAsideValues);
            EXPECT_TRUE(window.model.file_save());
        });
        EXPECT_EQ(no.messages, QStringList{kManyRowsQuestion});
        EXPECT_EQ(kept_aside_after_no, 7);
        EXPECT_EQ(stored_grid_row(copy, 1, 1), c.row);
    }
}

}  // namespace
}  // namespace kestran::test
