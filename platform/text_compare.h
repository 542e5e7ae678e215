#pragma once

#include <QByteArrayView>
#include <QStringView>
#include <string>

namespace kestran {

// Text order and equality without regard to letter case for every letter, not only the ASCII
// ones that SQLite's NOCASE folds: "ÅS" and "ås" are the same name. Every uniqueness test of
// user-entered names and every name filter uses these, and the database's LIKE and text
// equality fold the same way (`sql_case_folding.h`); lists are ordered by
// `compare_alphabetically` below.
//
// The rule is each character's Unicode case folding, one character for one, which no locale
// changes: "Ä", "ä" and "ä" fold alike under C, de_DE and fr_FR; "ß" stays itself (it is not
// "SS"), and "é" is not "e".
int compare_ignoring_case(QStringView a, QStringView b);
bool same_ignoring_case(QStringView a, QStringView b);
// Whether `text` holds `part` (the empty part included) or begins with `start`.
bool contains_ignoring_case(QStringView text, QStringView part);
bool starts_with_ignoring_case(QStringView text, QStringView start);
// Where `part` first stands in `text` from `from` on, -1 when nowhere. The text found there is
// `part.size()` UTF-16 units long, since folding keeps every character's length.
qsizetype index_ignoring_case(QStringView text, QStringView part, qsizetype from = 0);

// One character as the rule above sees it.
char32_t folded_character(char32_t c);
// The characters of a text as the rule above sees them, appended to `out`: UTF-16, or UTF-8 as
// the database hands its texts over (a byte that is no UTF-8 reads as U+FFFD).
void append_folded(QStringView text, std::u32string& out);
void append_folded(QByteArrayView utf8, std::u32string& out);

// The one alphabetical order of every sorted list and every sort of texts: letters by their place
// in the alphabet whatever their case, a letter with an accent or a stroke counting as its base
// letter and after it only where the texts are otherwise alike ("ahnlich", "ähnlich", "Alpha",
// "Écart", "Orsted", "Ørsted", "zebra"), digits before letters and read as text ("12" before
// "9"), the empty text first. No locale the program is started under changes it. Texts differing in
// case alone, or in characters that count for nothing in an order, compare equal here: a sort that
// keeps equal keys in their order (a grid's) keeps them.
int compare_alphabetically_ignoring_case(QStringView a, QStringView b);
// The same order made total, for lists: texts it takes for alike follow their UTF-16 units, so
// that only equal texts compare equal and a list ends in the same order whatever order its
// entries came in.
int compare_alphabetically(QStringView a, QStringView b);

}  // namespace kestran
