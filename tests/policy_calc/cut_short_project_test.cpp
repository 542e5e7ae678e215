// A policy project whose writer (another program) was killed inside its transaction, its change
// in the file and the journal that undoes it beside it, opened in the policy window and in the
// headless run tool.

#include <gtest/gtest.h>

#include "file_bytes.h"
#include "journal_on_disk.h"
#include "killed_writer.h"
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

}  // namespace
}  // namespace kestran::test
