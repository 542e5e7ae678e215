#include "page_writer.h"

#include "whole_file_save.h"

namespace kestran {

PageStamp PageStamp::program() {
    return {kestran::version_text(KESTRAN_VERSION_MAJOR, KESTRAN_VERSION_MINOR,
                                  KESTRAN_VERSION_REVISION),
            [] { return QDate::currentDate(); }, QLocale::system()};
}

QString PageStamp::date_text() const { return locale.toString(today(), QLocale::ShortFormat); }

QString version_text(int major, int minor, int revision) {
    return QStringLiteral("KESTRAN: Beta Version %1.%2.%3").arg(major).arg(minor).arg(revision);
}

PageWriter::PageWriter(PageStamp stamp) : stamp_(std::move(stamp)) {}

PageWriter::~PageWriter() = default;

bool PageWriter::open(const QString& path) {
    if (file_) {
        error_ = QStringLiteral("The page %1 cannot be written while %2 is still being written.")
                     .arg(path, file_->fileName());
        return false;
    }
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly)) {
        error_ =
            QStringLiteral("The page %1 could not be created: %2").arg(path, file->errorString());
        return false;
    }
    error_.clear();
    file_ = std::move(file);
    return true;
}

void PageWriter::line(const QString& text) {
    if (!file_) return;
    // A failed write is remembered in the file's error, and the page is then not put in place.
    file_->write(text.toUtf8());
    file_->write("\r\n", 2);
}

bool PageWriter::close() {
    if (!file_) return false;
    std::unique_ptr<QSaveFile> file = std::move(file_);
    const std::optional<QString> failure = commit_whole(*file);
    if (!failure) return true;
    error_ = QStringLiteral("The page %1 could not be written: %2").arg(file->fileName(), *failure);
    return false;
}

}  // namespace kestran
