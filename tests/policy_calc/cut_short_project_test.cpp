// A policy project whose writer (another program) was killed inside its transaction, its change
// in the file and the journal that undoes it beside it, opened in the policy window and in the
// headless run tool; and a farm file and a project left so, or in write-ahead mode without the
// log's index, where no file can be made beside them.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "database.h"
#include "file_bytes.h"
#include "file_management.h"
#include "folder_taking_no_writes.h"
#include "journal_on_disk.h"
#include "killed_writer.h"
#include "log_writer.h"
#include "qt_print.h"
#include "sqlite_file_check.h"
#include "user_database_files.h"
#include "window_and_tool.h"

namespace kestran::test {
namespace {

// The worked project with every cell of its grids deleted in a change cut short: the window's
// File, Open and the tool each read it as its last commit left it, the engine undoing the change
// first as it does for every file the program may write, and both give the worked figures without
// a word; no journal is left, and the tool's reading leaves the file byte for byte as committed.
// The tool reads it as it reads a farm file in that state, and as the window does.
TEST_F(WindowAndToolTest, AProjectWhoseWriterWasKilledOpensAsItsLastCommitLeftIt) {
    const JournalOnDisk as_the_program_writes;
    const QString path = project_with(QStringLiteral("cut short.kpp"), kSavedResults);
    const QString journal = path + QStringLiteral("-journal");
    const QString cut_short = QStringLiteral("DELETE FROM [Policy Grids]");

    cut_short_by_a_killed_writer(path, cut_short);
    const Outcome opened = open_in_both(path);
    EXPECT_EQ(opened.messages, QStringList());
    EXPECT_EQ(opened.window_totals, kWorkedTotals);
    EXPECT_FALSE(QFile::exists(journal));

    const QByteArray committed = read_all(path);
    cut_short_by_a_killed_writer(path, cut_short);
    const ToolRun tool = run_bench_tool(
        QString(), {QStringLiteral("--core"), core.path(), QStringLiteral("--policy"), path});
    EXPECT_EQ(tool.exit_code, 0) << tool.errors.toStdString();
    EXPECT_EQ(tool_total_rows(tool), kWorkedTotals) << tool.errors.toStdString();
    EXPECT_EQ(read_all(path), committed);
    EXPECT_FALSE(QFile::exists(journal));
}

// A farm file and a policy project that another program left where the engine cannot read them:
// on a disk mounted read-only, beside the journal of a change cut short, which the engine cannot
// undo there; or, on such a disk or in a folder the user may not write (the file writable or
// not), in write-ahead mode without the log's index, which the engine cannot make there, the log
// beside the file holding a commit or gone. The window's opening (the main window's of the farm,
// the policy window's File, Open of the project) and the headless tool give both kinds the same
// words, which name the file and what lies beside it and say what to do
// (`unfinished_change_text`, `missing_log_index_text`), and read nothing of it; the file and what
// lies beside it stay as they were. Before, the window called such a farm "not a KESTRAN farm
// assessment file", and both called such a project "not a KESTRAN policy project file, or it is
// damaged"; the tool called the write-ahead file in a folder the user may not write "attempt to
// write a readonly database".
TEST_F(WindowAndToolTest, AFileTheEngineCannotReadWhereItLiesIsToldAlikeByWindowAndTool) {
    const JournalOnDisk as_the_program_writes;
    using Way = FolderTakingNoWrites::Way;
    // What the window said of the file, and the tool's run.
    struct Told {
        QStringList window;
        ToolRun tool;
    };
    struct State {
        QString left;
        std::function<void(const QString& path, const QString& change)> leave;
        std::function<QString(const QString& path)> said;
        QString beside;  // what the words name beside the file
        std::vector<Way> ways;
    };
    std::vector<State> states{{QStringLiteral("beside the journal of a change cut short"),
                               cut_short_by_a_killed_writer,
                               unfinished_change_text,
                               QStringLiteral("-journal"),
                               {Way::DiskReadOnly}}};
    for (const LogLeft& log : kLogsLeft)
        states.push_back({QString::fromUtf8(log.left),
                          [&log](const QString& path, const QString& change) {
                              left_without_log_index(path, change, log);
                          },
                          missing_log_index_text,
                          QStringLiteral("-shm"),
                          {Way::DiskReadOnly, Way::FolderDenied, Way::FolderAndFilesDenied}});
    for (const auto& place : FolderTakingNoWrites::kCases) {
        for (const State& state : states) {
            if (std::find(state.ways.begin(), state.ways.end(), place.way) == state.ways.end())
                continue;
            SCOPED_TRACE(testing::Message() << place.where << ", " << state.left.toStdString());
            FolderTakingNoWrites folder(place.way);
            ASSERT_TRUE(folder.ready()) << folder.why_not().toStdString();
            const struct {
                const char* kind;
                QString path;
                std::function<void(const QString& path)> make;
                QString change;
                std::function<Told(const QString& path)> open;
            } kinds[] = {
                {"farm file", folder.filePath(QStringLiteral("dairy.kmd")),
                 [](const QString& path) {
                     create_farm_save_db(path);
                     Database::open(path).exec_script(QStringLiteral(
                         "INSERT INTO [XSave Farm] VALUES ('Hill'); INSERT INTO [XSave Items] "
                         "VALUES ('E1'), ('C1'); INSERT INTO [XSave Data] VALUES (1, 120);"));
                 },
                 QStringLiteral("UPDATE [XSave Data] SET [User Data] = 0"),
                 [&](const QString& path) {
                     return Told{
                         {farm_assessment_file_refusal(path).value_or(QStringLiteral("opened"))},
                         run_bench_tool(QString(), {QStringLiteral("--core"), core.path(),
                                                    QStringLiteral("--workspace"),
                                                    core.file_path(QStringLiteral("ws.mdb")),
                                                    QStringLiteral("--no-mitigation"), path})};
                 }},
                {"policy project", folder.filePath(QStringLiteral("project.kpp")),
                 [](const QString& path) {
                     make_policy_project(path, QStringLiteral("policy_calc_project.sql"),
                                         kSavedResults);
                 },
                 QStringLiteral("DELETE FROM [Policy Grids]"),
                 [&](const QString& path) {
                     const Outcome opened = open_in_both(path);
                     EXPECT_TRUE(opened.window_totals.isEmpty());
                     return Told{opened.messages, opened.tool};
                 }},
            };
            for (const auto& kind : kinds) {
                kind.make(kind.path);
                state.leave(kind.path, kind.change);
            }
            const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
            ASSERT_TRUE(folder.close()) << folder.why_not().toStdString();
            for (const auto& kind : kinds) {
                SCOPED_TRACE(kind.kind);
                const QByteArray bytes = read_all(kind.path);
                const QString said = state.said(kind.path);
                ASSERT_TRUE(said.contains(kind.path + state.beside));
                const Told told = kind.open(kind.path);
                EXPECT_EQ(told.window, QStringList{said});
                EXPECT_EQ(told.tool.exit_code, 1);
                EXPECT_TRUE(told.tool.output.isEmpty());
                EXPECT_TRUE(told.tool.errors.contains(said)) << told.tool.errors.toStdString();
                EXPECT_EQ(read_all(kind.path), bytes);
                EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), left);
            }
        }
    }
}

}  // namespace
}  // namespace kestran::test
