#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <optional>

namespace kestran {

// What tells one state of a file on disk from another without reading it: the file it is (device
// and inode), its size, and its modification and change times to the nanosecond. A file replaced
// under its name is another inode; one written over in place (a copy laid over it by a file
// manager, an editor's save) has another change time, even when it carries the database header's
// change count of the content before it, keeps its size and has its modification time put back
// (`touch -r`, a copier keeping times): the system moves the change time at every write and at
// every setting of the other times, and no call sets it back. It moves too at a change of the
// file's permissions, owner or links, and as the program sets a user's file's access time on
// opening it: a kept connection then reads the file afresh, which costs only its reopening.
struct FileMarks {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modified_ns = 0;
    long long changed_ns = 0;
    bool operator==(const FileMarks&) const = default;
};

// The marks of the regular file `name` names (as the file system spells it, `QFile::encodeName`);
// nothing when it cannot be read or is no regular file.
std::optional<FileMarks> file_marks(const QByteArray& name);
std::optional<FileMarks> file_marks(const QString& path);

}  // namespace kestran
