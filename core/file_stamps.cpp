#include "file_stamps.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>

#include "dialog_service.h"
#include "msgbox_default_button.h"

namespace kestran {
namespace {

// One key for every name of a file: a link and its target, a relative and an absolute path.
QString key_of(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// The stamp of the file at `path`, its bytes written to `copy` as they are hashed when given.
FileStamp read_stamp(const QString& path, QIODevice* copy) {
    FileStamp stamp;
    const std::filesystem::path native(QFile::encodeName(path).constData());
    std::error_code error;
    if (!std::filesystem::is_regular_file(native, error)) return stamp;
    const auto modified = std::filesystem::last_write_time(native, error);
    if (error) return stamp;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return stamp;
    // The digest tells this instance's version from another's, not a forged file from a true
    // one: BLAKE2b reads a large project about four times as fast as SHA-256, and each open and
    // save reads the file whole.
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    QByteArray chunk;
    do {
        chunk = file.read(1 << 20);
        hash.addData(chunk);
        if (copy && copy->write(chunk) != chunk.size()) return stamp;
    } while (!chunk.isEmpty());
    if (file.error() != QFileDevice::NoError) return stamp;
    stamp.exists = true;
    stamp.size = file.size();
    stamp.modified_ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count();
    stamp.digest = hash.result();
    return stamp;
}

}  // namespace

FileStamp FileStamp::of(const QString& path) { return read_stamp(path, nullptr); }

KnownVersion KnownVersion::of(const QString& path) {
    KnownVersion known;
    auto copy = std::make_shared<QTemporaryFile>(QDir::tempPath() +
                                                 QStringLiteral("/kestran-known-XXXXXX"));
    if (!copy->open()) {
        known.stamp = FileStamp::of(path);
        return known;
    }
    known.stamp = read_stamp(path, copy.get());
    if (known.stamp.exists && copy->flush()) known.copy = std::move(copy);
    return known;
}

void FileStamps::record(const QString& path) { known_[key_of(path)] = KnownVersion::of(path); }

void FileStamps::forget(const QString& path) { known_.erase(key_of(path)); }

bool FileStamps::knows(const QString& path) const { return known_.contains(key_of(path)); }

bool FileStamps::changed_on_disk(const QString& path) const {
    const auto known = known_.find(key_of(path));
    return known != known_.end() && !(known->second.stamp == FileStamp::of(path));
}

QString FileStamps::known_version(const QString& path) const {
    const auto known = known_.find(key_of(path));
    if (known == known_.end() || !known->second.copy || !changed_on_disk(path)) return path;
    return known->second.copy->fileName();
}

SaveCheck FileStamps::check_before_save(const QString& path, DialogService& dialogs) const {
    if (!changed_on_disk(path)) return SaveCheck::Write;
    // Enter keeps both versions: replacing the other window's work takes a deliberate Yes.
    switch (dialogs.MsgBox(kFileChangedText.arg(path),
                           msgbox::YesNoCancel + msgbox::Exclamation + msgbox::DefaultButton3,
                           kFileChangedTitle)) {
        case msgbox::Yes:
            return SaveCheck::Write;
        case msgbox::No:
            return SaveCheck::SaveAs;
        default:
            return SaveCheck::Cancel;
    }
}

bool FileStamps::own_write(const QString& path, const std::function<void()>& write) {
    if (changed_on_disk(path)) return false;
    const bool known = knows(path);
    write();
    if (known) record(path);
    return true;
}

}  // namespace kestran
