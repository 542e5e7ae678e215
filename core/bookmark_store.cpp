#include "bookmark_store.h"

#include <set>

#include "database.h"
#include "file_replacement.h"
#include "save_temporaries.h"
#include "sqlite_file_check.h"
#include "text_compare.h"
#include "user_database_files.h"

namespace kestran {

std::optional<QString> bookmark_file_refusal(const QString& path) {
    if (std::optional<QString> refusal = file_presence_refusal(path)) return refusal;
    try {
        Database db = Database::open_user_file(path);
        read_and_check_integrity(db, path, [&] {
            for (const TableDef& table : bookmark_tables()) db.require_table(table);
        });
        return std::nullopt;
    } catch (const DatabaseError& error) {
        if (told_in_its_own_words(error)) return QString::fromUtf8(error.what());
        return QStringLiteral("\"%1\" is not a KESTRAN bookmark file.").arg(path);
    }
}

namespace {

// Adds the bookmark within `db`'s open transaction; `false` when the name is taken.
bool add_bookmark(Database& db, const QString& name, const std::vector<BookmarkRow>& rows,
                  long long& id) {
    Recordset bookmarks = db.OpenRecordset(Select(QStringLiteral("Bookmarks")));
    std::set<long long> used;
    for (; !bookmarks.Eof(); bookmarks.MoveNext()) {
        if (same_ignoring_case(bookmarks.text(QStringLiteral("Bookmark Name")), name)) return false;
        used.insert(bookmarks.whole(QStringLiteral("Bookmark ID")));
    }
    id = 1;
    while (used.count(id) != 0) ++id;
    bookmarks.AddNew();
    bookmarks.setField(QStringLiteral("Bookmark ID"), id);
    bookmarks.setField(QStringLiteral("Bookmark Name"), name);
    bookmarks.Update();
    Recordset data = db.OpenRecordset(Select(QStringLiteral("Bookmark Data")));
    for (const BookmarkRow& row : rows) {
        data.AddNew();
        data.setField(QStringLiteral("Bookmark ID"), id);
        data.setField(QStringLiteral("Comp ID"), row.comp_id);
        data.setField(QStringLiteral("Mod ID"), row.mod_id);
        data.setField(QStringLiteral("Class ID"), row.class_id);
        data.Update();
    }
    return true;
}

}  // namespace

BookmarkStore store_bookmark(const QString& path, const QString& name,
                             const std::vector<BookmarkRow>& rows, long long* stored_id) {
    long long id = 0;
    bool stored = false;
    const auto add = [&](Database& db) {
        for (const TableDef& table : bookmark_tables()) db.require_table(table);
        stored = add_bookmark(db, name, rows, id);
    };
    if (journal_fits_beside(path)) {
        // In place, so that bookmarks two windows store at once are both kept. The file the
        // search window holds may have been replaced or damaged since it was opened: what is
        // added goes into the very state that passed SQLite's integrity check, or nowhere.
        Database db = Database::open_user_file(path);
        Transaction transaction(db);
        read_and_check_integrity(db, path, [&] {
            for (const TableDef& table : bookmark_tables()) db.require_table(table);
        });
        add(db);
        if (stored) transaction.commit();
    } else {
        // A name too long for the engine's journal beside it: the file is replaced whole.
        update_user_file(path, add);
    }
    if (!stored) return BookmarkStore::NameTaken;
    if (stored_id) *stored_id = id;
    return BookmarkStore::Stored;
}

}  // namespace kestran
