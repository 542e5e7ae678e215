/*
 * One thread takes jobs from a queue guarded by a single mutex. A single condition variable wakes
 * posters waiting for room, wait() and discard() waiting for idleness, and the thread waiting for
 * work. A failure the thread records stops post() and is rethrown by wait() until discard() clears
 * it.
 */
#include "serial_worker.h"

namespace kestran {

SerialWorker::SerialWorker(std::size_t most_pending)
    : most_pending_(most_pending), thread_([this] { work(); }) {}

SerialWorker::~SerialWorker() {
    {
        const std::lock_guard lock(mutex_);
        // The queue is cleared before closing because work() returns only once the queue is empty.
        pending_.clear();
        closing_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

bool SerialWorker::post(Job job) {
    {
        std::unique_lock lock(mutex_);
        // A poster waits for room, or gives up as soon as a job has failed.
        changed_.wait(lock, [this] { return failure_ || pending_.size() < most_pending_; });
        if (failure_) return false;
        pending_.push_back(std::move(job));
    }
    changed_.notify_all();
    return true;
}

void SerialWorker::wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return pending_.empty() && !working_; });
    if (failure_) std::rethrow_exception(failure_);
}

void SerialWorker::discard() {
    std::unique_lock lock(mutex_);
    pending_.clear();
    changed_.wait(lock, [this] { return !working_; });
    // Cleared after the running job ends, since that job may still have failed.
    failure_ = nullptr;
}

void SerialWorker::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return closing_ || !pending_.empty(); });
        if (pending_.empty()) return;
        const Job next = std::move(pending_.front());
        pending_.pop_front();
        working_ = true;
        // The job runs unlocked so post() and wait() are not blocked while it runs.
        lock.unlock();
        // Room for one more job waiting.
        changed_.notify_all();
        std::exception_ptr failure;
        try {
            next();
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        working_ = false;
        if (failure) {
            failure_ = failure;
            // The jobs after a failed one are dropped.
            pending_.clear();
        }
        changed_.notify_all();
    }
}

}  // namespace kestran
