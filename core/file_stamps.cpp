#include "file_stamps.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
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

}  // namespace

FileStamp FileStamp::of(const QString& path) {
    FileStamp stamp;
    const std::filesystem::path native(QFile::encodeName(path).constData());
    std::error_code error;
    if (!std::filesystem::is_regular_file(native, error)) return stamp;
    const auto modified = std::filesystem::last_write_time(native, error);
    if (error) return stamp;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return stamp;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) return stamp;
    stamp.exists = true;
    stamp.size = file.size();
    stamp.modified_ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count();
    stamp.sha256 = hash.result();
    return stamp;
}

void FileStamps::record(const QString& path) { stamps_[key_of(path)] = FileStamp::of(path); }

void FileStamps::forget(const QString& path) { stamps_.erase(key_of(path)); }

bool FileStamps::knows(const QString& path) const { return stamps_.contains(key_of(path)); }

bool FileStamps::changed_on_disk(const QString& path) const {
    const auto known = stamps_.find(key_of(path));
    return known != stamps_.end() && !(known->second == FileStamp::of(path));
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

void FileStamps::own_write(const QString& path, const std::function<void()>& write) {
    const bool as_recorded = knows(path) && !changed_on_disk(path);
    write();
    if (as_recorded) record(path);
}

}  // namespace kestran
