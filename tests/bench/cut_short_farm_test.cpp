// A farm assessment file whose writer (another program) was killed inside its transaction, or is
// still at work in it, opened by the main window and run by the headless run tool.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "bench_tool_run.h"
#include "build_paths.h"
#include "file_bytes.h"
#include "file_management.h"
#include "journal_on_disk.h"
#include "killed_writer.h"
#include "sqlite_file_check.h"

namespace kestran {
namespace {

const QString kCoreDb =
    kestran::build_paths::program_dir() + QStringLiteral("/dbases/kestran1.mdb");

// What a reader of the farm file gave: the window's opening "opened" or its refusal, the tool's
// total row or, for a run that stopped, what it said.
struct FarmReader {
    const char* who;
    std::function<QString(const QTemporaryDir& dir, const QString& farm)> read;
    const char* whole;  // what it gives for the reference dairy farm, read whole
};

const FarmReader kReaders[] = {
    {"the main window's opening",
     [](const QTemporaryDir&, const QString& farm) {
         return farm_assessment_file_refusal(farm).value_or(QStringLiteral("opened"));
     },
     "opened"},
    {"the run tool",
     [](const QTemporaryDir& dir, const QString& farm) {
         const test::ToolRun run = test::run_bench_tool(
             dir.path(),
             {QStringLiteral("--core"), kCoreDb, QStringLiteral("--workspace"),
              dir.filePath(QStringLiteral("ws.mdb")), QStringLiteral("--no-mitigation"), farm});
         return run.exit_code == 0 ? run.output.value(1) : run.errors;
     },
     "TOTAL\t429.3810226\t0"},
};

const char* const kCutShort = "UPDATE [XSave Data] SET [User Data] = 0";

// The reference dairy farm with every quantity set to 0 in a change cut short: the window opens
// it and the tool runs it as its last commit left it, the engine undoing the change first as it
// does for every file the program may write; the tool's total is the 429.3810226 of the reference
// farm tests, where the change would have given 0. The file is byte for byte as committed and no
// journal is left. Before, the tool, whose reading of the farm may not write it, refused it, "a
// change to it was cut short", while the window opened it whole and read a policy project in that
// state whole.
TEST(CutShortFarm, AFarmWhoseWriterWasKilledOpensAsItsLastCommitLeftIt) {
    const test::JournalOnDisk as_the_program_writes;
    for (const FarmReader& reader : kReaders) {
        SCOPED_TRACE(reader.who);
        QTemporaryDir dir;
        const QString farm = test::save_dairy_farm(dir);
        const QByteArray committed = test::read_all(farm);
        test::cut_short_by_a_killed_writer(farm, QString::fromLatin1(kCutShort));

        EXPECT_EQ(reader.read(dir, farm), QString::fromLatin1(reader.whole));
        EXPECT_EQ(test::read_all(farm), committed);
        EXPECT_FALSE(QFile::exists(farm + QStringLiteral("-journal")));
    }
}

// The same change while its writer is still at work, holding the file's lock: the window and the
// tool both tell the file as in use once the wait for the lock runs out, and leave the writer's
// change in the file and its journal beside it, for the writer to commit or undo.
TEST(CutShortFarm, AFarmAnotherProgramIsWritingIsToldAsInUseByWindowAndTool) {
    const test::JournalOnDisk as_the_program_writes;
    for (const FarmReader& reader : kReaders) {
        SCOPED_TRACE(reader.who);
        QTemporaryDir dir;
        const QString farm = test::save_dairy_farm(dir);
        const test::WriterAtWork writer(farm, QString::fromLatin1(kCutShort));
        const QByteArray at_work = test::read_all(farm);

        EXPECT_TRUE(reader.read(dir, farm).contains(file_in_use_text(farm)));
        EXPECT_EQ(test::read_all(farm), at_work);
        EXPECT_TRUE(QFile::exists(farm + QStringLiteral("-journal")));
    }
}

}  // namespace
}  // namespace kestran
