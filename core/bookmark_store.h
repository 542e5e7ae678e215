#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace kestran {

// Why the file at `path` cannot be opened as a bookmark file (missing, no regular file, no
// database holding the bookmark tables, or damaged: it fails SQLite's integrity check), as the
// message naming it; nothing when it can. Every way a bookmark file is opened asks this one
// question before the file is read: it reads no more of the file than its table list and the
// one pass of the integrity check, so a huge or damaged file costs the same wherever it comes
// from, and a bookmark is never read from or stored into a damaged file.
std::optional<QString> bookmark_file_refusal(const QString& path);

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
// it is replaced whole instead (`update_user_file`). Either way the file is first read with
// SQLite's integrity check: a damaged one throws `DamagedFileError` and is left as it was.
// Database failures throw DatabaseError.
BookmarkStore store_bookmark(const QString& path, const QString& name,
                             const std::vector<BookmarkRow>& rows, long long* stored_id = nullptr);

}  // namespace kestran
