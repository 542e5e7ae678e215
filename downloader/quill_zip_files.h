#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace kestran::downloader {

// A failure of the archive-creation wrapper, with the number, source and description callers
// compare against.
class ZipListError : public std::runtime_error {
  public:
    ZipListError(long number, QString source, QString description)
        : std::runtime_error(description.toStdString()),
          number_(number),
          source_(std::move(source)),
          description_(std::move(description)) {}
    long number() const { return number_; }
    const QString& source() const { return source_; }
    const QString& description() const { return description_; }

  private:
    long number_;
    QString source_;
    QString description_;
};

namespace zip_error {
constexpr long AlreadyListed = -2147219503;  // object error base + 2001
constexpr long NotListed = -2147219502;      // object error base + 2002
constexpr long CannotWrite = -2147219501;    // object error base + 2003
}  // namespace zip_error

// Creates zip archives from a list of file names. The list starts with the placeholder entry
// "querty", which `ZipFileCount` leaves out and which names no file to archive; a caller may
// remove it like any entry, and every name listed then names a file.
class QuillZipFiles {
  public:
    static constexpr int kMaxEntries = 100;  // the placeholder included

    QuillZipFiles() : names_{QStringLiteral("querty")} {}

    bool RecurseFolders() const { return recurse_folders_; }
    void setRecurseFolders(bool on) { recurse_folders_ = on; }
    const QString& ZipFileName() const { return zip_file_name_; }
    void setZipFileName(const QString& path) { zip_file_name_ = path; }
    bool Encrypted() const { return encrypted_; }
    void setEncrypted(bool on) { encrypted_ = on; }
    bool IncludeSystemFiles() const { return include_system_files_; }
    void setIncludeSystemFiles(bool on) { include_system_files_ = on; }
    int ZipFileCount() const { return static_cast<int>(names_.size()) - 1; }
    // Names are taken relative to this folder ("\" reads as "/").
    const QString& RootDirectory() const { return root_directory_; }
    void setRootDirectory(const QString& folder) { root_directory_ = folder; }
    // Adds to an existing archive instead of writing it anew.
    bool UpdatingZip() const { return updating_zip_; }
    void setUpdatingZip(bool on) { updating_zip_ = on; }

    // Throw ZipListError: a name already listed, or one not listed.
    void AddFile(const QString& sFileName);
    void RemoveFile(const QString& sFileName);
    // Writes the archive and returns 0. A failure (a name that matches no file, more than 99
    // names, a file that cannot be written) throws ZipListError with the source
    // "QuillZipFiles::MakeZipFile" and leaves any earlier archive of that name as it was.
    int MakeZipFile();
    const QString& GetLastMessage() const { return last_message_; }

    const QStringList& names() const { return names_; }

  private:
    QStringList names_;
    // Whether the list still starts with the placeholder: a name "querty" added after it was
    // removed names a file like any other.
    bool placeholder_listed_ = true;
    bool recurse_folders_ = false;
    bool encrypted_ = false;
    bool include_system_files_ = false;
    bool updating_zip_ = false;
    QString zip_file_name_;
    QString root_directory_ = QStringLiteral("\\");
    QString last_message_;
};

}  // namespace kestran::downloader
