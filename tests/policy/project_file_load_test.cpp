#include "project_file_load.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "data_requirements.h"
#include "dialog_service.h"
#include "grid_cells.h"
#include "policy_test_files.h"
#include "program_state.h"
#include "qt_print.h"

namespace kestran {
namespace {

using test::row_cells;

class ProjectLoadTest : public ::testing::Test {
  protected:
    // The core database names the classes the stored keys name (10 to 12).
    ProjectLoadTest() : core(QStringLiteral("policy_fixture.sql")), state(test::state_on(core)) {}
    QString path(const QString& name = QStringLiteral("project.kpp")) const {
        return dir.filePath(name);
    }
    bool load(const QString& file) {
        return load_policy_data_hub(project, file, state, dialogs, test::two_settings_factors,
                                    [this](PolicyProject& p) {
                                        selected << p.project_type;
                                        if (on_type) on_type(p);
                                    });
    }

    QTemporaryDir dir;
    test::TempCoreDatabase core;
    ProgramState state;
    ScriptedDialogService dialogs;
    PolicyProject project;
    // The types whose option handling ran, and what the handling does besides.
    QStringList selected;
    std::function<void(PolicyProject&)> on_type;
};

TEST_F(ProjectLoadTest, StoredProjectFillsEveryControl) {
    test::make_policy_project(path(), QStringLiteral("policy_project.sql"));
    project.project_modified = 0;
    project.recalc_needed = 0;
    ASSERT_TRUE(load(path()));
    EXPECT_TRUE(dialogs.asked().empty());

    ASSERT_EQ(project.List5.ListCount(), 2);
    EXPECT_EQ(project.List5.List(1), QStringLiteral("Grassland"));
    EXPECT_EQ(project.List5.ItemData(1), 7);
    EXPECT_EQ(project.project_type, QStringLiteral("3"));
    EXPECT_EQ(selected, (QStringList{"3"}));
    // Only the type's option handling marks the project changed.
    EXPECT_EQ(project.project_modified, 0);
    EXPECT_EQ(project.recalc_needed, 0);
    EXPECT_EQ(project.Text1, QStringLiteral("Notes of the project"));

    const Grid& factors = project.MSFlexGrid3;
    ASSERT_EQ(factors.Rows(), 3);
    EXPECT_EQ(row_cells(factors, 1), (QStringList{"", "Farm total", "1250.5"}));
    EXPECT_EQ(row_cells(factors, 2), (QStringList{kTick, "Sector", "42"}));

    // Row 2 arrived before row 1; both are in place.
    EXPECT_EQ(row_cells(project.FixedModsData, 1), (QStringList{"No additive", "6", "6.5"}));
    EXPECT_EQ(row_cells(project.FixedModsData, 2), (QStringList{"Nitrate additive", "7.5", ""}));
    EXPECT_EQ(project.FixedModsDataID.TextMatrix(2, 0), QStringLiteral("-11-"));
    EXPECT_EQ(project.single_data_row, 0);

    // The modifier column is read-only.
    EXPECT_FALSE(data_cell_editable(project.FixedModsDataID, 0));
    EXPECT_TRUE(data_cell_editable(project.FixedModsDataID, 1));
    EXPECT_TRUE(data_cell_editable(project.FixedModsDataID, 2));

    Grid select = project.DataSelectGrid;
    EXPECT_EQ(row_cells(select, 1), (QStringList{"Milk yield", kTick, "3", "Unknown"}));
    select.setRow(1);
    select.setCol(1);
    EXPECT_EQ(select.CellFontName(), kTickFontName);
    EXPECT_EQ(row_cells(project.ModGridDiff, 1),
              (QStringList{"Feed additive", "No additive", "Nitrate additive", "1#+3#"}));
}

TEST_F(ProjectLoadTest, NewEmptyProjectTakesTheSettingsFactors) {
    create_policy_project_db(path());
    project.project_type = QStringLiteral("2");
    project.project_modified = 0;
    ASSERT_TRUE(load(path()));
    EXPECT_EQ(project.List5.ListCount(), 0);
    EXPECT_EQ(project.project_type, QStringLiteral("2"));  // an untyped file keeps the type
    EXPECT_TRUE(selected.isEmpty());
    EXPECT_EQ(project.project_modified, 0);
    EXPECT_EQ(project.MSFlexGrid3.Rows(), 3);
    EXPECT_EQ(project.MSFlexGrid3.TextMatrix(1, 1), QStringLiteral("From settings"));
    EXPECT_EQ(project.FixedModsData.Rows(), 1);
    EXPECT_EQ(project.FixedModsData.Cols(), 1);
    EXPECT_EQ(project.FixedModsDataID.Cols(), 1);
    EXPECT_EQ(row_cells(project.DataSelectGrid, 0),
              (QStringList{"Data item", "Select", "", "Economic info"}));
    EXPECT_EQ(project.DataSelectGrid.Rows(), 1);
    EXPECT_EQ(project.ModGridDiff.Rows(), 1);
    EXPECT_EQ(project.ModGridDiff.Cols(), 4);
    EXPECT_EQ(project.single_data_row, 1);
}

// The type's handling runs on the project being loaded once the file has been read whole (its
// components and notes in) and before the stored cells fill the grids, which are written over
// what it built.
TEST_F(ProjectLoadTest, TheTypesHandlingRunsBeforeTheStoredCellsFillTheGrids) {
    test::make_policy_project(path(), QStringLiteral("policy_project.sql"));
    on_type = [](PolicyProject& p) {
        EXPECT_EQ(p.List5.ListCount(), 2);
        EXPECT_EQ(p.Text1, QStringLiteral("Notes of the project"));
        EXPECT_EQ(p.FixedModsData.Rows(), 1);
        EXPECT_EQ(p.FixedModsData.Cols(), 1);
        EXPECT_EQ(p.ModGridDiff.Rows(), 1);
        // Data and key grids wider than the stored ones (the two always have one extent), with
        // no rows: a handling that builds rows builds a layout, which the next test compares.
        p.FixedModsData = Grid(1, 4);
        p.FixedModsData.setTextMatrix(0, 1, QStringLiteral("built"));
        p.FixedModsData.setTextMatrix(0, 3, QStringLiteral("surplus"));
        p.FixedModsDataID = Grid(1, 4);
        p.DataSelectGrid.setTextMatrix(0, 0, QStringLiteral("built header"));
    };
    ASSERT_TRUE(load(path()));
    EXPECT_EQ(selected, (QStringList{"3"}));
    EXPECT_EQ(project.Text1, QStringLiteral("Notes of the project"));
    EXPECT_EQ(project.FixedModsData.Rows(), 3);
    EXPECT_EQ(project.FixedModsData.Cols(), 4);
    EXPECT_EQ(
        row_cells(project.FixedModsData, 0),
        (QStringList{"Feed additive", "Milk yield (Baseline)", "Milk yield (Future)", "surplus"}));
    EXPECT_EQ(row_cells(project.FixedModsData, 1), (QStringList{"No additive", "6", "6.5", ""}));
    EXPECT_EQ(project.FixedModsDataID.Rows(), 3);
    EXPECT_EQ(project.FixedModsDataID.Cols(), 4);
    EXPECT_EQ(project.DataSelectGrid.TextMatrix(0, 0), QStringLiteral("Data item"));
}

// The stored grid of the fixture has the rows "-10-" (6, 6.5) and "-11-" (7.5) under the ids
// "B3" and "F3". When the type's handling builds a data grid laid out otherwise, the stored
// cells would mix two layouts: the built grid and comparison stand, the stored values of the
// rows and ids it still has are carried in, the others are kept aside, and one message counts
// both. Built as stored, the stored cells fill it and nothing is said.
TEST_F(ProjectLoadTest, StoredGridLaidOutForOtherScenariosGivesWayToTheRebuiltOne) {
    test::make_policy_project(path(), QStringLiteral("policy_project.sql"));
    const auto build = [](PolicyProject& p, const QStringList& headers, const QStringList& col_ids,
                          const QStringList& keys) {
        p.FixedModsData = Grid(static_cast<int>(keys.size()) + 1, static_cast<int>(headers.size()));
        p.FixedModsDataID = Grid(p.FixedModsData.Rows(), p.FixedModsData.Cols());
        for (int c = 0; c < headers.size(); ++c) {
            p.FixedModsData.setTextMatrix(0, c, headers[c]);
            p.FixedModsDataID.setTextMatrix(0, c, col_ids[c]);
        }
        for (int r = 1; r <= keys.size(); ++r) {
            p.FixedModsDataID.setTextMatrix(r, 0, keys[r - 1]);
            p.FixedModsData.setTextMatrix(r, 0,
                                          keys[r - 1] == u"-10-"   ? "No additive"
                                          : keys[r - 1] == u"-11-" ? "Nitrate additive"
                                                                   : "Seaweed additive");
        }
        p.ModGridDiff = Grid(2, 4);
        p.ModGridDiff.setTextMatrix(1, 0, QStringLiteral("Built comparison"));
    };
    const QStringList stored_headers{"Feed additive", "Milk yield (Baseline)",
                                     "Milk yield (Future)"};
    const QStringList stored_ids{"", "B3", "F3"};
    const struct {
        const char* name;
        QStringList headers, ids, keys;
        QStringList rows;  // the data grid's rows after loading
        bool rebuilt;
        int carried, set_aside;
        QStringList aside;  // the rows of the values kept aside
        QString reason = {};  // the message's first words
    } cases[] = {
        {"as stored",
         stored_headers,
         stored_ids,
         {"-10-", "-11-"},
         {"Feed additive|Milk yield (Baseline)|Milk yield (Future)", "No additive|6|6.5",
          "Nitrate additive|7.5|"},
         false,
         0,
         0,
         {""}},
        {"other rows and columns",
         {"Feed additive", "Milk yield (Baseline)", "Grazing days (Baseline)"},
         {"", "B3", "B6"},
         {"-11-", "-12-", "-10-"},
         {"Feed additive|Milk yield (Baseline)|Grazing days (Baseline)", "Nitrate additive|7.5|",
          "Seaweed additive||", "No additive|6|"},
         true,
         2,
         1,
         {"|F3", "-10-|6.5"},
         kScenariosChangedReason},
        {"a header renamed",
         {"Feed additive", "Milk (Baseline)", "Milk yield (Future)"},
         stored_ids,
         {"-10-", "-11-"},
         {"Feed additive|Milk (Baseline)|Milk yield (Future)", "No additive|6|6.5",
          "Nitrate additive|7.5|"},
         true,
         3,
         0,
         {""},
         kLaidOutOtherwiseReason},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogService answers;
        if (c.rebuilt) answers.answer_msgbox(msgbox::OK);
        PolicyProject loaded;
        ASSERT_TRUE(
            load_policy_data_hub(loaded, path(), state, answers, test::two_settings_factors,
                                 [&](PolicyProject& p) { build(p, c.headers, c.ids, c.keys); }));
        QStringList rows;
        for (int r = 0; r < loaded.FixedModsData.Rows(); ++r)
            rows << row_cells(loaded.FixedModsData, r).join(u'|');
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(row_cells(loaded.FixedModsDataID, 0), c.rebuilt ? c.ids : stored_ids);
        EXPECT_EQ(loaded.ModGridDiff.TextMatrix(1, 0),
                  c.rebuilt ? QStringLiteral("Built comparison") : QStringLiteral("Feed additive"));
        EXPECT_TRUE(is_ticked(loaded.DataSelectGrid, 1, 1));
        EXPECT_EQ(loaded.single_data_row, 0);
        ASSERT_EQ(answers.asked().size(), c.rebuilt ? 1u : 0u);
        if (c.rebuilt) {
            EXPECT_EQ(answers.asked()[0].prompt,
                      data_grid_rebuilt_text(
                          {c.reason, CarriedValues{c.carried, c.set_aside}, {}}));
            EXPECT_TRUE(answers.asked()[0].prompt.startsWith(c.reason));
        }
        QStringList aside;
        for (int r = 0; r < loaded.SetAsideValues.Rows(); ++r)
            aside << row_cells(loaded.SetAsideValues, r).join(u'|');
        EXPECT_EQ(aside, c.aside);
    }
}

TEST_F(ProjectLoadTest, OlderFileWithoutFactorTableStillLoadsItsGrids) {
    test::make_policy_project(path(), QStringLiteral("policy_project.sql"),
                              QStringLiteral("DROP TABLE [Norm Factors];"));
    ASSERT_TRUE(load(path()));
    EXPECT_EQ(project.MSFlexGrid3.TextMatrix(2, 1), QStringLiteral("Also from settings"));
    EXPECT_EQ(project.FixedModsData.TextMatrix(1, 2), QStringLiteral("6.5"));
}

TEST_F(ProjectLoadTest, LoadingStartsFromAFreshStateButKeepsTheFlags) {
    test::make_policy_project(path(), QString());
    project.BaseLabel = QStringLiteral("/elsewhere/a.kmd");
    project.FutureLabel = QStringLiteral("/elsewhere/b.kmd");
    project.FixedModsData_Copy.setTextMatrix(1, 1, QStringLiteral("5"));
    project.CompGridID.setRows(3);
    project.project_modified = 1;
    project.recalc_needed = 0;
    ASSERT_TRUE(load(path()));
    EXPECT_TRUE(project.BaseLabel.isEmpty());
    EXPECT_TRUE(project.FutureLabel.isEmpty());
    EXPECT_TRUE(project.FixedModsData_Copy.TextMatrix(1, 1).isEmpty());
    EXPECT_EQ(project.CompGridID.Rows(), 1);
    EXPECT_EQ(project.project_modified, 1);
    EXPECT_EQ(project.recalc_needed, 0);
}

TEST_F(ProjectLoadTest, StoredCellsWithoutKeysLeaveTheSingleRowLayout) {
    test::make_policy_project(path(), QString(),
                              QStringLiteral("INSERT INTO [General] ([Project Type]) VALUES ('1');"
                                             "INSERT INTO [Components] VALUES ('Dairy cows', 5);"
                                             "INSERT INTO [Policy Grids] VALUES"
                                             " (1, 0, 0, 'Milk'), (1, 0, 1, 'Yield'),"
                                             " (1, 1, 0, ''), (1, 1, 1, '4'),"
                                             " (2, 0, 0, '1'), (2, 0, 1, '2'),"
                                             " (2, 1, 0, ''), (2, 1, 1, '');"));
    ASSERT_TRUE(load(path()));
    EXPECT_EQ(project.FixedModsData.Rows(), 2);
    EXPECT_EQ(project.FixedModsData.Cols(), 2);
    EXPECT_EQ(project.FixedModsData.TextMatrix(1, 1), QStringLiteral("4"));
    EXPECT_EQ(project.single_data_row, 1);
}

// Each file is refused with one message naming it, and the open project stays as it was. The
// damaged projects have a type, whose handling would warn of the scenarios: a file not read
// whole gets no such warning before its refusal.
TEST_F(ProjectLoadTest, UnusableFilesAreRefusedAndChangeNothing) {
    static const QString kTyped =
        QStringLiteral("INSERT INTO [General] ([Project Type]) VALUES ('3');");
    const struct {
        const char* name;
        std::function<void(const QString&)> make;
    } cases[] = {
        {"missing.kpp", [](const QString&) {}},
        {"text.kpp",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("Not a database at all\n");
         }},
        {"foreign.kpp", [](const QString& p) { create_bookmark_db(p); }},
        {"damaged.kpp",
         [](const QString& p) {
             test::make_policy_project(
                 p, QString(),
                 kTyped + QStringLiteral("DROP TABLE [Policy Grids];"
                                         "CREATE TABLE [Policy Grids] (GID LONG);"));
         }},
        {"row_index.kpp",
         [](const QString& p) {
             test::make_policy_project(
                 p, QString(),
                 kTyped + QStringLiteral("INSERT INTO [Policy Grids] VALUES (1, 35001, 0, 'x');"));
         }},
        {"col_index.kpp",
         [](const QString& p) {
             test::make_policy_project(
                 p, QString(),
                 kTyped + QStringLiteral("INSERT INTO [Policy Grids] VALUES (2, 0, 1214, 'x');"));
         }},
        {"text_index.kpp",
         [](const QString& p) {
             test::make_policy_project(
                 p, QString(),
                 kTyped + QStringLiteral("INSERT INTO [Policy Grids] VALUES (1, 'two', 0, 'x');"));
         }},
        {"negative_index.kpp",
         [](const QString& p) {
             test::make_policy_project(
                 p, QString(),
                 kTyped + QStringLiteral("INSERT INTO [Policy Grids] VALUES (3, -1, 0, 'x');"));
         }},
        // One cell far out would make a grid of 24 cells from one record.
        {"beyond_records.kpp",
         [](const QString& p) {
             test::make_policy_project(
                 p, QString(),
                 kTyped + QStringLiteral("INSERT INTO [Policy Grids] VALUES (1, 5, 3, 'x');"));
         }},
        // Four records asking for four grids of 35,001 x 1,214 cells.
        {"far_corners.kpp",
         [](const QString& p) {
             test::make_policy_project(
                 p, QString(),
                 kTyped + QStringLiteral("INSERT INTO [Policy Grids] VALUES"
                                         " (1, 35000, 1213, 'x'), (2, 35000, 1213, 'x'),"
                                         " (3, 35000, 1213, 'x'), (4, 35000, 1213, 'x');"));
         }},
        // Every cell stored, but the data grid has a row the key grid lacks.
        {"grids_disagree.kpp",
         [](const QString& p) {
             test::make_policy_project(p, QString(),
                                       kTyped + QStringLiteral("INSERT INTO [Policy Grids] VALUES"
                                                               " (1, 0, 0, 'Feed'), (1, 1, 0, 'x'),"
                                                               " (2, 0, 0, '');"));
         }},
        {"key_column_missing.kpp",
         [](const QString& p) {
             test::make_policy_project(p, QString(),
                                       kTyped + QStringLiteral("INSERT INTO [Policy Grids] VALUES"
                                                               " (1, 0, 0, 'Feed'), (2, 0, 0, ''),"
                                                               " (2, 0, 1, 'B3');"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromLatin1(c.name));
        c.make(file);
        ScriptedDialogService answers;
        answers.answer_msgbox(msgbox::OK);
        PolicyProject open;
        open.Text1 = QStringLiteral("kept");
        open.BaseLabel = QStringLiteral("/kept.kmd");
        EXPECT_FALSE(load_policy_data_hub(
            open, file, state, answers, test::two_settings_factors, [&answers](PolicyProject&) {
                answers.MsgBox(QStringLiteral("The baseline and future scenarios seem to have "
                                              "identical emissions."),
                               msgbox::OKOnly + msgbox::Exclamation,
                               QStringLiteral("No change between baseline and future"));
            }));
        ASSERT_EQ(answers.asked().size(), 1u);
        EXPECT_TRUE(answers.asked()[0].prompt.contains(file));
        EXPECT_EQ(open.Text1, QStringLiteral("kept"));
        EXPECT_EQ(open.BaseLabel, QStringLiteral("/kept.kmd"));
    }
}

// A file that says two things of one fact is refused, saying what in it contradicts itself, and
// stays as it was: a project type none of the three (an untyped project would total 0), no type
// (or no general row at all) beside the data columns only a type builds, a cell stored twice
// with two texts, two data columns of one id (the calculation would count the item twice, a
// rebuild take one column's values for the other's), and, in a data grid used as stored, two
// rows of one circumstance or a row whose key names no class (the calculation would give it the
// scenario's own classes, another circumstance's factors). A cell stored twice alike says one
// thing and loads.
TEST_F(ProjectLoadTest, StoredGridsThatContradictThemselvesAreRefusedNamingHow) {
    const struct {
        const char* name;
        const char* sql;
        const char* reason;  // empty: the file loads
    } cases[] = {
        {"type 0", "UPDATE [General] SET [Project Type] = '0';",
         "its project type is \"0\", none of the program's three (1, 2 or 3)"},
        {"type 99", "UPDATE [General] SET [Project Type] = 99;", "its project type is \"99\""},
        {"type as text", "UPDATE [General] SET [Project Type] = 'practice';",
         "its project type is \"practice\""},
        {"no type", "UPDATE [General] SET [Project Type] = NULL;",
         "it stores no project type, yet its data grid has the data columns"},
        {"a data cell stored twice", "INSERT INTO [Policy Grids] VALUES (1, 1, 1, '60');",
         "it stores the cell in row 1, column 2 of its data grid twice, as \"6\" and as \"60\""},
        {"a key stored twice", "INSERT INTO [Policy Grids] VALUES (2, 2, 0, '-12-');",
         "of its data grid's keys twice, as \"-11-\" and as \"-12-\""},
        {"a circumstance in two rows",
         "UPDATE [Policy Grids] SET [GData] = '-10-' WHERE [GID] = 2 AND [GRow] = 2 AND "
         "[GCol] = 0;",
         "its data grid gives rows 1, 2 the same circumstance"},
        {"no general row", "DELETE FROM [General];",
         "its General table holds no row, so it stores no project type, yet its data grid has "
         "the data columns"},
        {"a data column's id twice",
         "INSERT INTO [Policy Grids] VALUES (1, 0, 3, 'Milk yield (Baseline)'), (1, 1, 3, '5'),"
         " (1, 2, 3, '5'), (2, 0, 3, 'B3'), (2, 1, 3, ''), (2, 2, 3, '');",
         "in its data grid, columns 2, 4 have the same data item id \"B3\""},
        {"a kept-aside column's id twice",
         "INSERT INTO [Policy Grids] VALUES (5, 0, 0, ''), (5, 0, 1, 'B7'), (5, 0, 2, 'B7'),"
         " (5, 1, 0, '-12-'), (5, 1, 1, '1'), (5, 1, 2, '2');",
         "in the values it keeps aside, columns 2, 3 have the same data item id \"B7\""},
        {"a circumstance in a further row",
         "INSERT INTO [Policy Grids] VALUES (1, 3, 0, 'No additive'), (1, 3, 1, '50'),"
         " (1, 3, 2, '50'), (2, 3, 0, '-10-'), (2, 3, 1, ''), (2, 3, 2, '');",
         "its data grid gives rows 1, 3 the same circumstance"},
        {"a key naming a class the core lacks",
         "UPDATE [Policy Grids] SET [GData] = '-99-' WHERE [GID] = 2 AND [GRow] = 1 AND "
         "[GCol] = 0;",
         "its data grid keys row 1 \"-99-\", which names no class of the core database, so "
         "which circumstance the row's values belong to is not certain"},
        {"a key of a class and one the core lacks",
         "UPDATE [Policy Grids] SET [GData] = '-10-99-' WHERE [GID] = 2 AND [GRow] = 1 AND "
         "[GCol] = 0;",
         "keys row 1 \"-10-99-\", which names no class"},
        {"a key that is no number",
         "UPDATE [Policy Grids] SET [GData] = 'abc' WHERE [GID] = 2 AND [GRow] = 2 AND "
         "[GCol] = 0;",
         "keys row 2 \"abc\", which names no class"},
        {"a blank key",
         "UPDATE [Policy Grids] SET [GData] = '' WHERE [GID] = 2 AND [GRow] = 2 AND [GCol] = 0;",
         "its data grid gives row 2 no key, so which circumstance"},
        {"a blank first key",
         "UPDATE [Policy Grids] SET [GData] = ' ' WHERE [GID] = 2 AND [GRow] = 1 AND "
         "[GCol] = 0;",
         "its data grid gives row 1 no key"},
        {"a cell stored twice alike", "INSERT INTO [Policy Grids] VALUES (1, 1, 1, '6');", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromLatin1(c.name) + QStringLiteral(".kpp"));
        test::make_policy_project(file, QStringLiteral("policy_project.sql"),
                                  QString::fromLatin1(c.sql));
        const QByteArray before = [&] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        const bool loads = QLatin1String(c.reason).isEmpty();
        ScriptedDialogService answers;
        if (!loads) answers.answer_msgbox(msgbox::OK);
        PolicyProject open;
        open.Text1 = QStringLiteral("kept");
        EXPECT_EQ(load_policy_data_hub(open, file, state, answers, test::two_settings_factors,
                                       [](PolicyProject&) {}),
                  loads);
        QFile after(file);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), before);
        if (loads) {
            EXPECT_TRUE(answers.asked().empty());
            EXPECT_EQ(open.FixedModsData.TextMatrix(1, 1), QStringLiteral("6"));
            continue;
        }
        ASSERT_EQ(answers.asked().size(), 1u);
        const QString prompt = answers.asked()[0].prompt;
        EXPECT_TRUE(prompt.startsWith(QStringLiteral("The file \"%1\" is damaged: ").arg(file)))
            << prompt.toStdString();
        EXPECT_TRUE(prompt.contains(QLatin1String(c.reason))) << prompt.toStdString();
        EXPECT_TRUE(prompt.endsWith(QStringLiteral(". It was not opened.")));
        EXPECT_EQ(open.Text1, QStringLiteral("kept"));
    }
}

// SQLite's integrity check reads the file while the project is read: a file that fails it is
// refused for that, also where the reading finds a fault of its own, and the type's handling
// never runs; the same fault in an intact file is refused naming the fault. Damaged here by a
// header that miscounts the free pages, which the reading never looks at.
TEST_F(ProjectLoadTest, AFileFailingTheIntegrityCheckIsRefusedForThatWhateverItsReadingFinds) {
    const QString integrity =
        QStringLiteral("it fails SQLite's integrity check, so a part of it may be lost");
    const QString twice = QStringLiteral(
        "it stores the cell in row 1, column 2 of its data grid twice, as \"6\" and as \"60\"");
    const QString cell_twice = QStringLiteral("INSERT INTO [Policy Grids] VALUES (1, 1, 1, '60');");
    const struct {
        const char* name;
        QString sql;
        bool damaged;
        QString reason;
    } cases[] = {
        {"damaged, read whole", QString(), true, integrity},
        {"damaged, a cell stored twice", cell_twice, true, integrity},
        {"intact, a cell stored twice", cell_twice, false, twice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromLatin1(c.name) + QStringLiteral(".kpp"));
        test::make_policy_project(file, QStringLiteral("policy_project.sql"), c.sql);
        if (c.damaged) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray bytes = f.readAll();
            bytes[39] = static_cast<char>(bytes[39] + 3);
            ASSERT_TRUE(f.seek(0));
            ASSERT_EQ(f.write(bytes), bytes.size());
        }
        ScriptedDialogService answers;
        answers.answer_msgbox(msgbox::OK);
        PolicyProject open;
        open.Text1 = QStringLiteral("kept");
        bool handled = false;
        EXPECT_FALSE(load_policy_data_hub(open, file, state, answers, test::two_settings_factors,
                                          [&handled](PolicyProject&) { handled = true; }));
        EXPECT_FALSE(handled);
        ASSERT_EQ(answers.asked().size(), 1u);
        EXPECT_EQ(answers.asked()[0].prompt, kDamagedPolicyProjectText.arg(file, c.reason));
        EXPECT_EQ(open.Text1, QStringLiteral("kept"));
    }
}

// A data grid of 2,000 rows of one circumstance is refused naming the first five rows and how
// many more, not every row in one sentence of kilobytes.
TEST_F(ProjectLoadTest, ACircumstanceInThousandsOfRowsNamesTheFirstFiveAndCountsTheRest) {
    QStringList values;
    for (int r = 3; r <= 2001; ++r)
        values << QStringLiteral(
                      "(1, %1, 0, 'No additive'), (1, %1, 1, '50'), (1, %1, 2, '50'), "
                      "(2, %1, 0, '-10-'), (2, %1, 1, ''), (2, %1, 2, '')")
                      .arg(r);
    const QString file = path(QStringLiteral("repeated.kpp"));
    test::make_policy_project(
        file, QStringLiteral("policy_project.sql"),
        QStringLiteral("INSERT INTO [Policy Grids] VALUES %1;").arg(values.join(u", ")));
    ScriptedDialogService answers;
    answers.answer_msgbox(msgbox::OK);
    PolicyProject open;
    EXPECT_FALSE(load_policy_data_hub(open, file, state, answers, test::two_settings_factors,
                                      [](PolicyProject&) {}));
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].prompt,
              QStringLiteral("The file \"%1\" is damaged: its data grid gives rows 1, 3, 4, 5, 6, "
                             "... and 1995 more the same circumstance, so which values belong to "
                             "which circumstance is not certain. It was not opened.")
                  .arg(file));
}

// The fixture's stored grid with one circumstance given by two rows: its second row's key
// "-11-" changed to "-10-" (the row still shows "Nitrate additive"), or a third row keyed "-10-"
// that shows "No additive" as the first does, with other values (50 and 50). The type's handling
// builds the grid for both circumstances; which of the stored rows holds the values of "No
// additive" cannot be told, so none of their values goes into the rebuilt grid: they are counted
// as not carried and kept aside, each row as stored, and only the values of a circumstance named
// once are carried. A later rebuild puts them into no circumstance either.
TEST_F(ProjectLoadTest, ACircumstanceStoredInTwoRowsKeepsItsValuesAside) {
    const struct {
        const char* name;
        const char* sql;
        CarriedValues counts;
        QStringList nitrate_row;  // the rebuilt grid's second row
        QStringList aside;
        const char* repeating;  // the stored rows that give one circumstance
    } cases[] = {
        {"a key changed",
         "UPDATE [Policy Grids] SET [GData] = '-10-' WHERE [GID] = 2 AND [GRow] = 2 AND "
         "[GCol] = 0;",
         {0, 3, 3},
         {"Nitrate additive", "", ""},
         {"|B3|F3", "-10-|6|6.5", "-10-|7.5|"},
         "1, 2"},
        {"a further row",
         "INSERT INTO [Policy Grids] VALUES (1, 3, 0, 'No additive'), (1, 3, 1, '50'),"
         " (1, 3, 2, '50'), (2, 3, 0, '-10-'), (2, 3, 1, ''), (2, 3, 2, '');",
         {1, 4, 4},
         {"Nitrate additive", "7.5", ""},
         {"|B3|F3", "-10-|6|6.5", "-10-|50|50"},
         "1, 3"},
    };
    on_type = [](PolicyProject& p) {
        p.FixedModsData = Grid(3, 3);
        p.FixedModsDataID = Grid(3, 3);
        const QStringList headers{"Feed additive", "Milk yield (Baseline)", "Milk yield (Future)"};
        const QStringList ids{"", "B3", "F3"};
        for (int c = 0; c < 3; ++c) {
            p.FixedModsData.setTextMatrix(0, c, headers[c]);
            p.FixedModsDataID.setTextMatrix(0, c, ids[c]);
        }
        p.FixedModsData.setTextMatrix(1, 0, QStringLiteral("No additive"));
        p.FixedModsDataID.setTextMatrix(1, 0, QStringLiteral("-10-"));
        p.FixedModsData.setTextMatrix(2, 0, QStringLiteral("Nitrate additive"));
        p.FixedModsDataID.setTextMatrix(2, 0, QStringLiteral("-11-"));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromLatin1(c.name) + QStringLiteral(".kpp"));
        test::make_policy_project(file, QStringLiteral("policy_project.sql"),
                                  QString::fromLatin1(c.sql));
        dialogs = ScriptedDialogService();
        dialogs.answer_msgbox(msgbox::OK);
        ASSERT_TRUE(load(file));
        ASSERT_EQ(dialogs.asked().size(), 1u);
        const QString message = dialogs.asked()[0].prompt;
        // Nothing but the rows that give one circumstance keeps the stored grid from standing.
        const QString repeating =
            QStringLiteral("rows %1 of the saved grid give circumstances that other rows of it "
                           "give too")
                .arg(QLatin1String(c.repeating));
        EXPECT_EQ(message, data_grid_rebuilt_text({kUnplaceableReason, c.counts, {repeating}}));
        EXPECT_TRUE(
            message.startsWith(kUnplaceableReason + QLatin1Char('\n') + repeating + "\n\n"));
        EXPECT_TRUE(message.contains(
            QStringLiteral("carried over into the rebuilt grid: %1\n").arg(c.counts.carried)));
        EXPECT_TRUE(message.contains(
            QStringLiteral("could not be carried over: %1").arg(c.counts.set_aside)));
        EXPECT_TRUE(message.contains(QStringLiteral("%1 of them come from rows of the saved grid "
                                                    "that name the same circumstance")
                                         .arg(c.counts.repeated)));
        EXPECT_EQ(row_cells(project.FixedModsData, 1), (QStringList{"No additive", "", ""}));
        EXPECT_EQ(row_cells(project.FixedModsData, 2), c.nitrate_row);
        QStringList aside;
        for (int r = 0; r < project.SetAsideValues.Rows(); ++r)
            aside << row_cells(project.SetAsideValues, r).join(u'|');
        EXPECT_EQ(aside, c.aside);

        const Grid old_data = project.FixedModsData;
        const Grid old_ids = project.FixedModsDataID;
        const CarriedValues again = restore_data_grid(project, old_data, old_ids);
        EXPECT_EQ(again.carried, c.counts.carried);
        EXPECT_EQ(again.set_aside, c.counts.set_aside);
        EXPECT_EQ(row_cells(project.FixedModsData, 1), (QStringList{"No additive", "", ""}));
        EXPECT_EQ(row_cells(project.FixedModsData, 2), c.nitrate_row);
    }
}

// Data values saved on a machine with the other decimal mark are shown with this one's, as the
// calculation reads them, in the data grid and among the values kept aside; a value with one
// reading is taken in whatever form it was stored (an earlier version kept a cell as typed), and
// a text with two readings or none is shown as stored and named.
TEST_F(ProjectLoadTest, StoredValuesAreShownWithTheDecimalMarkInUse) {
    // A value the calculation cannot take is shown as stored, and named once on opening.
    const struct {
        const char* separator;
        const char* stored;
        const char* shown;
        const char* named;
    } cases[] = {
        {".", "6,5", "6.5", nullptr},
        {",", "6.5", "6,5", nullptr},
        {".", "6.5", "6.5", nullptr},
        {",", "6,5", "6,5", nullptr},
        {".", "0,5", "0.5", nullptr},
        {",", "1.5E+03", "1,5E+03", nullptr},
        {".", "10,005", "10.005", nullptr},
        // One reading in another form than the program writes: taken, its text kept.
        {".", "19.0", "19.0", nullptr},
        {",", "19.0", "19,0", nullptr},
        {".", "10,50", "10.50", nullptr},
        {".", ",5", ".5", nullptr},
        {",", "5.", "5,", nullptr},
        {".", "05", "05", nullptr},
        {",", "+5", "+5", nullptr},
        {".", " 5", " 5", nullptr},
        {".", "100,0", "100.0", nullptr},
        {",", "1.5e3", "1,5e3", nullptr},
        // Two readings: which number was meant is not certain.
        {".", "10,000", "10,000",
         "reads as two numbers: it may be 10 or 10000, which the program writes \"10\" and "
         "\"10000\", so which number it is is not certain"},
        {",", "10.000", "10.000", "reads as two numbers: it may be 10 or 10000"},
        {",", "21.600", "21.600", "reads as two numbers: it may be 21.6 or 21600"},
        {".", "1.000", "1.000", "reads as two numbers: it may be 1 or 1000"},
        {".", "1,5,5", "1,5,5", "is not a number"},
        {".", "abc,5", "abc,5", "is not a number"},
        {",", "-2.25", "-2,25", "is negative"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.separator) + " " + c.stored);
        const QString file = path(QStringLiteral("marks.kpp"));
        QFile::remove(file);
        const QString stored = QString::fromLatin1(c.stored);
        test::make_policy_project(
            file, QStringLiteral("policy_project.sql"),
            QStringLiteral("UPDATE [Policy Grids] SET [GData] = '%1' WHERE [GID] = 1 AND "
                           "[GRow] = 1 AND [GCol] = 2;"
                           "INSERT INTO [Policy Grids] VALUES (5, 0, 0, ''), (5, 0, 1, 'B7'),"
                           " (5, 1, 0, '-12-'), (5, 1, 1, '%1');")
                .arg(stored));
        state.decimal_separator = QString::fromLatin1(c.separator);
        const std::size_t asked = dialogs.asked().size();
        if (c.named) dialogs.answer_msgbox(msgbox::OK);
        ASSERT_TRUE(load(file));
        const QString shown = QString::fromLatin1(c.shown);
        EXPECT_EQ(project.FixedModsData.TextMatrix(1, 2), shown);
        EXPECT_EQ(project.SetAsideValues.TextMatrix(1, 1), shown);
        // The modifier column and the headers are no values.
        EXPECT_EQ(project.FixedModsData.TextMatrix(1, 0), QStringLiteral("No additive"));
        ASSERT_EQ(dialogs.asked().size(), asked + (c.named ? 1 : 0));
        if (c.named)
            EXPECT_TRUE(dialogs.asked().back().prompt.contains(QLatin1String(c.named)))
                << dialogs.asked().back().prompt.toStdString();
    }
}

// Grids as large as the limits allow load when the file stores each of their cells. (A data
// grid that long needs as many circumstances as the core's classes make: the limits are the
// same for every grid.)
TEST_F(ProjectLoadTest, LargestStoredIndexesAreAccepted) {
    test::make_policy_project(
        path(), QString(),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < "
                       "35000) INSERT INTO [Policy Grids] SELECT 3, i, 0, 'k' FROM n;"
                       "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < "
                       "1213) INSERT INTO [Policy Grids] SELECT 4, 0, i, 'c' FROM n;"));
    ASSERT_TRUE(load(path()));
    EXPECT_EQ(project.DataSelectGrid.Rows(), 35001);
    EXPECT_EQ(project.DataSelectGrid.TextMatrix(35000, 0), QStringLiteral("k"));
    EXPECT_EQ(project.ModGridDiff.Cols(), 1214);
}

}  // namespace
}  // namespace kestran
