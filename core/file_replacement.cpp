#include "file_replacement.h"

#include <sqlite3.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <optional>

#include "database_file_access.h"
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
    explicit ReplacedFileLock(const QString& path) {
        if (!QFileInfo(path).isFile()) return;
        try {
            holder_.emplace(Database::open_user_file_alone(path));
            lock_.emplace(*holder_);
        } catch (const DatabaseError& error) {
            if (file_in_use(error)) throw;
            holder_.reset();
        }
    }

  private:
    std::optional<Database> holder_;
    std::optional<WriterTransaction> lock_;
};

// Writes into the temporary, then puts it in the place of its target `path`.
void complete_and_rename(SaveTemporary& temporary, const QString& path, const FileWriter& write) {
    {
        Database db = Database::open_user_file(temporary.path());
        Transaction transaction(db);
        write(db);
        transaction.commit();
    }
    const ReplacedFileLock lock(path);
    temporary.put_in_place();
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

void update_user_file(const QString& path, const FileWriter& write, const WritableCheck& writable) {
    update_user_file_from(path, path, write, writable);
}

void update_user_file_from(const QString& source, const QString& path, const FileWriter& write,
                           const WritableCheck& writable) {
    check_folder_writable(path, writable);
    if ((source == path || QFileInfo::exists(path)) && !writable(path))
        refuse(QStringLiteral("The file \"%1\" cannot be written").arg(path));
    remove_save_leftovers(path);
    SaveTemporary temporary(path);
    {
        const Database from = Database::open_user_file(source);
        copy_database_into_empty_file(from, temporary.path());
    }
    complete_and_rename(temporary, path, write);
}

void build_user_file(const QString& path, const std::vector<TableDef>& tables,
                     const FileWriter& write, const WritableCheck& writable) {
    check_folder_writable(path, writable);
    if (QFileInfo::exists(path) && !writable(path))
        refuse(QStringLiteral("The file \"%1\" cannot be written").arg(path));
    remove_save_leftovers(path);
    SaveTemporary temporary(path);
    {
        Database db = Database::open(temporary.path());
        Transaction transaction(db);
        for (const TableDef& table : tables) db.create_table(table);
        transaction.commit();
    }
    complete_and_rename(temporary, path, write);
}

}  // namespace kestran
