#pragma once

struct sqlite3;

namespace kestran {

// The collation of the program's case-blind text equality (`Condition::eq`), by the rule of
// `text_compare.h`. Only statements name it: stored schemas keep SQLite's own NOCASE, so that
// files this program writes open in any other program, and files others wrote open here.
inline constexpr char kFoldedCollation[] = "FOLDED";

// Gives a connection its LIKE (with and without ESCAPE) and the collation above, both folding
// letter case by the rule of `text_compare.h` in place of SQLite's, which folds ASCII letters
// only. Both are harmless to run from a file's own views and triggers, so they stay available
// with the file's schema untrusted. Returns SQLite's result code.
int add_case_folding(sqlite3* db);

}  // namespace kestran
