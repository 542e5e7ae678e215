#include "pre_processing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "admin_test_db.h"
#include "class_comp_tab.h"
#include "comp_mod_tables.h"
#include "core_test_db.h"
#include "emissions_processed.h"
#include "qt_print.h"
#include "recording_busy.h"
#include "repeated_core_rows.h"

namespace kestran {
namespace {

const QString kReminder =
    QStringLiteral("Don't forget to copy from new database folder to dbases folder.");
const QString kDone = QStringLiteral("Pre-processing done");

class PreProcessing : public testing::Test {
  protected:
    QTemporaryDir dir;
    Database db = test::make_core_db(
        dir, test::source_text(QStringLiteral("tests/admin/class_comp_tab_fixture.sql")));
    ScriptedDialogService dialogs;
    test::RecordingBusy busy;
};

// The step on its own shows the wait pointer while it rebuilds, then the reminder with an OK
// button only.
TEST_F(PreProcessing, StepThreeRebuildsThenReminds) {
    dialogs.answer_msgbox(msgbox::OK);
    pre_processing_3(db, dialogs, &busy);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].prompt, kReminder);
    EXPECT_EQ(dialogs.asked()[0].title, kDone);
    EXPECT_EQ(dialogs.asked()[0].style, msgbox::OKOnly);
    EXPECT_EQ(busy.calls, QStringList({"busy", "normal"}));
    EXPECT_GT(
        test::rows_of(db, QStringLiteral("Class-Comp-Tab"), {QStringLiteral("Class ID")}).size(),
        0u);
}

// The sequence keeps the wait pointer up from the first step to the last, repaints after each
// step, and reports step 3 only after the reminder was answered.
TEST_F(PreProcessing, SequenceRunsTheThreeStepsInOrder) {
    dialogs.answer_msgbox(msgbox::OK);
    QStringList seen;
    pre_processing_steps(db, 25, 298, dialogs, &busy, [&](int step) {
        seen << QStringLiteral("step %1 after %2 messages").arg(step).arg(dialogs.asked().size());
        busy.calls << QStringLiteral("step %1").arg(step);
    });
    EXPECT_EQ(seen, QStringList({"step 1 after 0 messages", "step 2 after 0 messages",
                                 "step 3 after 1 messages"}));
    EXPECT_EQ(busy.calls,
              QStringList({"busy", "busy", "normal", "step 1", "repaint", "busy", "normal",
                           "step 2", "repaint", "busy", "normal", "step 3", "repaint", "normal"}));
}

// Without a window the steps run with no pointer to show.
TEST_F(PreProcessing, RunsWithoutAnIndicator) {
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_NO_THROW(pre_processing_steps(db, 25, 298, dialogs));
    EXPECT_EQ(dialogs.asked().size(), 1u);
}

// The tables the three steps build, as text.
std::vector<std::vector<QStringList>> built_tables(Database& db) {
    return {test::rows_of(db, QStringLiteral("Comp-Mod"),
                          {QStringLiteral("Comp ID"), QStringLiteral("Mod ID")}),
            test::rows_of(db, QStringLiteral("Data-Comp-Calcs"),
                          {QStringLiteral("Component ID"), QStringLiteral("Data ID")}),
            test::rows_of(db, QStringLiteral("Emissions_processed_minmax"),
                          {QStringLiteral("Comp ID"), QStringLiteral("Fixed Mods")}),
            test::rows_of(
                db, QStringLiteral("Class-Comp-Tab"),
                {QStringLiteral("Class ID"), QStringLiteral("Comp ID"), QStringLiteral("Table")})};
}

// A row of a table the steps read by key stored a second time: as it stood, each step builds what
// it builds without it; with a field changed, each step refuses before it writes anything, in the
// words the runs refuse such a core with, naming the table and the key.
TEST_F(PreProcessing, ARowStoredTwiceIsReadOnceAndOneThatDiffersIsRefused) {
    const std::pair<const char*, std::function<void(Database&)>> steps[] = {
        {"step 1", [](Database& core) { rebuild_comp_mod_tables(core); }},
        {"step 2", [](Database& core) { rebuild_emissions_processed(core, 25, 298); }},
        {"step 3", [](Database& core) { rebuild_class_comp_tab(core); }},
    };
    constexpr test::RepeatedCoreRow kRows[] = {
        {"Modifier Classes", "[Class ID] = 3", "[Mod ID] = 9", "Class ID 3"},
        {"Calculations", "[Calc ID] = 100", "[Suspend] = 1", "Calc ID 100"},
        {"Components", "[Component ID] = 20", "[Type] = 1", "Component ID 20"},
    };
    const QString fixture =
        test::source_text(QStringLiteral("tests/admin/class_comp_tab_fixture.sql")) +
        QStringLiteral(
            "INSERT INTO [Calculations] ([Calc ID], [Component ID], [Suspend]) "
            "VALUES (100, 12, 0);");
    for (const auto& [name, step] : steps) {
        QTemporaryDir plain_dir;
        Database plain = test::make_core_db(plain_dir, fixture);
        step(plain);
        for (const test::RepeatedCoreRow& c : kRows) {
            for (const bool differing : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1, %2, %3")
                                 .arg(QLatin1String(name), QLatin1String(c.table),
                                      differing ? "differing" : "identical")
                                 .toStdString());
                QTemporaryDir own;
                Database core = test::make_core_db(own, fixture);
                test::repeat_core_row(core.path(), c, differing);
                const auto before = built_tables(core);
                if (!differing) {
                    step(core);
                    EXPECT_EQ(built_tables(core), built_tables(plain));
                    continue;
                }
                try {
                    step(core);
                    ADD_FAILURE() << "not refused";
                } catch (const DatabaseError& e) {
                    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(test::differing_rows_named(c)))
                        << e.what();
                }
                EXPECT_EQ(built_tables(core), before);
            }
        }
    }
}

// Step 2 processes an [Emissions] row stored again as it stood once, as the runs read it: the
// component 12 has two rows, '-3-17-' and '-17-' (0.117 t CH4), so two processed rows, each once,
// and its extremes over them; the repeat had been copied into [Emissions_processed] a second time.
TEST_F(PreProcessing, StepTwoProcessesAnEmissionsRowStoredAgainOnce) {
    const QString fixture =
        test::source_text(QStringLiteral("tests/admin/class_comp_tab_fixture.sql")) +
        QStringLiteral(
            "UPDATE [Emissions] SET [CH4] = 0.117 WHERE [Component ID] = 12 AND "
            "[Modifiers] = '-17-';");
    const QStringList fields{QStringLiteral("Comp ID"), QStringLiteral("Fixed Mods"),
                             QStringLiteral("CH4")};
    QTemporaryDir plain_dir;
    Database plain = test::make_core_db(plain_dir, fixture);
    rebuild_emissions_processed(plain, 25, 298);
    QTemporaryDir own;
    Database core = test::make_core_db(own, fixture);
    test::repeat_core_row(
        core.path(), {"Emissions", "[Component ID] = 12 AND [Modifiers] = '-17-'", "", ""}, false);
    rebuild_emissions_processed(core, 25, 298);
    const auto processed = test::rows_of(core, QStringLiteral("Emissions_processed"), fields);
    EXPECT_EQ(processed, test::rows_of(plain, QStringLiteral("Emissions_processed"), fields));
    EXPECT_EQ(std::count_if(processed.begin(), processed.end(),
                            [](const QStringList& row) { return row.value(0) == u"12"; }),
              2);
    EXPECT_EQ(built_tables(core), built_tables(plain));
}

}  // namespace
}  // namespace kestran
