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

// Lays the bytes of the file `copy` over the file `onto`, keeping its inode. A copy laid within
// the clock tick of the file's last write and of its very size would show no change a stat can
// see; it is dated a nanosecond later then, as a copy laid on the next tick is.
inline void lay_over_in_place(const QString& copy, const QString& onto) {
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
    if (after.st_size != before.st_size || after.st_mtim.tv_sec != before.st_mtim.tv_sec ||
        after.st_mtim.tv_nsec != before.st_mtim.tv_nsec)
        return;
    timespec times[2] = {after.st_atim, before.st_mtim};
    if (++times[1].tv_nsec == 1'000'000'000) {
        times[1].tv_nsec = 0;
        ++times[1].tv_sec;
    }
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(onto).constData(), times, 0), 0);
}

}  // namespace kestran::test
