#include "quill_zip_files.h"

#include <zip.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <utility>
#include <vector>

#include "file_install.h"
#include "file_paths.h"

namespace kestran::downloader {
namespace {
const QString kMakeZipSource = QStringLiteral("QuillZipFiles::MakeZipFile");

QString slashes(QString path) { return path.replace(QLatin1Char('\\'), QLatin1Char('/')); }

// The files a listed name stands for, each with the entry name it is stored under: its path
// relative to the root folder, or its own name when it lies outside it.
std::vector<std::pair<QString, QString>> files_of(const QDir& root, const QString& listed,
                                                  bool recurse, QString& problem) {
    std::vector<std::pair<QString, QString>> files;
    const QFileInfo info(absolute_file_path(root.filePath(slashes(listed))));
    auto entry_of = [&](const QFileInfo& file) {
        const QString relative = root.relativeFilePath(file.absoluteFilePath());
        return relative.startsWith(QLatin1String("..")) ? file.fileName() : relative;
    };
    if (info.isFile()) {
        files.emplace_back(info.absoluteFilePath(), entry_of(info));
    } else if (info.isDir() && recurse) {
        QDirIterator it(info.absoluteFilePath(), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo file(it.next());
            files.emplace_back(file.absoluteFilePath(), entry_of(file));
        }
    } else {
        problem = QStringLiteral("name not matched: %1").arg(listed);
    }
    return files;
}
}  // namespace

void QuillZipFiles::AddFile(const QString& sFileName) {
    if (names_.contains(sFileName)) {
        throw ZipListError(zip_error::AlreadyListed, QStringLiteral("QuillZip::AddFile"),
                           QStringLiteral("File is already in Zip List"));
    }
    names_.append(sFileName);
}

void QuillZipFiles::RemoveFile(const QString& sFileName) {
    const qsizetype at = names_.indexOf(sFileName);
    if (at < 0) {
        throw ZipListError(zip_error::NotListed, QStringLiteral("QuillZip::RemoveFile"),
                           QStringLiteral("File is not in Zip List"));
    }
    if (at == 0) placeholder_listed_ = false;
    names_.removeAt(at);
}

int QuillZipFiles::MakeZipFile() {
    last_message_.clear();
    auto fail = [&](const QString& description) -> int {
        last_message_ = description;
        throw ZipListError(zip_error::CannotWrite, kMakeZipSource, description);
    };
    if (names_.size() > kMaxEntries) fail(QStringLiteral("More than 99 files in the Zip List"));
    if (zip_file_name_.isEmpty()) fail(QStringLiteral("No archive name"));

    const QDir root(slashes(root_directory_));
    std::vector<std::pair<QString, QString>> files;
    for (qsizetype i = placeholder_listed_ ? 1 : 0; i < names_.size(); ++i) {
        QString problem;
        for (auto& file : files_of(root, names_[i], recurse_folders_, problem)) {
            files.push_back(std::move(file));
        }
        if (!problem.isEmpty()) fail(problem);
    }

    // The archive is written under a temporary name and renamed over the target when whole.
    const QString temp = update::part_path_of(zip_file_name_);
    QFile::remove(temp);
    if (updating_zip_ && QFileInfo::exists(zip_file_name_) &&
        !update::copy_to_temp(zip_file_name_, temp)) {
        fail(QStringLiteral("Cannot read %1").arg(zip_file_name_));
    }
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(temp).constData(), ZIP_CREATE, &error);
    if (archive == nullptr) fail(QStringLiteral("Cannot create %1").arg(zip_file_name_));
    for (const auto& [path, entry] : files) {
        zip_source_t* source = zip_source_file(archive, QFile::encodeName(path).constData(), 0, -1);
        if (source == nullptr || zip_file_add(archive, entry.toUtf8().constData(), source,
                                              ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            if (source != nullptr) zip_source_free(source);
            zip_discard(archive);
            QFile::remove(temp);
            fail(QStringLiteral("Cannot add %1").arg(path));
        }
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        QFile::remove(temp);
        fail(QStringLiteral("Cannot write %1").arg(zip_file_name_));
    }
    if (!update::sync_file(temp) || !update::replace_with(temp, zip_file_name_)) {
        fail(QStringLiteral("Cannot write %1").arg(zip_file_name_));
    }
    return 0;
}

}  // namespace kestran::downloader
