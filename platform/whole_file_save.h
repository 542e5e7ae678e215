#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QSaveFile;

namespace kestran {

// Every file the program writes through a QSaveFile is written and put in place by these.
// Qt 6.4's `QSaveFile::commit()` notices only a write that failed on its way to the system: the
// last bytes (up to 16 KB) wait in the file's buffer until the commit flushes them, and a flush
// that fails there (a full disk, a limit on a file's size) still has the cut file renamed over
// the old one and the commit called a success.

// Writes `bytes` and hands them to the system at once; false, with the file's `errorString()`
// telling why, when any of them did not get there.
bool write_through(QSaveFile& file, const QByteArray& bytes);

// Puts the file in place only when every byte written to it reached the disk (flushed and
// forced there): nothing then, else the system's reason. A file not put in place is left
// uncommitted, so that the save file throws its temporary away when it goes, and the file it was
// to replace keeps its bytes.
std::optional<QString> commit_whole(QSaveFile& file);

// `bytes` as the whole of the file at `path`, through a save file: nothing when it was written,
// else the system's reason (an existing file then keeps its bytes).
std::optional<QString> save_whole_file(const QString& path, const QByteArray& bytes);

}  // namespace kestran
