#include "passed_integrity_checks.h"

#include <sqlite3.h>
#include <time.h>

#include <algorithm>
#include <deque>
#include <mutex>

#include "database.h"
#include "database_file_access.h"

namespace kestran {
namespace {

// The marks of a file and of its log that passed.
struct PassedState {
    FileMarks file;
    std::optional<FileMarks> log;
    bool operator==(const PassedState&) const = default;
};

// Every file a session reads in turn stays remembered: the assessment list reads each farm it
// lists at every refresh, and with fewer states kept than farms listed, each would be let go
// before its next reading and walked every time. Beyond these, the oldest state is let go, and
// its file is then only checked again.
constexpr std::size_t kStatesKept = 4096;

struct Passed {
    std::mutex mutex;
    std::deque<PassedState> states;
};

Passed& passed() {
    // Never destroyed: a worker thread may check a file while the program ends.
    static auto* const kept = new Passed;
    return *kept;
}

// The clock the system stamps a file's times with, which may lag the precise clock by a tick.
long long stamping_clock_ns() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

std::optional<PassedState> state_now(const Database& db) {
    if (sqlite3_txn_state(db.handle(), "main") == SQLITE_TXN_WRITE) return std::nullopt;
    const std::optional<FileMarks> file = file_marks(db.path());
    // Read after the marks: a file renamed over the path before they were read is told here.
    if (!file || !still_at_its_path(db)) return std::nullopt;
    return PassedState{*file, file_marks(db.path() + QStringLiteral("-wal"))};
}

// The tick of one time: the file system truncates a time to its tick, so a coarse tick leaves
// every time a multiple of it.
long long time_tick_ns(long long time_ns) {
    constexpr long long kSecond = 1'000'000'000;
    if (time_ns % (2 * kSecond) == 0) return 2 * kSecond;
    long long tick = 1;
    while (tick < kSecond && time_ns % (tick * 10) == 0) tick *= 10;
    return tick;
}

// Whether every write to the file and its log after the marks were seen leaves other marks.
bool clock_moved_past(const FileSeen& seen) {
    const auto past = [&](const FileMarks& marks) {
        return later_writes_leave_other_marks(seen.clock_ns, marks, stamp_tick_ns(marks));
    };
    return past(seen.file) && (!seen.log || past(*seen.log));
}

// The file as `seen`, when it is still so and any write since would have shown.
std::optional<PassedState> unchanged_since(const FileSeen& seen, const Database& db) {
    const PassedState was{seen.file, seen.log};
    if (!clock_moved_past(seen) || state_now(db) != was) return std::nullopt;
    return was;
}

}  // namespace

long long stamp_tick_ns(const FileMarks& marks) {
    return std::max(time_tick_ns(marks.modified_ns), time_tick_ns(marks.changed_ns));
}

bool later_writes_leave_other_marks(long long clock_ns, const FileMarks& marks, long long tick_ns) {
    // A write from the end of the tick the change time lies in on is stamped in a later tick.
    const long long tick_start =
        marks.changed_ns - ((marks.changed_ns % tick_ns) + tick_ns) % tick_ns;
    return clock_ns >= tick_start + tick_ns;
}

std::optional<FileSeen> file_seen(const Database& db) {
    const long long clock = stamping_clock_ns();
    const std::optional<PassedState> now = state_now(db);
    if (!now) return std::nullopt;
    return FileSeen{clock, now->file, now->log};
}

bool passed_before(const FileSeen& seen, const Database& db) {
    const std::optional<PassedState> state = unchanged_since(seen, db);
    if (!state) return false;
    Passed& p = passed();
    const std::lock_guard lock(p.mutex);
    return std::find(p.states.begin(), p.states.end(), *state) != p.states.end();
}

void remember_passed(const FileSeen& seen, const Database& db) {
    const std::optional<PassedState> state = unchanged_since(seen, db);
    if (!state) return;
    Passed& p = passed();
    const std::lock_guard lock(p.mutex);
    // One state a file: an earlier one of the same file can no longer be met.
    std::erase_if(p.states, [&](const PassedState& s) {
        return s.file.device == state->file.device && s.file.inode == state->file.inode;
    });
    if (p.states.size() >= kStatesKept) p.states.pop_front();
    p.states.push_back(*state);
}

}  // namespace kestran
