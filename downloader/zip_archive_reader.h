#pragma once

#include <QString>
#include <QStringList>

class QIODevice;
struct zip;

namespace kestran::downloader {

// The most bytes one entry may give when extracted: far beyond any database the program ships,
// so that a small archive cannot fill the disk before it is refused.
inline constexpr long long kMaxExtractedBytes = 256LL * 1024 * 1024;

// The most bytes a whole archive may give when extracted. The archives the program takes hold
// one database, so the whole may be no larger than one entry may be: an archive of many large
// entries cannot fill the disk either.
inline constexpr long long kMaxArchiveBytes = kMaxExtractedBytes;

// Read access to a zip archive through libzip: the entry names and one entry's bytes written
// out to a file. Entries are checked against their stored CRC as they are read.
class ZipArchiveReader {
  public:
    explicit ZipArchiveReader(const QString& path);
    ~ZipArchiveReader();
    ZipArchiveReader(const ZipArchiveReader&) = delete;
    ZipArchiveReader& operator=(const ZipArchiveReader&) = delete;

    bool is_open() const { return archive_ != nullptr; }
    // The names as stored, folder entries (ending in "/") included.
    QStringList entry_names() const;
    // True when every entry states its size and together they come to at most `limit` bytes.
    // An entry never gives more than it states, so this bounds a whole extraction before any
    // byte of it is written.
    bool unpacks_within(long long limit) const;
    // Writes entry `index` to `path` (created anew, never through a link) and forces it to the
    // disk. An entry that gives more bytes than it declares, or than `kMaxExtractedBytes`, is
    // stopped there. On any failure (a damaged or oversized entry, a full disk) the file is
    // removed.
    bool extract(int index, const QString& path) const;
    // Reads entry `index` whole without writing it, so its CRC is checked.
    bool test(int index) const;

  private:
    bool read_entry(int index, QIODevice* out, long long max_bytes) const;
    zip* archive_ = nullptr;
};

}  // namespace kestran::downloader
