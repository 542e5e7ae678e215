#include "file_replacement.h"

#include <sqlite3.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <memory>
#include <optional>

#include "database_file_access.h"
#include "file_stamps.h"
#include "save_temporaries.h"
#include "sqlite_file_check.h"
#include "writer_transaction.h"

namespace kestran {
namespace {

[[noreturn]] void refuse(const QString& what) { throw DatabaseError(SQLITE_READONLY, what); }

// The folder the temporary is made in: the linked file's, when `path` is a link.
void check_folder_writable(const QString& path, const WritableCheck& writable) {
    const QString folder = QFileInfo(save_destination(path)).absolutePath();
    if (!writable(folder))
        refuse(QStringLiteral("The folder \"%1\" cannot be written").arg(folder));
}

// The write lock of the file a save replaces, held on a connection of its own while the new file
// is put in its place. A program in the middle of a write to the file would otherwise go on
// writing into the replaced file, its work lost: the save waits for that write as every write
// waits, and past the wait is told that the file is in use. Another save of the file builds its
// own temporary meanwhile and holds no lock until its rename, so both go through and the later
// rename wins. A file that is no database has no lock to take.
class ReplacedFileLock {
  public:
    explicit ReplacedFileLock(const QString& path) : path_(path) {
        // A file renamed over `path` between the opening and the lock (another save's) leaves
        // the lock on the file it replaced, which no longer stands there: the lock is taken
        // again on the file that does.
        for (int attempt = 0; attempt < kAttempts && QFileInfo(path).isFile(); ++attempt) {
            try {
                holder_.emplace(Database::open_user_file_alone(path));
                lock_.emplace(*holder_);
            } catch (const DatabaseError& error) {
                if (file_in_use(error)) throw;
                release();
                return;
            }
            if (still_at_its_path(*holder_)) return;
            release();
        }
        if (QFileInfo(path).isFile()) throw database_failure(SQLITE_BUSY, path, QString());
    }

    // The file as it stands under the lock. Read through the lock's own connection: on this
    // system, a descriptor of the file opened and closed here would, on closing, drop the lock.
    FileStamp stamp() const {
        return holder_ ? FileStamp::of_locked(*holder_) : FileStamp::of(path_);
    }

  private:
    // Files renamed over `path` one after another, each between an opening and its lock, before
    // the save gives up on the file as in use.
    static constexpr int kAttempts = 20;

    void release() {
        lock_.reset();
        holder_.reset();
    }

    QString path_;
    std::optional<Database> holder_;
    std::optional<WriterTransaction> lock_;
};

void (*before_rename_hook)(const QString& path) = nullptr;

// Runs the hook a test set, with the lock held and the new file complete.
void before_rename(const QString& path) {
    if (before_rename_hook) before_rename_hook(path);
}

// Fills a new temporary of a save of `path` with the content it starts from.
using TemporaryStart = std::function<void(const QString& temporary)>;

// A temporary of a save of `path` filled by `start`, then written by `write` in one transaction.
std::unique_ptr<SaveTemporary> build_temporary(const QString& path, const TemporaryStart& start,
                                               const FileWriter& write) {
    auto temporary = std::make_unique<SaveTemporary>(path);
    start(temporary->path());
    Database db = Database::open_user_file(temporary->path());
    Transaction transaction(db);
    write(db);
    transaction.commit();
    return temporary;
}

// Builds the new content of `path` and puts it in place, with the file's write lock held: never
// over a version other than the one the save was `decided` on; a save decided on none starts from
// the file itself and takes it as the lock finds it.
void replace_user_file(const QString& path, const TemporaryStart& start, const FileWriter& write,
                       const FileStamp* decided) {
    remove_save_leftovers(path);
    // Stamped before it is copied: a write that comes between the two is seen as one after.
    const FileStamp built_from = decided ? FileStamp() : FileStamp::of(path);
    std::unique_ptr<SaveTemporary> temporary = build_temporary(path, start, write);
    const ReplacedFileLock lock(path);
    const FileStamp now = lock.stamp();
    if (decided && !(now == *decided)) throw ReplacedFileChanged(path);
    // Another program wrote the file since it was copied: its write is kept by copying the file
    // again now that no other write can come between the copy and the rename. The copy's own
    // connection leaves the lock alone: the engine keeps a descriptor of a file its other
    // connections hold locks on open until those locks go.
    if (!decided && !(now == built_from)) temporary = build_temporary(path, start, write);
    before_rename(path);
    temporary->put_in_place();
}

void check_writable(const QString& path, bool must_exist, const WritableCheck& writable) {
    check_folder_writable(path, writable);
    if ((must_exist || QFileInfo::exists(path)) && !writable(path))
        refuse(QStringLiteral("The file \"%1\" cannot be written").arg(path));
}

// Runs `save`, which starts from the file at `source`: one that fails SQLite's integrity check is
// refused in the save's own words, naming it, with what came of the save (`outcome`).
void from_sound_file(const QString& source, const QString& outcome,
                     const std::function<void()>& save) {
    try {
        save();
    } catch (const DatabaseError& error) {
        if (!fails_integrity_check(error)) throw;
        throw DatabaseError(SQLITE_CORRUPT, QStringLiteral("the file \"%1\" is damaged: %2%3")
                                                .arg(source, kFailsIntegrityCheckReason, outcome));
    }
}

// A save carries forward every page of the file it replaces, so a damaged one is never the start
// of a save, whichever window or tool took it in and however it came to be damaged since (a copy
// laid over it while it was open): what its lost pages held would be saved as lost.
TemporaryStart copy_of(const QString& source) {
    return [source](const QString& temporary) {
        Database from = Database::open_user_file(source);
        from_sound_file(source, QStringLiteral(", so nothing was written into it."), [&] {
            read_and_check_integrity(from, source,
                                     [&] { copy_database_into_empty_file(from, temporary); });
        });
    };
}

}  // namespace

QString save_error_text(const std::exception& error) {
    const auto* database = dynamic_cast<const DatabaseError*>(&error);
    const QString reason = database && (database->code() & 0xff) == SQLITE_FULL
                               ? QStringLiteral("there is not enough free space on the disk.")
                               : QString::fromUtf8(error.what());
    return QStringLiteral(
               "The file was not saved: %1\n\nAny earlier version of the file is "
               "unchanged.")
        .arg(reason);
}

bool path_is_writable(const QString& path) {
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

ReplacedFileChanged::ReplacedFileChanged(const QString& path)
    : std::runtime_error(
          QStringLiteral("The file \"%1\" was changed by another window or program while it was "
                         "being saved")
              .arg(path)
              .toStdString()) {}

void update_user_file(const QString& path, const FileWriter& write, const WritableCheck& writable,
                      const FileStamp* replaced) {
    check_writable(path, true, writable);
    replace_user_file(path, copy_of(path), write, replaced);
}

void update_user_file_from(const QString& source, const QString& path, const FileStamp& replaced,
                           const FileWriter& write, const WritableCheck& writable) {
    check_writable(path, source == path, writable);
    replace_user_file(path, copy_of(source), write, &replaced);
}

void build_user_file(const QString& path, const FileStamp& replaced,
                     const std::vector<TableDef>& tables, const FileWriter& write,
                     const WritableCheck& writable) {
    check_writable(path, false, writable);
    const auto empty_tables = [&tables](const QString& temporary) {
        Database db = Database::open(temporary);
        Transaction transaction(db);
        for (const TableDef& table : tables) db.create_table(table);
        transaction.commit();
    };
    replace_user_file(path, empty_tables, write, &replaced);
}

void copy_user_file(const QString& source, const QString& path, const FileStamp& replaced) {
    std::optional<ReplacedFileLock> lock;
    from_sound_file(source, QStringLiteral(". It was not copied."), [&] {
        replace_with_checked_copy(source, path, [&](const QString&) {
            lock.emplace(path);
            if (!(lock->stamp() == replaced)) throw ReplacedFileChanged(path);
            before_rename(path);
        });
    });
}

void set_before_rename_hook(void (*hook)(const QString& path)) { before_rename_hook = hook; }

}  // namespace kestran
