#include "file_replacement.h"

#include <sqlite3.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

#include "database_file_access.h"
#include "save_temporaries.h"

namespace kestran {
namespace {

[[noreturn]] void refuse(const QString& what) { throw DatabaseError(SQLITE_READONLY, what); }

void check_folder_writable(const QString& path, const WritableCheck& writable) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!writable(folder))
        refuse(QStringLiteral("The folder \"%1\" cannot be written").arg(folder));
}

// A free name beside `path` for the file under construction.
QString temporary_path_beside(const QString& path) {
    const QFileInfo target(path);
    QTemporaryFile temporary(save_temporary_template(path));
    if (!temporary.open())
        throw DatabaseError(SQLITE_CANTOPEN,
                            QStringLiteral("Cannot create a file in \"%1\": %2")
                                .arg(target.absolutePath(), temporary.errorString()));
    const QString name = temporary.fileName();
    temporary.close();
    temporary.remove();
    return name;
}

// Writes into the file at `temporary`, then puts it in the place of `path`.
void complete_and_rename(const QString& temporary, const QString& path, const FileWriter& write) {
    try {
        {
            Database db = Database::open_user_file(temporary);
            Transaction transaction(db);
            write(db);
            transaction.commit();
        }
        // rename(2) replaces the target in one step; QFile::rename refuses an existing target.
        if (std::rename(QFile::encodeName(temporary).constData(),
                        QFile::encodeName(path).constData()) != 0)
            throw DatabaseError(SQLITE_CANTOPEN,
                                QStringLiteral("Cannot replace the file \"%1\"").arg(path));
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
}

}  // namespace

bool path_is_writable(const QString& path) {
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

void update_user_file(const QString& path, const FileWriter& write, const WritableCheck& writable) {
    check_folder_writable(path, writable);
    if (!writable(path)) refuse(QStringLiteral("The file \"%1\" cannot be written").arg(path));
    remove_save_leftovers(path);
    const QString temporary = temporary_path_beside(path);
    {
        const Database source = Database::open_user_file(path);
        copy_database_to_new_file(source, temporary);
    }
    QFile::setPermissions(temporary, QFile::permissions(path));
    complete_and_rename(temporary, path, write);
}

void build_user_file(const QString& path, const std::vector<TableDef>& tables,
                     const FileWriter& write, const WritableCheck& writable) {
    check_folder_writable(path, writable);
    if (QFileInfo::exists(path) && !writable(path))
        refuse(QStringLiteral("The file \"%1\" cannot be written").arg(path));
    remove_save_leftovers(path);
    const QString temporary = temporary_path_beside(path);
    try {
        Database db = Database::create(temporary);
        Transaction transaction(db);
        for (const TableDef& table : tables) db.create_table(table);
        transaction.commit();
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
    complete_and_rename(temporary, path, write);
}

}  // namespace kestran
