#pragma once

#include <QString>

namespace kestran::downloader {

// Result codes of an extraction, as the zip tools number them.
namespace unzip_result {
constexpr int Ok = 0;
constexpr int DamagedEntry = 2;  // an entry failed its check or could not be read
constexpr int UnsafeEntry = 3;   // an entry name that could point outside the folder
constexpr int NoArchive = 9;     // the archive is missing or not a zip archive
constexpr int DiskError = 50;    // a file could not be written
}  // namespace unzip_result

// Extraction options and the extraction of a whole archive into a folder. Every entry is written
// to a temporary file first and renamed into place, and no entry is written outside the
// extraction folder: an archive with any unsafe name is refused whole, as is one that would
// unpack to more than `kMaxArchiveBytes`. No entry is written through a folder that is a
// symbolic link, the extraction folder included.
class QuillUnzipFiles {
  public:
    bool ExtractNewer() const { return extract_newer_; }
    void setExtractNewer(bool on) { extract_newer_ = on; }
    bool SpaceToUnderScore() const { return space_to_underscore_; }
    void setSpaceToUnderScore(bool on) { space_to_underscore_ = on; }
    bool PromptOverwrite() const { return prompt_overwrite_; }
    void setPromptOverwrite(bool on) { prompt_overwrite_ = on; }
    int MessageLevel() const { return message_level_; }
    void setMessageLevel(int level) { message_level_ = level; }
    bool WriteToStdOut() const { return write_to_stdout_; }
    void setWriteToStdOut(bool on) { write_to_stdout_ = on; }
    bool TestZip() const { return test_zip_; }
    void setTestZip(bool on) { test_zip_ = on; }
    int ExtractList() const { return extract_list_; }
    void setExtractList(int value) { extract_list_ = value; }
    bool ExtractOnlyNewer() const { return extract_only_newer_; }
    void setExtractOnlyNewer(bool on) { extract_only_newer_ = on; }
    bool DisplayComment() const { return display_comment_; }
    void setDisplayComment(bool on) { display_comment_ = on; }
    bool HonorDirectories() const { return honor_directories_; }
    void setHonorDirectories(bool on) { honor_directories_ = on; }
    bool OverWriteFiles() const { return overwrite_files_; }
    void setOverWriteFiles(bool on) { overwrite_files_ = on; }
    bool ConvertCRtoCRLF() const { return convert_cr_to_crlf_; }
    void setConvertCRtoCRLF(bool on) { convert_cr_to_crlf_ = on; }
    bool Verbose() const { return verbose_; }
    void setVerbose(bool on) { verbose_ = on; }
    bool CaseSensitive() const { return case_sensitive_; }
    void setCaseSensitive(bool on) { case_sensitive_ = on; }
    int Privilege() const { return privilege_; }
    void setPrivilege(int value) { privilege_ = value; }
    const QString& ZipFileName() const { return zip_file_name_; }
    void setZipFileName(const QString& path) { zip_file_name_ = path; }
    const QString& ExtractDir() const { return extract_dir_; }
    void setExtractDir(const QString& path) { extract_dir_ = path; }

    // Non-empty arguments replace `ZipFileName` and `ExtractDir` for this and later calls.
    // Entries lose their folders unless `HonorDirectories`; files already there are replaced
    // only with `OverWriteFiles`; `TestZip` checks every entry and writes nothing.
    int Unzip(const QString& sZipFileName, const QString& sExtractDir);
    // What went wrong in the last extraction; empty after a success.
    const QString& GetLastMessage() const { return last_message_; }

  private:
    bool extract_newer_ = false;
    bool space_to_underscore_ = false;
    bool prompt_overwrite_ = false;
    int message_level_ = 2;
    bool write_to_stdout_ = false;
    bool test_zip_ = false;
    int extract_list_ = 0;
    bool extract_only_newer_ = false;
    bool display_comment_ = false;
    bool honor_directories_ = true;
    bool overwrite_files_ = true;
    bool convert_cr_to_crlf_ = false;
    bool verbose_ = false;
    bool case_sensitive_ = true;
    int privilege_ = 0;
    QString zip_file_name_;
    QString extract_dir_;
    QString last_message_;
};

}  // namespace kestran::downloader
