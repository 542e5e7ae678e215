/*
 * Extracts a zip archive in two passes. The first pass checks the whole archive's unpacked size,
 * every entry name and, unless testing, linked folders on each path, so a refused archive writes
 * nothing. The second pass either tests each entry or writes it to a part file and renames it into
 * place. `last_message_` holds the reason for the last failure.
 */
#include "quill_unzip_files.h"

#include <QDir>
#include <QFileInfo>
#include <optional>
#include <utility>
#include <vector>

#include "file_install.h"
#include "file_paths.h"
#include "zip_archive_reader.h"
#include "zip_entry_name.h"

namespace kestran::downloader {

int QuillUnzipFiles::Unzip(const QString& sZipFileName, const QString& sExtractDir) {
    // Empty arguments keep the names set earlier through the setters.
    if (!sZipFileName.isEmpty()) zip_file_name_ = sZipFileName;
    if (!sExtractDir.isEmpty()) extract_dir_ = sExtractDir;
    last_message_.clear();

    const ZipArchiveReader reader(zip_file_name_);
    if (!reader.is_open()) {
        last_message_ = QStringLiteral("Cannot read the archive %1").arg(zip_file_name_);
        return unzip_result::NoArchive;
    }
    // The size limit is checked before any name is looked at or any byte written.
    if (!reader.unpacks_within(kMaxArchiveBytes)) {
        last_message_ = QStringLiteral("The archive %1 would unpack to more than %2 MB")
                            .arg(zip_file_name_)
                            .arg(kMaxArchiveBytes / (1024 * 1024));
        return unzip_result::DiskError;
    }
    const QDir folder(
        absolute_file_path(extract_dir_.isEmpty() ? QStringLiteral(".") : extract_dir_));
    // The extraction folder itself counts: only the folder holding it is trusted.
    const QString trusted = QFileInfo(folder.absolutePath()).absolutePath();
    const QStringList names = reader.entry_names();
    std::vector<std::pair<int, QString>> files;
    for (int i = 0; i < names.size(); ++i) {
        // Folder entries are skipped; the folders they name are made by `mkpath` for the files
        // inside them.
        if (names[i].endsWith(QLatin1Char('/'))) continue;
        std::optional<QString> name =
            honor_directories_ ? relative_entry_path(names[i]) : flattened_entry_name(names[i]);
        if (!name) {
            last_message_ = QStringLiteral("Refused entry name \"%1\"").arg(names[i]);
            return unzip_result::UnsafeEntry;
        }
        if (space_to_underscore_) name->replace(QLatin1Char(' '), QLatin1Char('_'));
        // Test mode writes nothing, so it skips the linked-folder check.
        if (!test_zip_ && update::linked_folder_below(
                              trusted, QFileInfo(folder.filePath(*name)).absolutePath())) {
            last_message_ =
                QStringLiteral("Refused to extract \"%1\" through a linked folder").arg(names[i]);
            return unzip_result::UnsafeEntry;
        }
        // The original index is kept, so extraction and messages still refer to the entry as the
        // archive names it.
        files.emplace_back(i, *name);
    }

    for (const auto& [index, name] : files) {
        if (test_zip_) {
            if (!reader.test(index)) {
                last_message_ = QStringLiteral("Damaged entry \"%1\"").arg(names[index]);
                return unzip_result::DamagedEntry;
            }
            continue;
        }
        const QString target = folder.filePath(name);
        // An existing file is skipped, not counted as a failure, when overwriting is off.
        if (!overwrite_files_ && QFileInfo::exists(target)) continue;
        // The entry is written to a part file and renamed, so a cut-short extraction never leaves
        // a partial file at `target`.
        const QString temp = update::part_path_of(target);
        if (!folder.mkpath(QFileInfo(target).path()) || !reader.extract(index, temp)) {
            last_message_ = QStringLiteral("Cannot extract \"%1\"").arg(names[index]);
            return unzip_result::DamagedEntry;
        }
        if (!update::replace_with(temp, target)) {
            last_message_ = QStringLiteral("Cannot write %1").arg(target);
            return unzip_result::DiskError;
        }
    }
    // Ok is reached only when every listed entry was tested or written, or skipped because it
    // already existed.
    return unzip_result::Ok;
}

}  // namespace kestran::downloader
