#include "whole_file_save.h"

#include <unistd.h>

#include <QSaveFile>
#include <cerrno>

namespace kestran {
namespace {

// Why a write to the file fell short. Qt names no reason when the system took part of a write
// and then refused the rest (a disk that fills half way): one more byte at the file's end meets
// the refusal again and says why. It goes into the temporary file, which is thrown away.
QString why_cut_short(QSaveFile& file) {
    const int fd = file.handle();
    const off_t end = fd < 0 ? -1 : ::lseek(fd, 0, SEEK_END);
    if (end >= 0 && ::pwrite(fd, "", 1, end) < 0) return qt_error_string(errno);
    return file.errorString();
}

}  // namespace

bool write_through(QSaveFile& file, const QByteArray& bytes) {
    return file.write(bytes) == bytes.size() && file.flush();
}

std::optional<QString> commit_whole(QSaveFile& file) {
    if (!file.isOpen()) return file.errorString();
    // A write that failed earlier is remembered in the file's error; the buffer's last bytes are
    // sent now, where a failure can still keep the old file.
    if (file.error() != QFileDevice::NoError || !file.flush()) return why_cut_short(file);
    // The commit forces the file to the disk too, but does not look at the outcome.
    if (::fsync(file.handle()) != 0) return qt_error_string(errno);
    if (!file.commit()) return file.errorString();
    return std::nullopt;
}

std::optional<QString> save_whole_file(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (!write_through(file, bytes)) return why_cut_short(file);
    return commit_whole(file);
}

}  // namespace kestran
