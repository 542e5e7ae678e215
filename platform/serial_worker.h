#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace kestran {

// Runs the jobs handed to it one after another, in the order handed over, on a thread of its
// own, so that slow work (SQLite writing, mostly) overlaps what the handing thread does next.
// The first job that fails keeps its exception; the jobs after it are dropped and later ones
// not taken.
class SerialWorker {
  public:
    using Job = std::function<void()>;

    // At most `most_pending` jobs wait their turn: post() waits for room beyond that, so a
    // producer faster than the thread does not pile up work in memory.
    explicit SerialWorker(std::size_t most_pending = SIZE_MAX);
    // Drops the jobs not begun and waits for the one under way. A failure that wait() has not
    // thrown is dropped with them: that only happens while the owner is already failing.
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    // Hands a job to the thread, once there is room for it; false, and the job not taken, once
    // a job has failed.
    bool post(Job job);
    // Waits until every job handed over is done, then throws the failure of the first that
    // failed, as it was thrown; each later call throws it again.
    void wait();
    // Drops the jobs not begun, waits for the one under way and forgets any failure.
    void discard();

  private:
    void work();

    const std::size_t most_pending_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> pending_;
    bool working_ = false;
    bool closing_ = false;
    std::exception_ptr failure_;
    std::thread thread_;  // last, so it starts with everything else in place
};

}  // namespace kestran
