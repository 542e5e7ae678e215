#pragma once

#include <functional>

#include "database.h"
#include "page_cache_setting.h"
#include "run_workspace.h"
#include "serial_worker.h"

namespace kestran {

struct AssessmentRun;

// Writes workspace tables on a thread of its own while the run goes on with work that needs no
// workspace, so the calculating thread does not wait for SQLite. From its making until its end
// the thread holds the run's one workspace connection: every other use of the workspace in the
// run (through WorkspaceScope or RunWorkspace::db) first waits until the writes handed over are
// done. The writes run one after another in the order handed over; each reads only data that
// the run leaves unchanged until they are done.
class WorkspaceWriter {
  public:
    using Write = std::function<void(Database&)>;

    // Takes the run's workspace as WorkspaceScope does (opening one for the writer's lifetime
    // when the run holds none).
    explicit WorkspaceWriter(AssessmentRun& run);
    // Waits for the write under way and drops those not begun. A failure that finish() has not
    // thrown is dropped with them: that only happens while the run is already failing. The
    // connection's page cache setting is then as the writer found it.
    ~WorkspaceWriter();
    WorkspaceWriter(const WorkspaceWriter&) = delete;
    WorkspaceWriter& operator=(const WorkspaceWriter&) = delete;

    // Hands a write to the thread. Writes handed over after one has failed are not run.
    void write(Write write);
    // Waits until every write handed over is done, then throws the failure of the first that
    // failed, as it was thrown; each later call throws it again.
    void finish();

  private:
    WorkspaceScope scope_;
    RunWorkspace& workspace_;
    // While the writer writes, the page cache is kept small, so that SQLite writes each table's
    // new pages out on the writer's side as they fill; with the usual cache, megabytes of them
    // were left for the commit at the run's end, on the calculating thread.
    static constexpr int kWritingCacheKiB = 256;

    Database db_;
    PageCacheSetting small_cache_;  // set back after the thread has stopped
    SerialWorker worker_;
};

}  // namespace kestran
