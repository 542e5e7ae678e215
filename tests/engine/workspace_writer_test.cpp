#include "workspace_writer.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <chrono>
#include <thread>

#include "database.h"
#include "page_cache_setting.h"
#include "results_test_run.h"
#include "run_workspace.h"

namespace kestran {
namespace {

class WorkspaceWriterTest : public testing::Test {
  protected:
    void SetUp() override {
        Database::open(r.state.workspace_db_path)
            .exec_script(QStringLiteral("CREATE TABLE [Written] ([Step] TEXT);"));
    }

    // A write that adds `step` to the table.
    static WorkspaceWriter::Write add(const QString& step) {
        return [step](Database& db) {
            db.execute(QStringLiteral("INSERT INTO [Written] VALUES (?)"), {step});
        };
    }

    static QStringList written(Database& db) {
        QStringList steps;
        for (Recordset rs = db.OpenRecordset(Select("Written")); !rs.Eof(); rs.MoveNext())
            steps << rs.text("Step");
        return steps;
    }

    test::ResultsRun r;
};

// The writes run on the writer's thread in the order handed over, and a step that then takes
// the workspace waits for them, so it reads what they wrote.
TEST_F(WorkspaceWriterTest, WritesRunInOrderOnTheirOwnThreadAndTheWorkspaceWaitsForThem) {
    RunWorkspace workspace(r.state.workspace_db_path);
    r.run.workspace = &workspace;
    std::thread::id writing_thread;
    {
        WorkspaceWriter writer(r.run);
        writer.write([&writing_thread](Database& db) {
            writing_thread = std::this_thread::get_id();
            // Long enough that a reader which did not wait would find nothing written.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            db.execute(QStringLiteral("INSERT INTO [Written] VALUES ('first')"));
        });
        writer.write(add(QStringLiteral("second")));
        WorkspaceScope scope(r.run);
        EXPECT_EQ(written(scope.db()), (QStringList{"first", "second"}));
        writer.write(add(QStringLiteral("third")));
        writer.finish();
    }
    EXPECT_NE(writing_thread, std::this_thread::get_id());
    EXPECT_EQ(written(workspace.db()), (QStringList{"first", "second", "third"}));
    r.run.workspace = nullptr;
}

// A write the workspace refuses fails the writer: finish() and every later use of the
// workspace throw that failure as the write threw it, and no later write runs.
TEST_F(WorkspaceWriterTest, AFailedWriteIsThrownByFinishAndStopsTheWritesAfterIt) {
    Database::open(r.state.workspace_db_path)
        .exec_script(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON [Written] "
                                    "WHEN NEW.[Step] = 'refused' "
                                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    RunWorkspace workspace(r.state.workspace_db_path);
    r.run.workspace = &workspace;
    {
        WorkspaceWriter writer(r.run);
        writer.write(add(QStringLiteral("kept")));
        writer.write(add(QStringLiteral("refused")));
        writer.write(add(QStringLiteral("after")));
        try {
            writer.finish();
            ADD_FAILURE() << "The refused write was not reported";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("disk full")))
                << e.what();
        }
        EXPECT_THROW(writer.finish(), DatabaseError);
        EXPECT_THROW(workspace.db(), DatabaseError);
        writer.write(add(QStringLiteral("later")));
    }
    EXPECT_EQ(written(workspace.db()), QStringList{"kept"});
    r.run.workspace = nullptr;
}

// A run that holds no workspace gets one for the writer's lifetime, taken as a step would take
// it; the run holds none again afterwards. A writer ended without finish() (a run failing
// elsewhere) still ends cleanly.
TEST_F(WorkspaceWriterTest, ARunWithoutAWorkspaceHasOneForTheWritersLifetime) {
    ASSERT_EQ(r.run.workspace, nullptr);
    {
        WorkspaceWriter writer(r.run);
        EXPECT_NE(r.run.workspace, nullptr);
        writer.write(add(QStringLiteral("one")));
        writer.finish();
        writer.write(add(QStringLiteral("two")));
    }
    EXPECT_EQ(r.run.workspace, nullptr);
    Database db = Database::open(r.state.workspace_db_path);
    EXPECT_EQ(written(db).value(0), QStringLiteral("one"));
}

// The writer writes with a small page cache of its own choosing; the connection's setting is
// as it was once the writer ends, whether it was finished or not.
TEST_F(WorkspaceWriterTest, TheConnectionsPageCacheSettingIsKeptOnceTheWriterEnds) {
    RunWorkspace workspace(r.state.workspace_db_path);
    r.run.workspace = &workspace;
    workspace.db().execute(QStringLiteral("PRAGMA cache_size = -3000"));
    for (const bool finished : {true, false}) {
        {
            WorkspaceWriter writer(r.run);
            writer.write(add(QStringLiteral("one")));
            if (finished) writer.finish();
        }
        EXPECT_EQ(PageCacheSetting::current(workspace.db()), -3000)
            << (finished ? "finished" : "not finished");
    }
    r.run.workspace = nullptr;
}

}  // namespace
}  // namespace kestran
