#include "passed_integrity_checks.h"

#include <gtest/gtest.h>
#include <time.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <thread>
#include <vector>

#include "database.h"
#include "sqlite_file_check.h"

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

// Until the clock the system stamps files with has moved past the file's last change: a state
// checked from then on is one the next write cannot leave with the same marks.
void wait_for_the_stamping_clock_to_pass(const QString& path) {
    const std::optional<FileMarks> marks = file_marks(path);
    ASSERT_TRUE(marks);
    for (;;) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        if (now.tv_sec * 1'000'000'000LL + now.tv_nsec > marks->changed_ns) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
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

SoundAndDamaged made_in(const QTemporaryDir& dir) {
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
// stamping clock had moved past its last change. However soon after the check another program
// writes a damaged copy over it in place, or renames one over it, the next reading walks it and
// refuses it, whether the check came at once after the file was written or a clock tick later.
TEST(PassedIntegrityChecks, AWriteAfterAPassedCheckIsCheckedAgainHoweverSoonItFollows) {
    QTemporaryDir dir;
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
// past its last change.
TEST(PassedIntegrityChecks, OnlyTheStateThatPassedIsLeftOutOfTheWalk) {
    QTemporaryDir dir;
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

// A session that reads more files in turn than a window holds, as the assessment list reads
// every farm it lists at each refresh: each file's state that passed stays passed, so the next
// refresh walks none of them.
TEST(PassedIntegrityChecks, EveryFileOfAListReadInTurnStaysPassed) {
    QTemporaryDir dir;
    const SoundAndDamaged made = made_in(dir);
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
