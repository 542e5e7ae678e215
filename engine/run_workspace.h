#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

#include "database.h"
#include "workspace_lock.h"

namespace kestran {

struct AssessmentRun;
class WorkspaceWriter;

// The workspace of one run: held under its lock from before it is made or read until the run
// ends, with the one connection through which every step of the run reads and writes it, so a
// step never meets another run's tables.
class RunWorkspace {
  public:
    enum class Opening { Existing, Fresh };

    // Takes the lock (waiting up to `wait`), makes a fresh workspace first when asked (refusing
    // to replace a file that is no workspace or is one of `never_replace`), then opens it.
    explicit RunWorkspace(const QString& path, Opening opening = Opening::Existing,
                          const QStringList& never_replace = {},
                          std::chrono::milliseconds wait = WorkspaceLock::kDefaultWait);
    RunWorkspace(const RunWorkspace&) = delete;
    RunWorkspace& operator=(const RunWorkspace&) = delete;

    // The connection, once the writes handed to the run's WorkspaceWriter are done; their
    // failure is thrown here.
    Database& db();

  private:
    friend class WorkspaceWriter;

    WorkspaceLock lock_;
    Database db_;
    WorkspaceWriter* writer_ = nullptr;  // while one holds the connection
};

// Gives a step the run's workspace for one call: the one the run already holds, or else one
// opened for the call (taking the lock) and closed again however the call ends.
class WorkspaceScope {
  public:
    explicit WorkspaceScope(AssessmentRun& run);
    ~WorkspaceScope();
    WorkspaceScope(const WorkspaceScope&) = delete;
    WorkspaceScope& operator=(const WorkspaceScope&) = delete;

    Database& db();

  private:
    AssessmentRun& run_;
    RunWorkspace* previous_;
    std::optional<RunWorkspace> own_;
};

}  // namespace kestran
