#include "file_stamps.h"

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>

#include "database_error.h"
#include "database_file_access.h"
#include "dialog_service.h"
#include "file_management.h"
#include "file_replacement.h"
#include "msgbox_default_button.h"

namespace kestran {
namespace {

// Hands `take` the bytes of a file in order; false when they could not all be read.
using ByteReader = std::function<bool(const std::function<void(const QByteArray&)>& take)>;

// Hands `take` the bytes of the open `file` in order; false when they could not all be read.
bool read_whole(QFile& file, const std::function<void(const QByteArray&)>& take) {
    QByteArray chunk;
    do {
        chunk = file.read(1 << 20);
        take(chunk);
    } while (!chunk.isEmpty());
    return file.error() == QFileDevice::NoError;
}

// The file at `path` read through a descriptor of its own, opened and closed here.
ByteReader own_descriptor(const QString& path) {
    return [path](const std::function<void(const QByteArray&)>& take) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && read_whole(file, take);
    };
}

// The write-ahead log the engine reads beside the database at `path`.
QString log_of(const QString& path) { return path + QStringLiteral("-wal"); }

// Where a stamp's reading hands the bytes it takes in, as it takes them: the file's, then the
// log's (`log` true).
using CopyTaker = std::function<void(bool log, const QByteArray& chunk)>;

// The stamp of the file at `path`, its bytes as `read` gives them, then its log's, each handed to
// `copy` (when given) as they are hashed.
FileStamp read_stamp(const QString& path, const ByteReader& read, const CopyTaker& copy) {
    FileStamp stamp;
    const std::filesystem::path native(QFile::encodeName(path).constData());
    std::error_code error;
    if (!std::filesystem::is_regular_file(native, error)) return stamp;
    const auto modified = std::filesystem::last_write_time(native, error);
    if (error) return stamp;
    // The digest tells this instance's version from another's, not a forged file from a true
    // one: BLAKE2b reads a large project about four times as fast as SHA-256, and each open and
    // save reads the file whole.
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    const auto taker = [&](bool log, qint64& size) {
        return [&, log](const QByteArray& chunk) {
            hash.addData(chunk);
            size += chunk.size();
            if (copy && !chunk.isEmpty()) copy(log, chunk);
        };
    };
    qint64 size = 0;
    if (!read(taker(false, size))) return stamp;
    // A log that cannot be opened is none: the engine could not read it either.
    qint64 log_size = 0;
    QFile log(log_of(path));
    if (log.open(QIODevice::ReadOnly) && !read_whole(log, taker(true, log_size))) return stamp;
    stamp.exists = true;
    stamp.size = size;
    stamp.log_size = log_size;
    stamp.modified_ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count();
    stamp.digest = hash.result();
    return stamp;
}

// A private copy of a version of a file, in the temporary folder, with its log beside it. The
// engine takes the log for the copy's when it reads the copy, as it does for the file's.
class VersionCopy {
  public:
    VersionCopy()
        : file_(new QTemporaryFile(QDir::tempPath() + QStringLiteral("/kestran-known-XXXXXX")),
                [](QTemporaryFile* file) {
                    const QString name = file->fileName();
                    delete file;
                    // The log, and the index of it a reader of the copy made.
                    QFile::remove(log_of(name));
                    QFile::remove(name + QStringLiteral("-shm"));
                }) {
        if (!file_->open()) failure_ = file_->errorString();
    }

    // Takes the next bytes of the file (`log` false) or of its log. Once one cannot be written,
    // the copy is let go and `failure` says why.
    void take(bool log, const QByteArray& chunk) {
        if (!failure_.isEmpty()) return;
        if (log && !log_.isOpen()) {
            log_.setFileName(log_of(file_->fileName()));
            if (!log_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                failure_ = log_.errorString();
                return;
            }
        }
        QFileDevice& into = log ? static_cast<QFileDevice&>(log_) : *file_;
        if (into.write(chunk) != chunk.size()) failure_ = into.errorString();
    }

    // The complete copy; none, with `failure` saying why, when it could not be made.
    std::shared_ptr<QTemporaryFile> finish() {
        if (failure_.isEmpty() && !file_->flush()) failure_ = file_->errorString();
        if (failure_.isEmpty() && log_.isOpen() && !log_.flush()) failure_ = log_.errorString();
        log_.close();
        return failure_.isEmpty() ? file_ : nullptr;
    }
    const QString& failure() const { return failure_; }

  private:
    std::shared_ptr<QTemporaryFile> file_;
    QFile log_;
    QString failure_;
};

}  // namespace

FileStamp FileStamp::of(const QString& path) {
    return read_stamp(path, own_descriptor(path), nullptr);
}

FileStamp FileStamp::of_locked(const Database& holder) {
    return read_stamp(
        holder.path(),
        [&holder](const std::function<void(const QByteArray&)>& take) {
            return read_through_connection(holder, take);
        },
        nullptr);
}

KnownVersion KnownVersion::of(const QString& path) {
    KnownVersion known;
    VersionCopy copy;
    known.stamp = read_stamp(path, own_descriptor(path), [&copy](bool log, const QByteArray& chunk) {
        copy.take(log, chunk);
    });
    if (!known.stamp.exists) return known;
    known.copy = copy.finish();
    if (!known.copy)
        known.copy_failure = QStringLiteral("the temporary folder \"%1\" could not take a copy: %2")
                                 .arg(QDir::tempPath(), copy.failure());
    return known;
}

void FileStamps::record(const QString& path) {
    // The copy of the version recorded before goes first: a temporary folder with room for one
    // copy of a large file has room for its next version too.
    const QString key = canonical_file_path(path);
    known_.erase(key);
    known_[key] = KnownVersion::of(path);
}

void FileStamps::forget(const QString& path) { known_.erase(canonical_file_path(path)); }

bool FileStamps::knows(const QString& path) const {
    return known_.contains(canonical_file_path(path));
}

bool FileStamps::changed_on_disk(const QString& path) const {
    const auto known = known_.find(canonical_file_path(path));
    return known != known_.end() && !(known->second.stamp == FileStamp::of(path));
}

QString FileStamps::known_version(const QString& path) const {
    const auto known = known_.find(canonical_file_path(path));
    if (known == known_.end() || !changed_on_disk(path)) return path;
    if (known->second.copy) return known->second.copy->fileName();
    if (known->second.copy_failure.isEmpty()) return path;
    throw DatabaseError(SQLITE_CANTOPEN,
                        QStringLiteral("this window's version of \"%1\" could not be kept aside "
                                       "(%2), so it cannot replace the version another window or "
                                       "program saved since.")
                            .arg(path, known->second.copy_failure));
}

SettledSave FileStamps::ask_to_replace(const QString& path, const FileStamp& now,
                                       DialogService& dialogs) {
    // Enter keeps both versions: replacing the other window's work takes a deliberate Yes.
    switch (dialogs.MsgBox(kFileChangedText.arg(path),
                           msgbox::YesNoCancel + msgbox::Exclamation + msgbox::DefaultButton3,
                           kFileChangedTitle)) {
        case msgbox::Yes:
            // The version the user saw changed is the one allowed to go, and no later one.
            return {SaveCheck::Write, now};
        case msgbox::No:
            return {SaveCheck::SaveAs, {}};
        default:
            return {SaveCheck::Cancel, {}};
    }
}

SettledSave FileStamps::check_before_save(const QString& path, DialogService& dialogs) const {
    const FileStamp now = FileStamp::of(path);
    const auto known = known_.find(canonical_file_path(path));
    if (known == known_.end() || known->second.stamp == now) return {SaveCheck::Write, now};
    return ask_to_replace(path, now, dialogs);
}

SaveCheck FileStamps::checked_save(const QString& path, DialogService& dialogs,
                                   const std::function<void(const FileStamp&)>& save) const {
    SettledSave settled = check_before_save(path, dialogs);
    while (settled.check == SaveCheck::Write) {
        try {
            save(settled.replaced);
            return SaveCheck::Write;
        } catch (const ReplacedFileChanged&) {
            settled = ask_to_replace(path, FileStamp::of(path), dialogs);
        }
    }
    return settled.check;
}

bool FileStamps::own_write(const QString& path,
                           const std::function<void(const FileStamp* known)>& write) {
    const auto known = known_.find(canonical_file_path(path));
    if (known == known_.end()) {
        write(nullptr);
        return true;
    }
    if (!(known->second.stamp == FileStamp::of(path))) return false;
    try {
        write(&known->second.stamp);
    } catch (const ReplacedFileChanged&) {
        return false;
    }
    record(path);
    return true;
}

}  // namespace kestran
