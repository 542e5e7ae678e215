#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace kestran::test {

// A file system of its own that keeps file times in whole seconds, as ext2, ext3 and ext4 made
// with 128-byte inodes do: an ext4 image made so, mounted through a loop device under a temporary
// folder while the object lives. Making and mounting it takes the administrator's rights, a free
// loop device and `mkfs.ext4`; `mounted()` says whether it could be made and `why_not()` why not.
class WholeSecondDisk {
  public:
    WholeSecondDisk() {
        if (::geteuid() != 0) {
            why_not_ = QStringLiteral("mounting a disk image takes the administrator's rights");
            return;
        }
        const QString image = image_folder_.filePath(QStringLiteral("whole-seconds.img"));
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(16 << 20)) {
            why_not_ = QStringLiteral("the image could not be made: ") + file.errorString();
            return;
        }
        file.close();
        const QString mkfs = QStandardPaths::findExecutable(
            QStringLiteral("mkfs.ext4"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (mkfs.isEmpty()) {
            why_not_ = QStringLiteral("mkfs.ext4 is not installed");
            return;
        }
        if (!ran(mkfs, {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-I"),
                        QStringLiteral("128"), image}) ||
            !ran(QStringLiteral("mount"),
                 {QStringLiteral("-o"), QStringLiteral("loop"), image, folder_.path()}))
            return;
        mounted_ = true;
    }
    ~WholeSecondDisk() {
        // Detached, so that a file a failed test left open does not keep the disk; the loop
        // device mount set up goes with it.
        if (mounted_) ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
    }
    WholeSecondDisk(const WholeSecondDisk&) = delete;
    WholeSecondDisk& operator=(const WholeSecondDisk&) = delete;

    bool mounted() const { return mounted_; }
    const QString& why_not() const { return why_not_; }
    QString path() const { return folder_.path(); }

  private:
    bool ran(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
            process.exitCode() == 0)
            return true;
        const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        why_not_ = QStringLiteral("%1 failed: %2")
                       .arg(program, said.isEmpty() ? process.errorString() : said);
        return false;
    }

    QTemporaryDir image_folder_;
    QTemporaryDir folder_;
    bool mounted_ = false;
    QString why_not_;
};

}  // namespace kestran::test
