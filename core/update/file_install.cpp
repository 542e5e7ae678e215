#include "file_install.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace kestran::update {

QString part_path_of(const QString& target) { return target + QStringLiteral(".part"); }

bool open_new_temp(QFile& file, const QString& temp) {
    const QByteArray name = QFile::encodeName(temp);
    if (::unlink(name.constData()) != 0 && errno != ENOENT) return false;
    const int fd =
        ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    file.setFileName(temp);
    if (file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) return true;
    ::close(fd);
    return false;
}

bool linked_folder_below(const QString& base, const QString& folder) {
    const QString steps = QDir(base).relativeFilePath(folder);
    QString path = QDir::cleanPath(base);
    for (const QString& step : steps.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + step;
        if (QFileInfo(path).isSymLink()) return true;
    }
    return false;
}

bool copy_to_temp(const QString& source, const QString& temp) {
    QFile in(source);
    QFile out;
    bool ok = in.open(QIODevice::ReadOnly) && open_new_temp(out, temp);
    while (ok) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty()) {
            ok = in.atEnd();
            break;
        }
        ok = out.write(chunk) == chunk.size();
    }
    ok = ok && out.flush() && ::fsync(out.handle()) == 0;
    out.close();
    if (!ok) QFile::remove(temp);
    return ok;
}

bool sync_file(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool make_executable(const QString& path) {
    std::error_code error;
    std::filesystem::permissions(
        path.toStdString(),
        std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
            std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
            std::filesystem::perms::others_exec,
        error);
    return !error;
}

bool replace_with(const QString& temp, const QString& target) {
    std::error_code error;
    std::filesystem::rename(temp.toStdString(), target.toStdString(), error);
    if (error) QFile::remove(temp);
    return !error;
}

void remove_database_leftovers(const QString& database) {
    QFile::remove(database + QStringLiteral("-journal"));
    QFile::remove(database + QStringLiteral("-wal"));
}

bool write_over(const QString& target, const QByteArray& bytes) {
    const QString temp = part_path_of(target);
    QFile file;
    const bool written =
        open_new_temp(file, temp) && file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written || !sync_file(temp)) {
        QFile::remove(temp);
        return false;
    }
    return replace_with(temp, target);
}

}  // namespace kestran::update
