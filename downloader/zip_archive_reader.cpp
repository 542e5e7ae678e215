#include "zip_archive_reader.h"

#include <unistd.h>
#include <zip.h>

#include <QFile>

#include "file_install.h"

namespace kestran::downloader {

ZipArchiveReader::ZipArchiveReader(const QString& path) {
    int error = 0;
    archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
}

ZipArchiveReader::~ZipArchiveReader() {
    if (archive_ != nullptr) zip_discard(archive_);
}

QStringList ZipArchiveReader::entry_names() const {
    QStringList names;
    if (archive_ == nullptr) return names;
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        names << QString::fromUtf8(name != nullptr ? name : "");
    }
    return names;
}

bool ZipArchiveReader::unpacks_within(long long limit) const {
    if (archive_ == nullptr) return false;
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    zip_uint64_t left = static_cast<zip_uint64_t>(limit);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
            (stat.valid & ZIP_STAT_SIZE) == 0 || stat.size > left)
            return false;
        left -= stat.size;
    }
    return true;
}

bool ZipArchiveReader::read_entry(int index, QIODevice* out, long long max_bytes) const {
    if (archive_ == nullptr || index < 0) return false;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0) return false;
    // The declared size bounds what is read only when the archive states it.
    if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size < static_cast<zip_uint64_t>(max_bytes))
        max_bytes = static_cast<long long>(stat.size);
    zip_file_t* entry = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (entry == nullptr) return false;
    char buffer[1 << 16];
    bool ok = true;
    long long total = 0;
    zip_int64_t n = 0;
    while ((n = zip_fread(entry, buffer, sizeof buffer)) > 0) {
        total += n;
        if (total > max_bytes || (out != nullptr && out->write(buffer, n) != n)) {
            ok = false;
            break;
        }
    }
    // A read error, a CRC mismatch included, shows as a negative count or a failed close.
    ok = ok && n == 0;
    return zip_fclose(entry) == 0 && ok;
}

bool ZipArchiveReader::extract(int index, const QString& path) const {
    QFile out;
    bool ok = update::open_new_temp(out, path) && read_entry(index, &out, kMaxExtractedBytes) &&
              out.flush() && ::fsync(out.handle()) == 0;
    out.close();
    if (!ok) QFile::remove(path);
    return ok;
}

bool ZipArchiveReader::test(int index) const {
    return read_entry(index, nullptr, kMaxExtractedBytes);
}

}  // namespace kestran::downloader
