// The worked project on a core database an administrator or an update left otherwise than the
// runs expect: a component whose only calculation was deleted, and a row stored twice. The
// policy window and the headless run tool make the same of it.

#include <gtest/gtest.h>

#include "calculation_deleted_in_editor.h"
#include "cores_copied_in_place.h"
#include "file_bytes.h"
#include "older_core_layouts.h"
#include "page_escape.h"
#include "repeated_core_rows.h"
#include "window_and_tool.h"

namespace kestran {
namespace {

using test::Outcome;

class CoreDataFaultsTest : public test::WindowAndToolTest {
  protected:
    // The fixture's core as it is built, in place of the one an earlier case changed.
    void fresh_core() {
        const test::TempCoreDatabase own(QStringLiteral("policy_calc_fixture.sql"));
        QFile::remove(core.path());
        ASSERT_TRUE(QFile::copy(own.path(), core.path()));
    }
};

bool any_contains(const QStringList& texts, const QString& part) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const QString& text) { return text.contains(part); });
}

// "Methane from enteric fermentation", the only calculation of the dairy cows' enteric
// fermentation, deleted in Administration > Calculations: the run names the component as one it
// cannot use, in its "Missing data" message, above the figures of every results page and in the
// tool (status 3), and totals the rest: the nitrous oxide of 10,000 kg N x 0.00000974286 =
// 0.0974286 t N2O, x 298 = 29.03 t CO2e, against the future's 8,000 kg N: 0.0779429 t, 23.23.
// Without the word the project gave 0 t CH4 in both scenarios as if the cows emitted none.
TEST_F(CoreDataFaultsTest, AComponentWhoseOnlyCalculationWasDeletedIsNamedAlike) {
    test::delete_calculation_in_editor(core.path(), 12,
                                       QStringLiteral("Methane from enteric fermentation"));
    const QString named = QStringLiteral(
        "Dairy cows: enteric fermentation, calculation none: the core data gives this component "
        "no calculation, so it is left out");
    const QString path = project_with(QStringLiteral("deleted.kpp"), QString());
    const Outcome outcome = open_in_both(path);
    const QStringList totals{"Baseline 0 0 0.1 29.03", "Future 0 0 0.08 23.23"};
    EXPECT_EQ(outcome.window_totals.mid(0, 2), totals);
    EXPECT_EQ(test::tool_total_rows(outcome.tool).mid(0, 2), totals)
        << outcome.tool.errors.toStdString();
    EXPECT_TRUE(any_contains(outcome.messages, named))
        << outcome.messages.join(u'\n').toStdString();
    EXPECT_TRUE(outcome.results_page.contains(html_escape(named)));
    ASSERT_EQ(outcome.printed_pages.size(), 5);
    for (const QString& page : outcome.printed_pages)
        EXPECT_TRUE(page.contains(html_escape(named)));
    EXPECT_EQ(outcome.tool.exit_code, 3) << outcome.tool.errors.toStdString();
    EXPECT_TRUE(outcome.tool.errors.contains(named)) << outcome.tool.errors.toStdString();
}

// A calculation left out on purpose (Suspend 1) is no component without a calculation: the run
// leaves it out and says nothing, 321.53 - 292.5 = 29.03 and 263.08 - 239.85 = 23.23.
TEST_F(CoreDataFaultsTest, ASuspendedCalculationIsLeftOutWithoutAWord) {
    core.exec(QStringLiteral("UPDATE [Calculations] SET [Suspend] = 1 WHERE [Calc ID] = 17;"));
    const Outcome outcome = open_in_both(project_with(QStringLiteral("suspended.kpp"), QString()));
    const QStringList totals{"Baseline 0 0 0.1 29.03", "Future 0 0 0.08 23.23"};
    EXPECT_EQ(outcome.window_totals.mid(0, 2), totals);
    EXPECT_EQ(test::tool_total_rows(outcome.tool).mid(0, 2), totals);
    EXPECT_EQ(outcome.tool.exit_code, 0) << outcome.tool.errors.toStdString();
    EXPECT_FALSE(any_contains(outcome.messages, QStringLiteral("calculation none")));
}

// One row of each core table the policy run reads by key, stored a second time as it stood: the
// same row, counted once, so the project opens without a word and gives its worked totals
// (321.53 / 263.08; "No additive" twice would have added a circumstance, and with it the grid
// "laid out otherwise"). Stored with a field the runs read changed, the window (as it builds the
// circumstances and at Calc) and the tool refuse the core alike, naming the table and the key,
// and give no totals.
TEST_F(CoreDataFaultsTest, ACoreRowStoredTwiceCountsOnceAndOneThatDiffersIsRefusedAlike) {
    constexpr test::RepeatedCoreRow kRows[] = {
        {"Components", "[Component ID] = 12", "[Component Name] = 'Dairy cows'", "Component ID 12"},
        {"Component Structure", "[Parent ID] = 1 AND [Child ID] = 12", "[Autocheck] = 1",
         "Parent ID 1, Child ID 12"},
        {"Modifiers", "[Modifier ID] = 1", "[Classes Type] = 1", "Modifier ID 1"},
        {"Modifier Classes", "[Class ID] = 1", "[Class Name] = 'None'", "Class ID 1"},
        {"Calculations", "[Calc ID] = 17", "[Suspend] = 1", "Calc ID 17"},
        {"Emissions", "[Component ID] = 12 AND [Modifiers] = '-1-'", "[CH4] = 0.2",
         "Component ID 12, Modifiers \"-1-\""},
        {"Other impacts", "[Component ID] = 24", "[Score] = 4",
         "Component ID 24, Modifiers \"-10-\", Impact category 2"},
    };
    for (const test::RepeatedCoreRow& c : kRows) {
        for (const bool differing : {false, true}) {
            SCOPED_TRACE(test::repeated_row_case(c, differing));
            fresh_core();
            test::repeat_core_row(core.path(), c, differing);
            const QString path = project_with(QStringLiteral("repeated.kpp"), test::kSavedResults);
            const QByteArray before = test::read_all(path);
            const Outcome outcome = open_in_both(path);
            EXPECT_EQ(test::read_all(path), before);
            if (!differing) {
                EXPECT_EQ(outcome.window_totals, test::kWorkedTotals);
                EXPECT_EQ(test::tool_total_rows(outcome.tool), test::kWorkedTotals);
                EXPECT_TRUE(outcome.messages.isEmpty())
                    << outcome.messages.join(u'\n').toStdString();
                EXPECT_EQ(outcome.tool.exit_code, 0) << outcome.tool.errors.toStdString();
                continue;
            }
            const QString said = test::differing_rows_named(c);
            // The refusal alone: the project is not opened, so neither built again for a reason
            // it does not have nor left as a grid of one empty row.
            ASSERT_EQ(outcome.messages.size(), 1) << outcome.messages.join(u'\n').toStdString();
            EXPECT_TRUE(outcome.messages[0].startsWith(said)) << outcome.messages[0].toStdString();
            EXPECT_TRUE(outcome.window_totals.isEmpty())
                << outcome.window_totals.join(u'|').toStdString();
            EXPECT_EQ(outcome.tool.exit_code, 1);
            EXPECT_TRUE(outcome.tool.output.isEmpty());
            EXPECT_TRUE(outcome.tool.errors.contains(said)) << outcome.tool.errors.toStdString();
        }
    }
}

// A whole-number field of a core table the runs read by key holding a fraction or a text, as a
// hand edit with sqlite3 leaves it. Its readers took it each their own way: a statement's
// condition compares it as stored, a conversion rounds it, so that 12.4 was the enteric
// fermentation to some and no component to others, and the rule for rows stored twice, comparing
// keys as stored, let (1, 12.4, 0) stand beside (1, 12, 0). The window and the tool now refuse
// such a core alike, naming the table, the field, the value and its row, and give no totals.
TEST_F(CoreDataFaultsTest, AFractionInAWholeNumberFieldIsRefusedAlikeNamingItsPlace) {
    struct Case {
        const char* sql;
        const char* said;
    };
    const Case kCases[] = {
        {"INSERT INTO [Component Structure] VALUES (1, 12.4, 0);",
         "The core database's table \"Component Structure\" holds 12.4 in the field \"Child ID\" "
         "of its row 4, which takes whole numbers only."},
        {"INSERT INTO [Components] VALUES (1.4, 'Dairy cows', 1, 1, 0);",
         "The core database's table \"Components\" holds 1.4 in the field \"Component ID\" of "
         "its row 4, which takes whole numbers only."},
        {"INSERT INTO [Emissions] VALUES (12.4, 1, '-1-', 0, 0.2, 0, NULL, NULL, 1, '1', '', '5', "
         "'');",
         "The core database's table \"Emissions\" holds 12.4 in the field \"Component ID\" of "
         "its row 4, which takes whole numbers only."},
        {"UPDATE [Other impacts] SET [Impact category] = 2.5;",
         "The core database's table \"Other impacts\" holds 2.5 in the field \"Impact category\" "
         "of its row 1, which takes whole numbers only."},
        {"UPDATE [Calculations] SET [Component ID] = 12.4 WHERE [Calc ID] = 17;",
         "The core database's table \"Calculations\" holds 12.4 in the field \"Component ID\" of "
         "its row 1, which takes whole numbers only."},
        {"INSERT INTO [Comp-Mod] VALUES (12, 1.4);",
         "The core database's table \"Comp-Mod\" holds 1.4 in the field \"Mod ID\" of its row "
         "1, which takes whole numbers only."},
        {"UPDATE [Modifier Classes] SET [Mod ID] = 'one' WHERE [Class ID] = 2;",
         "The core database's table \"Modifier Classes\" holds \"one\" in the field \"Mod ID\" "
         "of its row 2, which takes whole numbers only."},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.sql);
        fresh_core();
        core.exec(QString::fromUtf8(c.sql));
        const QString path = project_with(QStringLiteral("fraction.kpp"), test::kSavedResults);
        const Outcome outcome = open_in_both(path);
        const QString said = QString::fromUtf8(c.said);
        ASSERT_EQ(outcome.messages.size(), 1) << outcome.messages.join(u'\n').toStdString();
        EXPECT_TRUE(outcome.messages[0].startsWith(said)) << outcome.messages[0].toStdString();
        EXPECT_TRUE(outcome.window_totals.isEmpty())
            << outcome.window_totals.join(u'|').toStdString();
        EXPECT_EQ(outcome.tool.exit_code, 1) << outcome.tool.output.join(u'|').toStdString();
        EXPECT_TRUE(outcome.tool.output.isEmpty());
        EXPECT_TRUE(outcome.tool.errors.contains(said)) << outcome.tool.errors.toStdString();
    }
}

// The worked project opened and calculated on the fixture with the enteric factor set to 0.2 with
// sqlite3. Its baseline's 100 cows without an additive: 20 t CH4, x 25 = 500, + 0.0974286 t N2O x
// 298 = 29.0337228, 529.0337228; its future's 40 without and 60 with 3-NOP (0.0819 t): 8 + 4.914 =
// 12.914 t, 322.85 + 0.07794288 x 298 = 23.22697824, 346.07697824; a change of -7.086 t and
// -182.95674456. Another copy of the fixture with one other change laid over the core in place,
// its change count equal, and the project opened and calculated again in the same program: the
// window reads the copy, as the tool does. At 0.15: 15 t, 375 + 29.0337228 = 404.0337228; 6 +
// 4.914 = 10.914 t, 272.85 + 23.22697824 = 296.07697824; -4.086 t, -107.95674456. The row twice
// alike: the worked totals. Twice, at 0.117 and 0.2: refused alike, naming the table and the key.
// At 0.15 again, of the core's size with its modification time put back: the totals at 0.15.
// Before, the window gave the totals at 0.2 again (the last copy until the file's change time was
// among its marks), and took the core with two differing rows without a word.
TEST_F(CoreDataFaultsTest, ACoreCopiedOverTheOpenOneIsReadAsTheCopyAtTheNextCalc) {
    const QStringList kCopiesTotals[] = {
        {"Baseline 0 15 0.1 404.03", "Future 0 10.91 0.08 296.08", "Change 0 -4.09 -0.02 -107.96"},
        test::kWorkedTotals,
        {},
        {"Baseline 0 15 0.1 404.03", "Future 0 10.91 0.08 296.08", "Change 0 -4.09 -0.02 -107.96"}};
    static_assert(std::size(kCopiesTotals) == std::size(test::kCoresCopiedInPlace));
    for (std::size_t i = 0; i < std::size(kCopiesTotals); ++i) {
        const test::CoreCopiedInPlace& copied = test::kCoresCopiedInPlace[i];
        SCOPED_TRACE(copied.name);
        const test::TempCoreDatabase fixture(QStringLiteral("policy_calc_fixture.sql"));
        QFile::remove(core.path());
        ASSERT_TRUE(QFile::copy(fixture.path(), core.path()));
        test::enteric_factor_at_0_2(core.path());
        const QString path = project_with(QStringLiteral("copied.kpp"), test::kSavedResults);
        const Outcome before = open_in_both(path);
        EXPECT_EQ(before.window_totals,
                  (QStringList{"Baseline 0 20 0.1 529.03", "Future 0 12.91 0.08 346.08",
                               "Change 0 -7.09 -0.02 -182.96"}))
            << before.messages.join(u'\n').toStdString();

        test::copy_over_in_place(fixture.path(), core.path(), copied);
        const Outcome after = open_in_both(path);
        if (!copied.refused) {
            EXPECT_EQ(after.window_totals, kCopiesTotals[i])
                << after.messages.join(u'\n').toStdString();
            EXPECT_EQ(test::tool_total_rows(after.tool), kCopiesTotals[i])
                << after.tool.errors.toStdString();
            EXPECT_TRUE(after.messages.isEmpty()) << after.messages.join(u'\n').toStdString();
            continue;
        }
        const QString said = test::differing_rows_named(test::kEntericRow);
        ASSERT_EQ(after.messages.size(), 1) << after.messages.join(u'\n').toStdString();
        EXPECT_TRUE(after.messages[0].startsWith(said)) << after.messages[0].toStdString();
        EXPECT_TRUE(after.window_totals.isEmpty()) << after.window_totals.join(u'|').toStdString();
        EXPECT_EQ(after.tool.exit_code, 1);
        EXPECT_TRUE(after.tool.errors.contains(said)) << after.tool.errors.toStdString();
    }
}

// The worked project (321.53 / 263.08 on a sound core) opened on a core with a differing "Modifier
// Classes" row: the window gives the refusal the tool gives (status 1) and nothing else, keeps
// the project it had (none), and a Save then has nothing of the refused file to write: its bytes
// stay as they were. Before, the window rebuilt the grid "because the scenarios have changed",
// to one empty row, and its Save wrote that over the project.
TEST_F(CoreDataFaultsTest, AProjectOpenedOnARefusedCoreIsNotRebuiltAndSaveWritesNothing) {
    const test::RepeatedCoreRow classes{"Modifier Classes", "[Class ID] = 1",
                                        "[Class Name] = 'None'", "Class ID 1"};
    test::repeat_core_row(core.path(), classes, true);
    const QString path = project_with(QStringLiteral("refused.kpp"), test::kSavedResults);
    const QByteArray before = test::read_all(path);
    ScriptedDialogService dialogs;
    for (int i = 0; i < 4; ++i) dialogs.answer_msgbox(msgbox::OK);
    SettingsStore settings;
    test::PageFolder folder;
    test::RecordingPolicyView view;
    SilentProgress progress;
    PolicyWindowCalculation calculation{
        state, dialogs, settings, progress, folder.dir.path(), view, test::fixed_stamp()};
    PolicyOpeners openers;
    state.policy_project_path.clear();
    PolicyCentralModel model(PolicyCentralParts{state, dialogs, settings, calculation, openers,
                                                folder.dir.path(), test::fixed_stamp()},
                             view);
    dialogs.answer_file(path);
    model.file_open();
    EXPECT_TRUE(state.policy_project_path.isEmpty());
    EXPECT_NE(model.project.project_modified, 1);
    // The window holds no project file: Save asks where to write it, and is cancelled.
    dialogs.answer_file(QString());
    EXPECT_FALSE(model.file_save());
    QStringList messages;
    for (const auto& a : dialogs.asked())
        if (a.kind == u"MsgBox") messages << a.prompt;
    ASSERT_EQ(messages.size(), 1) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(messages[0].startsWith(test::differing_rows_named(classes)))
        << messages[0].toStdString();
    EXPECT_EQ(test::read_all(path), before);
    const test::ToolRun tool = test::run_bench_tool(
        QString(), {QStringLiteral("--core"), core.path(), QStringLiteral("--policy"), path});
    EXPECT_EQ(tool.exit_code, 1);
    EXPECT_TRUE(tool.errors.contains(test::differing_rows_named(classes)));
}

// The worked project on a core of an older layout, left so under the open program (the program's
// start refuses such a core): the window refuses to open the project and the tool refuses the
// core, alike naming the table and the field the core lacks, and neither gives totals. Before,
// both stopped with "Item not found in this collection: Quality".
TEST_F(CoreDataFaultsTest, ACoreOfAnOlderLayoutIsRefusedAlikeNamingTheTableAndTheField) {
    for (const test::OlderCoreLayout& c : test::kOlderCoreLayouts) {
        if (!test::refused(c)) continue;
        SCOPED_TRACE(c.name);
        fresh_core();
        core.exec(QString::fromLatin1(c.change));
        const QString path = project_with(QStringLiteral("older.kpp"), test::kSavedResults);
        const QByteArray before = test::read_all(path);
        const Outcome outcome = open_in_both(path);
        EXPECT_EQ(outcome.messages, QStringList{test::older_layout_refusal(c)});
        test::expect_refused_alike(outcome, test::older_layout_refusal(c));
        EXPECT_EQ(test::read_all(path), before);
    }
}

// The policy window and the tool read nothing of the core beyond its layout (`core_layout`): on a
// core holding its tables and fields alone, every other table and field dropped, the worked
// project opens without a word and gives its totals, its results page and the five pages it
// prints (their other impacts and the references they cite among them) as on the full core.
TEST_F(CoreDataFaultsTest, TheWindowAndTheToolReadNothingOfTheCoreBeyondItsLayout) {
    const QString path = project_with(QStringLiteral("layout.kpp"), test::kSavedResults);
    const Outcome full = open_in_both(path);
    ASSERT_EQ(full.window_totals, test::kWorkedTotals);
    ASSERT_EQ(full.printed_pages.size(), 5);
    test::reduce_to_core_layout(core.path());
    const Outcome outcome = open_in_both(path);
    EXPECT_TRUE(outcome.messages.isEmpty()) << outcome.messages.join(u'\n').toStdString();
    EXPECT_EQ(outcome.window_totals, test::kWorkedTotals);
    EXPECT_EQ(outcome.results_page, full.results_page);
    EXPECT_EQ(outcome.printed_pages, full.printed_pages);
    EXPECT_EQ(outcome.tool.exit_code, 0) << outcome.tool.errors.toStdString();
    EXPECT_EQ(test::tool_total_rows(outcome.tool), test::kWorkedTotals);
}

}  // namespace
}  // namespace kestran
