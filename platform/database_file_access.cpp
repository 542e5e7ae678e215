#include "database_file_access.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

#include "save_temporaries.h"

namespace kestran {

bool opened_read_only(const Database& db) { return sqlite3_db_readonly(db.handle(), "main") != 0; }

void copy_database_to_new_file(const Database& source, const QString& target_path) {
    if (QFileInfo::exists(target_path))
        throw DatabaseError(SQLITE_CANTOPEN,
                            QStringLiteral("The file \"%1\" already exists").arg(target_path));
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(target_path.toUtf8().constData(), &target,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", source.handle(), "main");
        if (backup) {
            sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        }
        rc = sqlite3_errcode(target);
    }
    const QString message = QString::fromUtf8(target ? sqlite3_errmsg(target) : sqlite3_errstr(rc));
    sqlite3_close_v2(target);
    if (rc != SQLITE_OK) {
        QFile::remove(target_path);
        throw DatabaseError(rc, QStringLiteral("Cannot copy \"%1\" to \"%2\": %3")
                                    .arg(source.path(), target_path, message));
    }
}

void replace_with_database_copy(const QString& source_path, const QString& target_path) {
    const QFileInfo target(target_path);
    remove_save_leftovers(target_path);
    QString temporary;
    {
        QTemporaryFile reserve(save_temporary_template(target_path));
        if (!reserve.open())
            throw DatabaseError(SQLITE_CANTOPEN,
                                QStringLiteral("Cannot create a file in \"%1\": %2")
                                    .arg(target.absolutePath(), reserve.errorString()));
        temporary = reserve.fileName();
    }
    {
        const Database source = Database::open_for_reading(source_path);
        copy_database_to_new_file(source, temporary);
    }
    // rename(2) replaces the target in one step; QFile::rename refuses an existing target.
    if (std::rename(QFile::encodeName(temporary).constData(),
                    QFile::encodeName(target_path).constData()) != 0) {
        QFile::remove(temporary);
        throw DatabaseError(SQLITE_CANTOPEN,
                            QStringLiteral("Cannot replace the file \"%1\"").arg(target_path));
    }
}

}  // namespace kestran
