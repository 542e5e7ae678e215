#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <stdexcept>
#include <vector>

#include "database.h"

namespace kestran {

// Whether the program may write the file or folder at `path`. The program asks the system
// (access) rather than trying a write, so that a check never changes what it checks.
using WritableCheck = std::function<bool(const QString& path)>;
bool path_is_writable(const QString& path);

// What the user is told when a save fails: that the file was not saved, why (a full disk in
// plain words), and that the file on disk is unchanged, since a save replaces it only once the
// new content is complete.
QString save_error_text(const std::exception& error);
inline const QString kSaveErrorTitle = QStringLiteral("Save Error");

using FileWriter = std::function<void(Database& db)>;

struct FileStamp;

// Thrown by a save given the version of the file it replaces when, once it holds the file's write
// lock, another version is in its place: another program wrote the file meanwhile, perhaps while
// the save waited for that lock. Nothing was replaced; the caller asks the user about the file as
// it now is (`FileStamps::checked_save`).
class ReplacedFileChanged : public std::runtime_error {
  public:
    explicit ReplacedFileChanged(const QString& path);
};

// A user's file is never changed in place: the new content is built in a temporary file in the
// same folder, in one transaction, and renamed over `path` only when complete, so a failure
// anywhere leaves the file as it was. The rename takes the replaced file's write lock: it waits
// for another program's write to the file to end and, past the wait, the save is refused with the
// one text for a file in use (`file_in_use_text`), so no such write goes on into the file
// replaced. The lock is held to the rename, the file read meanwhile only through the lock's own
// connection, since closing any other descriptor of it would drop the lock. With the lock held
// the file is looked at again as it is on disk, so that a write another program committed before
// or during the wait is never renamed over unseen: a save given the version it `replaced` throws
// ReplacedFileChanged when another is there, and a save that starts from the file itself and asks
// nobody builds its new content again from the file as the lock holds it.
// The new file keeps the replaced file's permissions and,
// where the user may set it, its group. Another process's save of the same file at the same
// time leaves this one's temporary alone (`save_temporaries.h`): the later rename wins. No
// connection may be held to `path` meanwhile (the rename would leave it on the old file). Failures,
// a folder or file that `writable` refuses among them, throw DatabaseError and leave no temporary
// file. A save first clears away what earlier saves of the same file left when the program was
// killed half way. `write` may run twice, each time on a new file.

// Starts from a copy of the existing file at `path`. Without `replaced`, the file as the lock
// finds it: whatever another program committed before is kept.
void update_user_file(const QString& path, const FileWriter& write,
                      const WritableCheck& writable = path_is_writable,
                      const FileStamp* replaced = nullptr);
// Starts from a copy of the file at `source` (a version of `path` kept elsewhere, or `path`
// itself); a missing `path` is written anew. Only the version `replaced` is replaced.
void update_user_file_from(const QString& source, const QString& path, const FileStamp& replaced,
                           const FileWriter& write,
                           const WritableCheck& writable = path_is_writable);
// Starts from a new file holding the empty `tables`; the file at `path` is replaced when it is
// the version `replaced` (a missing file included).
void build_user_file(const QString& path, const FileStamp& replaced,
                     const std::vector<TableDef>& tables, const FileWriter& write,
                     const WritableCheck& writable = path_is_writable);

// Puts a copy of the file at `source` in the place of `path` (`replace_with_checked_copy`: its
// committed state, in the program's journal mode), as a save does: with the file's write lock
// held, and only over the version `replaced`. A source that fails SQLite's integrity check is refused naming it ("the
// file "SOURCE" is damaged: ... It was not copied.") and nothing is written.
void copy_user_file(const QString& source, const QString& path, const FileStamp& replaced);

// Run by each of the saves above just before it renames its new file over `path`, the file's
// lock held: a seam for tests that look at the file at that moment. Nothing runs until it is set.
void set_before_rename_hook(void (*hook)(const QString& path));

}  // namespace kestran
