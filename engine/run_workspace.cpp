#include "run_workspace.h"

#include "assessment_run.h"
#include "user_database_files.h"
#include "workspace_writer.h"

namespace kestran {
namespace {

Database open_workspace(const QString& path, RunWorkspace::Opening opening,
                        const QStringList& never_replace) {
    if (opening == RunWorkspace::Opening::Fresh) create_workspace_db(path, never_replace);
    Database db = Database::open(path);
    // The workspace is scratch, made anew at every start: waiting for the disk after each
    // rewrite would only slow the run, and a crash loses nothing that a run cannot remake.
    db.execute(QStringLiteral("PRAGMA synchronous = OFF"));
    return db;
}

}  // namespace

RunWorkspace::RunWorkspace(const QString& path, Opening opening, const QStringList& never_replace,
                           std::chrono::milliseconds wait)
    : lock_(path, wait), db_(open_workspace(path, opening, never_replace)) {}

Database& RunWorkspace::db() {
    if (writer_) writer_->finish();
    return db_;
}

WorkspaceScope::WorkspaceScope(AssessmentRun& run) : run_(run), previous_(run.workspace) {
    if (previous_) return;
    own_.emplace(run.state.workspace_db_path);
    run_.workspace = &*own_;
}

WorkspaceScope::~WorkspaceScope() { run_.workspace = previous_; }

Database& WorkspaceScope::db() { return run_.workspace->db(); }

}  // namespace kestran
