// A file copied over another in place, as a file manager or `cp` lays it: the file truncated and
// written, its inode kept.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace kestran::test {

// The header's change count (bytes 24 to 27) of the database file at `path`.
inline QByteArray change_count(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(28).mid(24) : QByteArray();
}

inline struct stat stat_of(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info;
}

inline long long ns_of(const timespec& time) {
    return time.tv_sec * 1'000'000'000LL + time.tv_nsec;
}

// The times a copy laid over a file leaves it: those of the write, or the access and modification
// times the file had before, put back as `touch -r` or a copier keeping times puts them. The
// system moves the file's change time all the same.
enum class LaidTimes { Written, PutBack };

// Lays the bytes of the file `copy` over the file `onto`, keeping its inode. Where the system's
// clock gives every write within one tick the same times (without the finer times Linux gives
// the next change of a file whose times were read), a copy laid within the tick of the file's
// last write and of its very size would show no change a stat can see; with its times written,
// it is dated a nanosecond later then, as a copy laid on the next tick is. With its times put
// back, the copy must be of the file's size, and then differs from it in the change time alone.
inline void lay_over_in_place(const QString& copy, const QString& onto,
                              LaidTimes laid = LaidTimes::Written) {
    QFile from(copy);
    ASSERT_TRUE(from.open(QIODevice::ReadOnly));
    const QByteArray bytes = from.readAll();
    const struct stat before = stat_of(onto);
    {
        QFile file(onto);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    const struct stat after = stat_of(onto);
    ASSERT_EQ(after.st_ino, before.st_ino);
    if (laid == LaidTimes::PutBack) {
        const timespec kept[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(onto).constData(), kept, 0), 0);
        const struct stat put_back = stat_of(onto);
        ASSERT_EQ(put_back.st_size, before.st_size) << "a copy of the file's size";
        ASSERT_EQ(ns_of(put_back.st_mtim), ns_of(before.st_mtim));
        ASSERT_NE(ns_of(put_back.st_ctim), ns_of(before.st_ctim))
            << "the system gave the change a time of its own";
        return;
    }
    if (after.st_size != before.st_size || ns_of(after.st_mtim) != ns_of(before.st_mtim) ||
        ns_of(after.st_ctim) != ns_of(before.st_ctim))
        return;
    timespec times[2] = {after.st_atim, before.st_mtim};
    if (++times[1].tv_nsec == 1'000'000'000) {
        times[1].tv_nsec = 0;
        ++times[1].tv_sec;
    }
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(onto).constData(), times, 0), 0);
}

}  // namespace kestran::test
