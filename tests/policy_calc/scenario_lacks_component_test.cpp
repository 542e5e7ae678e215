// A policy project whose scenarios differ in the components they tick, opened and calculated by
// the policy window and by the headless run tool: both give the same figures and the same
// answer. A component the future lacks, where the future farm gave up an activity, is the
// change the project measures: the baseline alone calculates it, and nothing is named. A
// component the project lists that the baseline lacks, and values typed where no ticked
// component reads them, are named, as the figures stand without them.

#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "build_paths.h"
#include "file_bytes.h"
#include "page_escape.h"
#include "window_and_tool.h"

namespace kestran::test {
namespace {

// The grid column whose id is `id` ("B1", "F45"), or -1.
int data_column(const PolicyProject& project, const QString& id) {
    const Grid& ids = project.FixedModsDataID;
    for (int c = 0; c < ids.Cols(); ++c)
        if (ids.TextMatrix(0, c) == id) return c;
    return -1;
}

// The data grid row of the circumstance `name` (its first column), or -1.
int circumstance_row(const PolicyProject& project, const QString& name) {
    const Grid& data = project.FixedModsData;
    for (int r = 1; r < data.Rows(); ++r)
        if (data.TextMatrix(r, 0) == name) return r;
    return -1;
}

class ScenarioLacksComponentTest : public WindowAndToolTest {
  protected:
    // The run on a copy of the shipped core database, so that nothing of the program folder is
    // changed.
    void use_shipped_core() {
        const QString copy = core.file_path(QStringLiteral("shipped.mdb"));
        ASSERT_TRUE(QFile::copy(
            build_paths::program_dir() + QStringLiteral("/dbases/kestran1.mdb"), copy));
        state.core_db_path = copy;
    }

    // A practice project made as a user makes it in the policy window on the shipped core: New,
    // "Change in practices project", the baseline imported from a farm housed on solid manure,
    // the future from the herd fed 3-NOP and housed no longer (its results give no solid manure
    // and the comparison builds the grid), the data typed, Save. The baseline's 100 cows without
    // additive are housed 62 % of the year; the future's 40 without additive and 60 fed 3-NOP,
    // its housing columns left empty.
    void project_from_two_farms(const QString& path) {
        use_shipped_core();
        const QString farm_a = core.file_path(QStringLiteral("housed.kmd"));
        const QString farm_b = core.file_path(QStringLiteral("fed 3-NOP.kmd"));
        make_farm_file(farm_a, QStringLiteral("dairy housed on solid manure"),
                       QStringLiteral("policy_dairy_farms.sql"));
        make_farm_file(farm_b, QStringLiteral("dairy fed 3-NOP"),
                       QStringLiteral("policy_dairy_farms.sql"));
        ScriptedDialogService dialogs;
        SettingsStore settings;
        PageFolder folder;
        RecordingPolicyView view;
        SilentProgress progress;
        PolicyWindowCalculation calculation{
            state, dialogs, settings, progress, folder.dir.path(), view, fixed_stamp()};
        PolicyOpeners openers;
        state.policy_project_path.clear();
        PolicyCentralModel model(PolicyCentralParts{state, dialogs, settings, calculation, openers,
                                                    folder.dir.path(), fixed_stamp()},
                                 view);
        dialogs.answer_file(path);
        model.file_new();
        ASSERT_EQ(state.policy_project_path, path);
        model.option_click(QStringLiteral("3"));
        dialogs.answer_file(farm_a);
        model.import_baseline();
        dialogs.answer_file(farm_b);
        model.import_future();
        const PolicyProject& project = model.project;
        const int no_additive = circumstance_row(project, QStringLiteral("No additive"));
        const int fed_3nop = circumstance_row(project, QStringLiteral("3-NOP (3-nitrooxypropanol)"));
        const int b1 = data_column(project, QStringLiteral("B1"));
        const int f1 = data_column(project, QStringLiteral("F1"));
        const int b45 = data_column(project, QStringLiteral("B45"));
        const int f45 = data_column(project, QStringLiteral("F45"));
        ASSERT_GT(no_additive, 0);
        ASSERT_GT(fed_3nop, 0);
        ASSERT_GT(b1, 0);
        ASSERT_GT(f1, 0);
        ASSERT_GT(b45, 0);
        // The housing is asked of the future too: the component takes part, the future lacks it.
        EXPECT_GT(f45, 0);
        model.cell_edited(no_additive, b1, QStringLiteral("100"));
        model.cell_edited(no_additive, b45, QStringLiteral("62"));
        model.cell_edited(no_additive, f1, QStringLiteral("40"));
        model.cell_edited(fed_3nop, f1, QStringLiteral("60"));
        EXPECT_TRUE(model.file_save());
        for (const auto& asked : dialogs.asked())
            if (asked.kind == u"MsgBox")
                ADD_FAILURE() << "said while the project was made: " << asked.prompt.toStdString();
    }
};

// Worked by hand on the worked project (100 cows without additive, 10,000 kg N under the
// inhibitor in the baseline; 40 cows without additive and 60 fed 3-NOP, 8,000 kg N, in the
// future): 11.7 t CH4 at 25 is 292.5 and 0.0974 t N2O at 298 is 29.03, so 321.53; the future's
// 4.68 + 4.914 = 9.594 t CH4 is 239.85, with its 0.0779 t N2O 263.08. The future without the
// fertiliser is its cows alone, 239.85, a change of -81.68; the baseline without it 292.5, a
// change of -29.42. On the shipped core the farm housed on solid manure adds 62 cow-years at
// 0.005986584 t CH4 (0.3712 t, 9.28 t CO2e) and 0.00132151 t N2O (0.0819 t, 24.42 t CO2e) to
// the enteric 292.5: 326.2 for 12.07 t CH4, against the future's 239.85, a change of -86.35.
// The core gains the fertiliser's indirect N2O (48), which reads fertiliser N as well, for a
// project that lists it in place of the direct N2O, which neither scenario then ticks.
TEST_F(ScenarioLacksComponentTest, OnlyAComponentTheBaselineLacksOrValuesNoneReadsAreNamed) {
    core.exec(QStringLiteral(
        "INSERT INTO [Components] VALUES (48, 'Mineral fertiliser N: indirect N2O', 3, 2, 0);"
        "INSERT INTO [Data-Comp-Calcs] VALUES (48, 9);"));
    const QString future_cells_emptied = QStringLiteral(
        "UPDATE [Policy Grids] SET GData = '' WHERE GID = 1 AND GRow > 0 AND GCol = 4;");
    // The future saved as the wizard saves it without the fertiliser: its results hold the cows
    // alone, so the comparison builds the grid the project stores.
    const QString no_future_fertiliser = QStringLiteral(
        "DELETE FROM [XSave Items Future] WHERE [Numbers] = 'S24';"
        "INSERT INTO [XSave Results Data Baseline] VALUES (6, 1, 0, '12'), (6, 1, 6, '292.5'),"
        " (6, 2, 0, '24'), (6, 2, 6, '29.03');"
        "INSERT INTO [XSave Results Data Future] VALUES (6, 1, 0, '12'), (6, 1, 6, '239.85');");
    const QStringList future_without_fertiliser{"Baseline 0 11.7 0.1 321.53",
                                                "Future 0 9.59 0 239.85",
                                                "Change 0 -2.11 -0.1 -81.68"};
    const struct {
        const char* name;
        std::function<QString()> make;
        QStringList totals;
        QString named;  // in the "Missing data" message, on every results page and by the tool
    } cases[] = {
        {"the future without the fertiliser, nothing typed for it",
         [&] {
             return project_with(QStringLiteral("no future fertiliser.kpp"),
                                 no_future_fertiliser + future_cells_emptied);
         },
         future_without_fertiliser, QString()},
        {"made from two farms, the future without housed solid manure",
         [&] {
             const QString path = core.file_path(QStringLiteral("two farms.kpp"));
             project_from_two_farms(path);
             return path;
         },
         {"Baseline 0 12.07 0.08 326.2", "Future 0 9.59 0 239.85", "Change 0 -2.48 -0.08 -86.35"},
         QString()},
        {"the future without the fertiliser, its 8,000 kg N still typed",
         [&] {
             return project_with(QStringLiteral("typed for no component.kpp"),
                                 no_future_fertiliser);
         },
         future_without_fertiliser,
         QStringLiteral("Future scenario: it does not tick \"Mineral fertiliser N: direct N2O\", "
                        "which reads the 1 value typed in the data grid's column 5 (\"Fertiliser "
                        "N applied (Future)\"), and no component it ticks reads them, so they are "
                        "not used")},
        {"the baseline without the fertiliser, nothing typed for it",
         [&] {
             return project_with(
                 QStringLiteral("no baseline fertiliser.kpp"),
                 QStringLiteral("DELETE FROM [XSave Items Baseline] WHERE [Numbers] = 'S24';"
                                "UPDATE [Policy Grids] SET GData = '' WHERE GID = 1 AND GRow > 0 "
                                "AND GCol = 3;"));
         },
         {"Baseline 0 11.7 0 292.5", "Future 0 9.59 0.08 263.08", "Change 0 -2.11 0.08 -29.42"},
         QStringLiteral("Baseline scenario: it does not tick \"Mineral fertiliser N: direct "
                        "N2O\", which the project lists, so its totals leave it out")},
        {"a component row of a code neither scenario ticks",
         [&] {
             return project_with(
                 QStringLiteral("listed, ticked by neither.kpp"),
                 QStringLiteral("UPDATE [Components] SET [Comp ID] = 48 WHERE [Comp ID] = 24;"
                                "UPDATE [Policy Grids] SET GData = '' WHERE GID = 1 AND GRow > 0 "
                                "AND GCol IN (3, 4);"));
         },
         {"Baseline 0 11.7 0 292.5", "Future 0 9.59 0 239.85", "Change 0 -2.11 0 -52.65"},
         QStringLiteral("Both scenarios: neither ticks \"Mineral fertiliser N: indirect N2O\", "
                        "which the project lists, so their totals leave it out")},
    };
    const QString fixture_core = state.core_db_path;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.core_db_path = fixture_core;
        const QString path = c.make();
        if (HasFatalFailure()) return;
        const QByteArray before = read_all(path);
        const Outcome outcome = open_in_both(path);
        EXPECT_EQ(read_all(path), before);
        EXPECT_EQ(outcome.window_totals, c.totals)
            << outcome.window_totals.join(u'\n').toStdString();
        EXPECT_EQ(tool_total_rows(outcome.tool), c.totals) << outcome.tool.errors.toStdString();
        ASSERT_EQ(outcome.printed_pages.size(), 5);
        if (c.named.isEmpty()) {
            // Nothing at all is said: the scenarios are as the project was made from them.
            EXPECT_TRUE(outcome.messages.isEmpty()) << outcome.messages.join(u'\n').toStdString();
            for (const QString& page : outcome.printed_pages)
                EXPECT_FALSE(page.contains(html_escape(kPolicyItemsLeftOutText)));
            EXPECT_TRUE(outcome.tool.errors.isEmpty()) << outcome.tool.errors.toStdString();
            EXPECT_EQ(outcome.tool.exit_code, 0) << outcome.tool.errors.toStdString();
            continue;
        }
        // Scenarios saved without results are said to be so as well.
        QStringList left_out;
        for (const QString& said : outcome.messages)
            if (said.contains(kPolicyItemsLeftOutText)) left_out << said;
        const QString message = kPolicyItemsLeftOutText + QStringLiteral("\n\n") + c.named;
        EXPECT_EQ(left_out, QStringList{message}) << outcome.messages.join(u'\n').toStdString();
        for (const QString& page : outcome.printed_pages) {
            EXPECT_TRUE(page.contains(html_escape(kPolicyItemsLeftOutText)));
            EXPECT_TRUE(page.contains(html_escape(c.named))) << page.toStdString();
        }
        EXPECT_TRUE(outcome.tool.errors.contains(message)) << outcome.tool.errors.toStdString();
        EXPECT_EQ(outcome.tool.exit_code, 3) << outcome.tool.errors.toStdString();
    }
}

}  // namespace
}  // namespace kestran::test
