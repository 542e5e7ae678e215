/*
 * Reads a regular file's device, inode, size and modification and change times with one stat call;
 * the QString form first encodes the path as the file system spells it.
 */
#include "file_marks.h"

#include <sys/stat.h>

#include <QFile>

namespace kestran {

std::optional<FileMarks> file_marks(const QByteArray& name) {
    struct stat info {};
    if (::stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    const auto ns = [](const timespec& time) {
        // Seconds and nanoseconds fold into one count: 2 s and 5 ns give 2,000,000,005.
        return time.tv_sec * 1'000'000'000LL + time.tv_nsec;
    };
    return FileMarks{info.st_dev, info.st_ino, info.st_size, ns(info.st_mtim), ns(info.st_ctim)};
}

std::optional<FileMarks> file_marks(const QString& path) {
    return file_marks(QFile::encodeName(path));
}

}  // namespace kestran
