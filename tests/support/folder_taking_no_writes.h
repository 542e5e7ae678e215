#pragma once

#include <linux/capability.h>
#include <linux/securebits.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <optional>

#include "small_disk.h"

namespace kestran::test {

// A folder where no file can be made beside those put there: on a disk mounted read-only, or on a
// disk that takes writes but in a folder the user may not write (one of another user's, or one
// whose write permission is taken away, as a shared folder often is), the files put there
// writable or read-only too. Files are put in it first; `close` then stops the writes.
//
// The administrator's rights pass over a folder's permissions, so while a folder the user may not
// write is closed, the calling thread, with the threads and programs it starts, works without
// them, as every other user's program does: the folder binds it as it binds them, and the engine
// and the system answer as they answer them. The rest of the process keeps the rights, and the
// thread has them back once the folder is gone (a thread it started meanwhile does not). A disk
// takes the administrator's rights to mount, which the test machines give.
class FolderTakingNoWrites {
  public:
    enum Way { DiskReadOnly, FolderDenied, FolderAndFilesDenied };
    struct Case {
        const char* where;
        Way way;
    };
    static constexpr Case kCases[] = {
        {"on a disk mounted read-only", DiskReadOnly},
        {"in a folder the user may not write", FolderDenied},
        {"read-only, in a folder the user may not write", FolderAndFilesDenied},
    };

    explicit FolderTakingNoWrites(Way way, qint64 disk_bytes = 8 << 20) : way_(way) {
        if (way == DiskReadOnly) disk_.emplace(disk_bytes);
    }
    ~FolderTakingNoWrites() { give_rights_back(); }
    FolderTakingNoWrites(const FolderTakingNoWrites&) = delete;
    FolderTakingNoWrites& operator=(const FolderTakingNoWrites&) = delete;

    // Whether the folder could be made, and why not.
    bool ready() const { return !disk_ || disk_->mounted(); }
    QString why_not() const { return disk_ ? disk_->why_not() : why_not_; }

    QString path() const { return disk_ ? disk_->path() : folder_.path(); }
    QString filePath(const QString& name) const { return QDir(path()).filePath(name); }

    // Stops the writes. False, with `why_not`, when the system refused.
    bool close() {
        if (disk_) return disk_->make_read_only();
        const QDir folder(path());
        if (way_ == FolderAndFilesDenied)
            for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
                if (!QFile::setPermissions(folder.filePath(name), QFile::ReadOwner))
                    return refused("chmod");
        if (!QFile::setPermissions(path(), QFile::ReadOwner | QFile::ExeOwner))
            return refused("chmod");
        return give_up_rights();
    }

  private:
    // The rights by which the administrator reads, writes and changes what permissions deny.
    static constexpr int kOverridingRights[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

    bool give_up_rights() {
        if (::syscall(SYS_capget, &header_, rights_) != 0) return refused("capget");
        __user_cap_data_struct without[2] = {rights_[0], rights_[1]};
        for (const int right : kOverridingRights) {
            without[right / 32].effective &= ~(1u << (right % 32));
            without[right / 32].inheritable &= ~(1u << (right % 32));
        }
        if (::syscall(SYS_capset, &header_, without) != 0) return refused("capset");
        rights_given_up_ = true;
        // The administrator's programs start with every right, whatever the thread starting them
        // gave up, unless it is told that the administrator is owed none.
        if (::geteuid() == 0) {
            secure_bits_ = ::prctl(PR_GET_SECUREBITS);
            if (secure_bits_ < 0 || ::prctl(PR_SET_SECUREBITS, secure_bits_ | SECBIT_NOROOT) != 0)
                return refused("prctl");
        }
        return true;
    }

    void give_rights_back() {
        if (disk_) return;
        if (rights_given_up_) {
            if (secure_bits_ >= 0) ::prctl(PR_SET_SECUREBITS, secure_bits_);
            ::syscall(SYS_capset, &header_, rights_);
            rights_given_up_ = false;
            secure_bits_ = -1;
        }
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    bool refused(const char* call) {
        why_not_ = QStringLiteral("%1: %2").arg(QString::fromLatin1(call),
                                                QString::fromLocal8Bit(std::strerror(errno)));
        give_rights_back();
        return false;
    }

    Way way_;
    std::optional<SmallDisk> disk_;
    QTemporaryDir folder_;
    QString why_not_;
    bool rights_given_up_ = false;
    int secure_bits_ = -1;
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct rights_[2]{};
};

}  // namespace kestran::test
