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

// The file at `path` read through a descriptor of its own, opened and closed here.
ByteReader own_descriptor(const QString& path) {
    return [path](const std::function<void(const QByteArray&)>& take) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return false;
        QByteArray chunk;
        do {
            chunk = file.read(1 << 20);
            take(chunk);
        } while (!chunk.isEmpty());
        return file.error() == QFileDevice::NoError;
    };
}

// The stamp of the file at `path`, its bytes as `read` gives them, written to `copy` as they
// are hashed when given. A copy that cannot be written is let go, and `copy_failure` says why;
// the stamp is the file's all the same.
FileStamp read_stamp(const QString& path, const ByteReader& read, QFileDevice* copy,
                     QString* copy_failure) {
    FileStamp stamp;
    const std::filesystem::path native(QFile::encodeName(path).constData());
    std::error_code error;
    if (!std::filesystem::is_regular_file(native, error)) return stamp;
    const auto modified = std::filesystem::last_write_time(native, error);
    if (error) return stamp;
    const auto copy_failed = [&] {
        *copy_failure = copy->errorString();
        copy = nullptr;
    };
    // The digest tells this instance's version from another's, not a forged file from a true
    // one: BLAKE2b reads a large project about four times as fast as SHA-256, and each open and
    // save reads the file whole.
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    qint64 size = 0;
    const bool whole = read([&](const QByteArray& chunk) {
        hash.addData(chunk);
        size += chunk.size();
        if (copy && copy->write(chunk) != chunk.size()) copy_failed();
    });
    if (!whole) return stamp;
    if (copy && !copy->flush()) copy_failed();
    stamp.exists = true;
    stamp.size = size;
    stamp.modified_ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count();
    stamp.digest = hash.result();
    return stamp;
}

}  // namespace

FileStamp FileStamp::of(const QString& path) {
    return read_stamp(path, own_descriptor(path), nullptr, nullptr);
}

FileStamp FileStamp::of_locked(const Database& holder) {
    return read_stamp(
        holder.path(),
        [&holder](const std::function<void(const QByteArray&)>& take) {
            return read_through_connection(holder, take);
        },
        nullptr, nullptr);
}

KnownVersion KnownVersion::of(const QString& path) {
    KnownVersion known;
    const QString folder = QDir::tempPath();
    auto copy = std::make_shared<QTemporaryFile>(folder + QStringLiteral("/kestran-known-XXXXXX"));
    QString failure;
    if (copy->open()) {
        known.stamp = read_stamp(path, own_descriptor(path), copy.get(), &failure);
    } else {
        failure = copy->errorString();
        known.stamp = FileStamp::of(path);
    }
    if (!known.stamp.exists) return known;
    if (failure.isEmpty()) {
        known.copy = std::move(copy);
    } else {
        known.copy_failure = QStringLiteral("the temporary folder \"%1\" could not take a copy: %2")
                                 .arg(folder, failure);
    }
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
