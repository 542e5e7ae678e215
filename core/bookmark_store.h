#pragma once

#include <QString>
#include <vector>

namespace kestran {

// Whether `path` is a bookmark file: an existing database that holds the bookmark tables. A
// missing file, a text file or another program's database is none.
bool is_bookmark_file(const QString& path);

// One stored parameter of a bookmark: its component, a modifier and the class chosen for it. A
// component without modifiers is stored as one row with Mod ID and Class ID 0, so that the
// bookmark keeps its component.
struct BookmarkRow {
    long long comp_id = 0;
    long long mod_id = 0;
    long long class_id = 0;
};

enum class BookmarkStore { Stored, NameTaken };

// The most characters the file's Bookmark Name field takes.
inline constexpr int kBookmarkNameLimit = 255;

// Adds a bookmark to the bookmark file at `path`: its Bookmarks row under the lowest free ID and
// its Bookmark Data rows in order, in one transaction, so a failure leaves the file unchanged.
// Names are unique without regard to letter case; the name is otherwise taken as it is, and the
// file refuses an empty one or one longer than `kBookmarkNameLimit`. `stored_id`, when given,
// receives the new bookmark's ID. A file whose name is too long for the engine's journal beside
// it is replaced whole instead (`update_user_file`). Database failures throw DatabaseError.
BookmarkStore store_bookmark(const QString& path, const QString& name,
                             const std::vector<BookmarkRow>& rows, long long* stored_id = nullptr);

}  // namespace kestran
