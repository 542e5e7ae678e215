#pragma once

#include <QString>

#include "database_error.h"

namespace kestran {

// Makes the core database at `path` ready for its first reading, before anything reads it: a
// change to it that was cut short is undone (`finish_cut_short_change`), and the file must pass
// SQLite's integrity check. A damaged page may still read without an error, its rows lost or
// one in another's place, and every list, tree and figure would then be worked from what is
// left of it, a farm saved from them losing its items without a word. It must then hold every
// table and field the runs read (`refuse_core_layout`), or every run would stop at the first it
// lacks. Throws the DatabaseError that names the core and why it cannot be used: "The core
// database "PATH" cannot be read: REASON", the reason a missing table or field in the words
// every run refuses it with.
void ready_core_database(const QString& path);

// What is said of the core database at `path` that cannot be used for `error`.
QString core_unreadable_text(const QString& path, const DatabaseError& error);

}  // namespace kestran
