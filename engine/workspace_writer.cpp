#include "workspace_writer.h"

#include "assessment_run.h"

namespace kestran {

WorkspaceWriter::WorkspaceWriter(AssessmentRun& run)
    : scope_(run), workspace_(*run.workspace), db_(scope_.db()), thread_([this] { work(); }) {
    workspace_.writer_ = this;
}

WorkspaceWriter::~WorkspaceWriter() {
    {
        const std::lock_guard lock(mutex_);
        pending_.clear();
        closing_ = true;
    }
    changed_.notify_all();
    thread_.join();
    workspace_.writer_ = nullptr;
}

void WorkspaceWriter::write(Write write) {
    {
        const std::lock_guard lock(mutex_);
        if (failure_) return;
        pending_.push_back(std::move(write));
    }
    changed_.notify_all();
}

void WorkspaceWriter::finish() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return pending_.empty() && !writing_; });
    if (failure_) std::rethrow_exception(failure_);
}

void WorkspaceWriter::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return closing_ || !pending_.empty(); });
        if (pending_.empty()) return;
        const Write next = std::move(pending_.front());
        pending_.pop_front();
        writing_ = true;
        lock.unlock();
        std::exception_ptr failure;
        try {
            next(db_);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        writing_ = false;
        if (failure) {
            failure_ = failure;
            pending_.clear();
        }
        changed_.notify_all();
    }
}

}  // namespace kestran
