#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

namespace kestran::test {

// A disk of its own, `bytes` large, under a temporary folder while the object lives: a tmpfs
// mounted there, so that every write there, by the database engine or any other code, meets the
// system's own "No space left on device" once it is full. Mounting takes the administrator's
// rights, which the test machines give; `mounted()` says whether it could be made and
// `why_not()` why not.
class SmallDisk {
  public:
    explicit SmallDisk(qint64 bytes) {
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
        if (::mount("tmpfs", native(folder_.path()).constData(), "tmpfs", 0,
                    options.constData()) == 0) {
            mounted_ = true;
        } else {
            why_not_ = QString::fromLocal8Bit(std::strerror(errno));
        }
    }
    ~SmallDisk() {
        // Detached, so that a file a failed test left open does not keep the disk.
        if (mounted_) ::umount2(native(folder_.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const QString& why_not() const { return why_not_; }
    QString path() const { return folder_.path(); }
    QString filePath(const QString& name) const { return folder_.filePath(name); }

    // Mounts the disk again taking no writes, as a disk or share mounted read-only is, so that
    // every write there fails with the system's "Read-only file system", even the administrator's.
    // False when the system refused.
    bool make_read_only() const {
        return mounted_ && ::mount(nullptr, native(folder_.path()).constData(), nullptr,
                                   MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    // Takes what room is left with one file, so that the next write of any size fails.
    void fill() const {
        const int fd = ::open(native(filePath(QStringLiteral(".filler"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) return;
        const QByteArray block(4096, 'x');
        while (::write(fd, block.constData(), block.size()) > 0) {
        }
        while (::write(fd, block.constData(), 1) > 0) {
        }
        ::close(fd);
    }

  private:
    static QByteArray native(const QString& path) { return QFile::encodeName(path); }

    QTemporaryDir folder_;
    bool mounted_ = false;
    QString why_not_;
};

}  // namespace kestran::test
