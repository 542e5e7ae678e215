#include "passed_integrity_checks.h"

#include <gtest/gtest.h>
#include <time.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

#include "database.h"
#include "sqlite_file_check.h"
#include "whole_second_disk.h"

namespace kestran {
namespace {

QByteArray bytes_of(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

void write_over(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

constexpr long long kSecond = 1'000'000'000;

long long stamping_clock_ns() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now.tv_sec * kSecond + now.tv_nsec;
}

// Until the clock the system stamps files with has reached the file system's tick after the
// file's last change: a state checked from then on is one the next write cannot leave with the
// same marks.
void wait_for_the_stamping_clock_to_pass(const QString& path) {
    const std::optional<FileMarks> marks = file_marks(path);
    ASSERT_TRUE(marks);
    while (!later_writes_leave_other_marks(stamping_clock_ns(), *marks, stamp_tick_ns(*marks)))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Until the stamping clock is early in a second, so that on a file system keeping whole seconds
// what follows at once most likely falls within that second.
void wait_for_a_new_second() {
    while (stamping_clock_ns() % kSecond > kSecond / 4)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The file at `path` written with `bytes`, the stamping clock let past it, and opened.
Database written_and_opened(const QString& path, const QByteArray& bytes) {
    write_over(path, bytes);
    wait_for_the_stamping_clock_to_pass(path);
    return Database::open_user_file(path);
}

void read_whole(const QString& path) {
    Database db = Database::open_user_file(path);
    read_and_check_integrity(db, path, [&] { db.OpenRecordset(Select(QStringLiteral("t"))); });
}

// A file of a few pages and the same file with its header miscounting its free pages, which still
// reads whole but fails SQLite's integrity check.
struct SoundAndDamaged {
    QByteArray sound;
    QByteArray damaged;
};

SoundAndDamaged made_in(const QDir& dir) {
    const QString path = dir.filePath(QStringLiteral("made.kmd"));
    Database::create(path).exec_script(QStringLiteral(
        "CREATE TABLE t (a TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
        "WHERE i < 200) INSERT INTO t SELECT 'row ' || i FROM n;"));
    SoundAndDamaged made{bytes_of(path), {}};
    made.damaged = made.sound;
    made.damaged[39] = static_cast<char>(made.damaged[39] + 3);
    QFile::remove(path);
    return made;
}

// A user's file read and checked is not walked again while it stays as it was checked, once the
// stamping clock had reached the file system's tick after its last change. However soon after the
// check another program writes a damaged copy over it in place, or renames one over it, the next
// reading walks it and refuses it, whether the check came at once after the file was written or
// a tick later; on a file system keeping whole seconds the damage then falls within the second
// the sound file was written in, and leaves the very marks the sound file had.
void expect_writes_after_a_pass_checked_again(const QDir& dir) {
    const SoundAndDamaged made = made_in(dir);
    const QString path = dir.filePath(QStringLiteral("farm.kmd"));
    const QString copy = dir.filePath(QStringLiteral("copy.kmd"));
    const struct {
        const char* how;
        std::function<void()> damage;
    } writes[] = {
        {"written over in place", [&] { write_over(path, made.damaged); }},
        {"a copy renamed over it",
         [&] {
             write_over(copy, made.damaged);
             ASSERT_EQ(std::rename(QFile::encodeName(copy), QFile::encodeName(path)), 0);
         }},
    };
    for (const bool clock_moved_on : {false, true}) {
        for (const auto& write : writes) {
            SCOPED_TRACE(std::string(write.how) + (clock_moved_on ? ", checked a tick after it "
                                                                    "was written"
                                                                  : ", checked at once"));
            wait_for_a_new_second();
            write_over(path, made.sound);
            if (clock_moved_on) wait_for_the_stamping_clock_to_pass(path);
            read_whole(path);
            write.damage();
            try {
                read_whole(path);
                ADD_FAILURE() << "the damaged file was read";
            } catch (const DatabaseError& error) {
                EXPECT_TRUE(fails_integrity_check(error)) << error.what();
            }
        }
    }
}

// A reading that passed the check leaves the walk out of the next reading of the same state; only
// that very state is left out: the file as seen then, still at its path, with the stamping clock
// past the file system's tick of its last change.
void expect_only_the_state_that_passed_left_out(const QDir& dir) {
    const SoundAndDamaged made = made_in(dir);
    const QString path = dir.filePath(QStringLiteral("farm.kmd"));
    Database db = written_and_opened(path, made.sound);
    const std::optional<FileSeen> seen = file_seen(db);
    ASSERT_TRUE(seen);
    EXPECT_FALSE(passed_before(*seen, db));
    read_whole(path);
    EXPECT_TRUE(passed_before(*seen, db));

    // Another file of the same content has marks of its own.
    const QString twin = dir.filePath(QStringLiteral("twin.kmd"));
    Database other = written_and_opened(twin, made.sound);
    const std::optional<FileSeen> twin_seen = file_seen(other);
    ASSERT_TRUE(twin_seen);
    EXPECT_FALSE(passed_before(*twin_seen, other));

    // Renamed away from the path the connection opened, the file is no longer seen there.
    ASSERT_EQ(std::rename(QFile::encodeName(twin), QFile::encodeName(path)), 0);
    EXPECT_FALSE(passed_before(*seen, db));
    EXPECT_FALSE(file_seen(db));
}

TEST(PassedIntegrityChecks, AWriteAfterAPassedCheckIsCheckedAgainHoweverSoonItFollows) {
    QTemporaryDir dir;
    expect_writes_after_a_pass_checked_again(QDir(dir.path()));
}

TEST(PassedIntegrityChecks, OnlyTheStateThatPassedIsLeftOutOfTheWalk) {
    QTemporaryDir dir;
    expect_only_the_state_that_passed_left_out(QDir(dir.path()));
}

// The same on a file system that keeps whole seconds, as ext4 made with 128-byte inodes does:
// there a file written over within the second after a check passed keeps every mark it had.
// Before, such a state was taken as passed once the stamping clock had moved past the whole
// second of its change time, and a damaged copy written within that second was read unchecked.
TEST(PassedIntegrityChecks, OnAFileSystemKeepingWholeSecondsADamagedFileIsRefused) {
    const test::WholeSecondDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "no file system keeping whole seconds could be made here: "
                     << disk.why_not().toStdString();
    const QDir dir(disk.path());
    const std::optional<FileMarks> made = [&] {
        write_over(dir.filePath(QStringLiteral("probe")), "probe");
        return file_marks(dir.filePath(QStringLiteral("probe")));
    }();
    ASSERT_TRUE(made);
    ASSERT_EQ(made->changed_ns % kSecond, 0) << "the disk keeps finer times than whole seconds";
    expect_writes_after_a_pass_checked_again(dir);
    expect_only_the_state_that_passed_left_out(dir);
}

// The rule behind both, for file systems of every tick: a file whose change time lay in a tick
// seen with the stamping clock at any time after, then written at any time from that reading on,
// is stamped in the same tick, keeping its marks, whenever the rule says the marks tell every
// later write; and the rule says so once the clock has left that tick, so a checked file is not
// walked again for ever.
TEST(PassedIntegrityChecks, AStateIsTrustedOnlyOnceNoLaterWriteCanShareItsTick) {
    const long long ticks[] = {1, 1000, 10'000'000, kSecond, 2 * kSecond};
    const long long base = 1'765'000'000 * kSecond;
    for (const long long tick : ticks) {
        SCOPED_TRACE(testing::Message() << "ticks of " << tick << " ns");
        const auto stamped = [&](long long at) { return at - at % tick; };
        const long long step = std::max(tick / 8, 1LL);
        for (long long written = base; written < base + 3 * tick; written += step) {
            FileMarks marks;
            marks.modified_ns = marks.changed_ns = stamped(written);
            for (long long clock = written; clock < written + 4 * tick; clock += step) {
                const bool trusted = later_writes_leave_other_marks(clock, marks, tick);
                EXPECT_EQ(trusted, clock >= stamped(written) + tick) << written << " " << clock;
                for (long long later = clock; trusted && later < clock + 2 * tick; later += step)
                    EXPECT_NE(stamped(later), marks.changed_ns) << written << " " << clock;
            }
        }
    }
}

// The tick a file's times show: what a coarser file system leaves, or, for a time that is no
// round value, the finest.
TEST(PassedIntegrityChecks, TheTickIsTheCoarsestTheFilesTimesShow) {
    const long long base = 1'765'000'000 * kSecond;
    const struct {
        const char* what;
        long long modified;
        long long changed;
        long long tick;
    } cases[] = {
        {"nanoseconds", base + 123'456'789, base + 123'456'789, 1},
        {"whole seconds (ext4 of 128-byte inodes)", base + kSecond, base + kSecond, kSecond},
        {"whole even seconds (FAT)", base, base, 2 * kSecond},
        {"hundredths beside even seconds (FAT's two clocks)", base, base + 230'000'000,
         2 * kSecond},
        {"microseconds", base + 123'456'000, base + 123'457'000, 1000},
        {"tenths of microseconds (NTFS)", base + 123'456'700, base + 123'456'700, 100},
    };
    for (const auto& c : cases) {
        FileMarks marks;
        marks.modified_ns = c.modified;
        marks.changed_ns = c.changed;
        EXPECT_EQ(stamp_tick_ns(marks), c.tick) << c.what;
    }
}

// A session that reads more files in turn than a window holds, as the assessment list reads
// every farm it lists at each refresh: each file's state that passed stays passed, so the next
// refresh walks none of them.
TEST(PassedIntegrityChecks, EveryFileOfAListReadInTurnStaysPassed) {
    QTemporaryDir dir;
    const SoundAndDamaged made = made_in(QDir(dir.path()));
    std::vector<QString> paths;
    for (int i = 0; i < 100; ++i) {
        paths.push_back(dir.filePath(QStringLiteral("farm %1.kmd").arg(i)));
        write_over(paths.back(), made.sound);
    }
    wait_for_the_stamping_clock_to_pass(paths.back());
    for (const QString& path : paths) read_whole(path);
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        Database db = Database::open_user_file(path);
        const std::optional<FileSeen> seen = file_seen(db);
        ASSERT_TRUE(seen);
        EXPECT_TRUE(passed_before(*seen, db));
    }
}

}  // namespace
}  // namespace kestran
