#include "workspace_writer.h"

#include "assessment_run.h"

namespace kestran {

WorkspaceWriter::WorkspaceWriter(AssessmentRun& run)
    : scope_(run),
      workspace_(*run.workspace),
      db_(scope_.db()),
      small_cache_(db_, kWritingCacheKiB) {
    workspace_.writer_ = this;
}

WorkspaceWriter::~WorkspaceWriter() { workspace_.writer_ = nullptr; }

void WorkspaceWriter::write(Write write) {
    worker_.post([this, write = std::move(write)] { write(db_); });
}

void WorkspaceWriter::finish() { worker_.wait(); }

}  // namespace kestran
