#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "database.h"

namespace kestran {

// A value worked from what a database file holds (a digest, a check over whole tables), worked
// once for the file as it stands on disk and handed out again until the file changes: a commit
// by any connection of this program or another (the engine's data version on a connection kept
// for the file, which sees commits in either journal mode), or the file replaced or rewritten
// under its name (its `FileMarks`; the kept connection then reads it afresh, as every connection
// kept between reads does, whatever change count its header carries). `work` runs on that kept
// connection inside one read transaction together with the reading of those marks, so a value
// is never kept under marks of other content than it was worked from. A connection in the midst
// of a transaction of its own may see changes no other connection sees yet: its values are
// worked afresh on it and not kept; so are those of a file the marks cannot be read for. A
// value whose work throws is not kept. `name` tells one kind of value from another.
QString worked_once_for_content(Database& db, const QString& name,
                                const std::function<QString(Database&)>& work);

// The same for a value of any kind worked from the file at `path` as it stands, which no
// connection of the caller's reads: it is handed out shared, so that a reader keeps the value
// it was given for as long as it reads it, whatever the file becomes meanwhile. A file the marks
// cannot be read for is opened for reading to be worked, and the value is not kept.
std::shared_ptr<const void> worked_once_for_file(
    const QString& path, const QString& name,
    const std::function<std::shared_ptr<const void>(Database&)>& work);

// How many times a value named `name` has been asked for, by either form, in this process. Each
// ask reads the file's marks from the disk; tests count asks to hold every run, page, list and
// tree to asking once at its start rather than once per row.
long long memo_asks(const QString& name);

template <typename T>
std::shared_ptr<const T> worked_once_for_file(const QString& path, const QString& name,
                                              const std::function<T(Database&)>& work) {
    return std::static_pointer_cast<const T>(
        worked_once_for_file(path, name, [&work](Database& db) -> std::shared_ptr<const void> {
            return std::make_shared<const T>(work(db));
        }));
}

}  // namespace kestran
