#pragma once

#include <sys/types.h>

#include <QString>

namespace kestran {

// A save builds the new content of a file in a temporary file beside it and renames it over
// the file when complete. The temporary is named ".NAME.kestran-save-" followed by twelve
// lower-case letters and digits: a name no user and no other program gives a file, so the
// cleaner below can tell a save's leftover from a user's own ".NAME.backup". Where that name,
// or the engine's journal name beside it, would pass the file system's limit on a name's
// length, NAME is cut short and followed by "~" and eight hexadecimal digits of a digest of
// the whole name. It is created exclusively (an existing file or link of that name makes the
// attempt pick another name), readable and writable by its owner alone while it is built.
//
// A save of a symbolic link saves the file the link leads to (through any chain of links),
// beside which the temporary is made: the link stays a link, and every file it is shared under
// sees the new content.
//
// The save holds a lock on the temporary's first byte (an open-file-description lock, which
// the engine's own locks on its files neither take nor disturb) for as long as the temporary
// lives, so that another process's cleaner leaves it alone: two processes may save one file at
// once. The system drops the lock when the process ends, so what a killed save left is free.
// The file a save of `path` replaces: `path` itself, or where it is a symbolic link, the file at
// the end of its links. Throws DatabaseError when the links go round.
QString save_destination(const QString& path);

// Whether the engine can name its journal beside the database at `path` within the file
// system's limit on a name's length: a database of a longer name cannot be changed in place.
// Throws DatabaseError as `save_destination`.
bool journal_fits_beside(const QString& path);

// What is said of `path` when the symbolic links it is reached through lead round in a loop,
// whether it is being saved or opened.
QString link_loop_text(const QString& path);

class SaveTemporary {
  public:
    // Throws DatabaseError when no file can be created beside `target`'s destination.
    explicit SaveTemporary(const QString& target);
    // Removes the temporary unless it was put in place.
    ~SaveTemporary();
    SaveTemporary(const SaveTemporary&) = delete;
    SaveTemporary& operator=(const SaveTemporary&) = delete;

    const QString& path() const { return path_; }

    // Renames the temporary over the target in one step. The new file first takes the
    // permission bits of the file it replaces and, where the user may set it, that file's group
    // (a read-only file stays read-only, a shared group stays shared); with no file to replace,
    // it takes the permissions the user's file mode creation mask gives any new document.
    // A change to the file replaced that was cut short is first undone by the engine, so that its
    // journal is never left beside the new file; one the engine cannot undo, or whose writer is
    // still at work in the file, stops the save. So does a journal left beside a target since
    // deleted that the engine does not take away as a leftover once an empty file stands in the
    // target's place (made for that, and removed again should the save stop). A write-ahead log
    // ("-wal") and its index ("-shm") beside the target are the replaced file's, and go before
    // the rename: the engine takes a log beside a file for that file's, whatever the file's
    // header says, and would read the old file's commits into the new one. No connection may be
    // open on the temporary. Throws DatabaseError.
    void put_in_place();

  private:
    QString target_;
    QString path_;
    int fd_ = -1;
    mode_t new_file_mode_ = 0;
    bool placed_ = false;
};

// Removes what saves of `path` that never finished (the program killed half way) left beside
// it: temporaries of the name above, for this file's name read literally, that no live save
// holds, and their journals. Only a regular file with one link and owned by this user is
// removed, whatever its permissions (a save killed just before its rename leaves the temporary
// with the replaced file's): never the file itself, a link, a folder, a named pipe, a file
// linked under another name, another user's file, or any other name.
void remove_save_leftovers(const QString& path);

}  // namespace kestran
