#pragma once

#include <sqlite3.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstring>

namespace kestran::test {

// A disk without free space under one folder: while a FullDisk lives, every write the database
// engine makes to a file there fails as writes on a full disk fail (SQLITE_FULL, the engine's
// answer to ENOSPC). Reads go on as before. It is the engine's default file layer meanwhile,
// over the system's own; only one may live at a time.
class FullDisk {
  public:
    explicit FullDisk(const QString& folder) {
        folder_ = QFile::encodeName(QDir(folder).absolutePath() + QLatin1Char('/'));
        system_ = sqlite3_vfs_find(nullptr);
        vfs_ = *system_;
        vfs_.zName = "kestran_full_disk";
        vfs_.pNext = nullptr;
        vfs_.xOpen = open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDisk() { sqlite3_vfs_unregister(&vfs_); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* out_flags) {
        const int rc = system_->xOpen(system_, name, file, flags, out_flags);
        if (rc != SQLITE_OK || name == nullptr || file->pMethods == nullptr) return rc;
        if (std::strncmp(name, folder_.constData(), static_cast<size_t>(folder_.size())) != 0)
            return rc;
        // Every file of the system layer shares its methods: the copy differs in writing only.
        full_methods_ = *file->pMethods;
        full_methods_.xWrite = [](sqlite3_file*, const void*, int, sqlite3_int64) {
            return SQLITE_FULL;
        };
        file->pMethods = &full_methods_;
        return rc;
    }

    static inline QByteArray folder_;
    static inline sqlite3_vfs* system_ = nullptr;
    static inline sqlite3_io_methods full_methods_{};
    sqlite3_vfs vfs_{};
};

}  // namespace kestran::test
