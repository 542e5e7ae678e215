#pragma once

#include <optional>

#include "file_marks.h"

namespace kestran {

class Database;

// The states of users' files that passed SQLite's integrity check in this process, so that a
// reading of a file the program holds, checked at every reading, walks the whole file again only
// once it has changed: a window reads its project or bookmark file many times between changes,
// and a walk of a large project costs a good part of a second.
//
// A state is the file's `FileMarks` (device and inode, size, modification and change times) and
// those of its write-ahead log. Every write to a file moves its change time to the system's clock
// at that moment, and no call sets it back, but the clock the system stamps files with may tick
// more coarsely than one write follows another, and the file system keeps the time only to its
// own tick (a whole second on ext2, ext3 and ext4 made with 128-byte inodes, two on FAT): a
// state is therefore taken as passed only when that clock had already reached the file system's
// next tick after the file's change time before the marks were read. A later write then leaves
// other marks, however soon it follows.

// A file as a read transaction on it is about to read it: the marks of the file the connection
// reads and of its log, and the stamping clock before they were read.
struct FileSeen {
    long long clock_ns = 0;
    FileMarks file;
    std::optional<FileMarks> log;
};

// The coarsest tick the file system may have stamped the times of `marks` in, as the times show
// it: 2 s for whole even seconds (FAT), 1 s for other whole seconds, else the largest power of ten
// of nanoseconds both times are multiples of. A time that falls on a round value on a finer file
// system is taken as the coarser tick: the file is then only checked again.
long long stamp_tick_ns(const FileMarks& marks);

// Whether every write to a file of `marks` that comes after the stamping clock read `clock_ns`
// leaves another change time, where the file system stamps times in ticks of `tick_ns`: the
// clock had reached the tick after the one the change time lies in.
bool later_writes_leave_other_marks(long long clock_ns, const FileMarks& marks, long long tick_ns);

// The file `db` reads, seen now; nothing when the connection's file is no longer the one its path
// names, or the connection is in the midst of a write of its own, which the file does not show.
std::optional<FileSeen> file_seen(const Database& db);

// Whether the file `db` reads is still as `seen`, that state passed the check before, and no
// write since can have left it so: reading it needs no new check.
bool passed_before(const FileSeen& seen, const Database& db);

// Records that the file as `seen` passed the check, when it is still so and no write can have
// come between unmarked.
void remember_passed(const FileSeen& seen, const Database& db);

}  // namespace kestran
