/*
 * Registers on an SQLite connection a like function taking two or three arguments, plus a
 * collation, both comparing text with letter case folded. The like function folds each row's text
 * into a per-thread buffer and matches it against a LikePattern built from the pattern argument.
 * It keeps that pattern as SQLite auxiliary data, so later rows of the same statement reuse it.
 * The collation compares leading ASCII bytes itself and hands the remainder to
 * compare_ignoring_case.
 */
#include "sql_case_folding.h"

#include <sqlite3.h>

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "like_pattern.h"
#include "text_compare.h"

namespace kestran {
namespace {

// A null from sqlite3_value_text becomes an empty view, and the byte count is read after the text
// so that it measures the UTF-8 form.
QByteArrayView text_of(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    if (!text) return {};
    return {text, sqlite3_value_bytes(value)};
}

// Destructor SQLite calls when it drops the kept pattern.
void delete_pattern(void* pattern) { delete static_cast<LikePattern*>(pattern); }

// like(pattern, text) and like(pattern, text, escape), which "text LIKE pattern [ESCAPE e]"
// calls. A null argument gives null; the errors are SQLite's own.
void folded_like(sqlite3_context* context, int argc, sqlite3_value** argv) noexcept {
    // Returning without setting a result gives SQL NULL.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL ||
        (argc == 3 && sqlite3_value_type(argv[2]) == SQLITE_NULL))
        return;
    try {
        const QByteArrayView pattern = text_of(argv[0]);
        // A limit argument of -1 reads the connection's current limit without changing it; the
        // pattern is measured in UTF-8 bytes.
        if (pattern.size() > sqlite3_limit(sqlite3_context_db_handle(context),
                                           SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
            sqlite3_result_error(context, "LIKE or GLOB pattern too complex", -1);
            return;
        }
        std::optional<char32_t> escape;
        if (argc == 3) {
            // The escape is counted in code points, so a multi-byte UTF-8 character counts as one.
            const QList<uint> characters = QString::fromUtf8(text_of(argv[2])).toUcs4();
            if (characters.size() != 1) {
                sqlite3_result_error(context, "ESCAPE expression must be a single character",
                                     -1);
                return;
            }
            escape = characters.front();
        }
        // A pattern bound once is read once for all the rows a statement tries.
        thread_local std::u32string folded;
        folded.clear();
        append_folded(text_of(argv[1]), folded);
        // The kept pattern is checked against the current escape, since auxdata only tracks the
        // pattern argument.
        if (const auto* kept = static_cast<const LikePattern*>(sqlite3_get_auxdata(context, 0));
            kept && kept->escape() == escape) {
            sqlite3_result_int(context, kept->matches(folded) ? 1 : 0);
            return;
        }
        auto read = std::make_unique<LikePattern>(QString::fromUtf8(pattern), escape);
        sqlite3_result_int(context, read->matches(folded) ? 1 : 0);
        // SQLite may delete the pattern at once: it is not used after this.
        sqlite3_set_auxdata(context, 0, read.release(), delete_pattern);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    }
}

// The sizes are byte counts; the texts are not null-terminated.
int folded_compare(void*, int a_size, const void* a, int b_size, const void* b) noexcept {
    const QByteArrayView a_text(static_cast<const char*>(a), a_size);
    const QByteArrayView b_text(static_cast<const char*>(b), b_size);
    // ASCII letters compare without decoding; from the first other byte on, Qt's comparison,
    // which folds as `append_folded` does.
    qsizetype i = 0;
    for (; i < a_size && i < b_size; ++i) {
        const auto x = static_cast<unsigned char>(a_text[i]);
        const auto y = static_cast<unsigned char>(b_text[i]);
        // Any byte at or above 0x80 starts a UTF-8 sequence, which needs decoding.
        if (x >= 0x80 || y >= 0x80) break;
        const int fx = folded_character(x), fy = folded_character(y);
        if (fx != fy) return fx < fy ? -1 : 1;
    }
    // An equal ASCII prefix decides by length: "abc" against "ABCD" stops at 3 and gives -1.
    if (i == a_size || i == b_size) return a_size < b_size ? -1 : (a_size > b_size ? 1 : 0);
    try {
        return compare_ignoring_case(QString::fromUtf8(a_text.sliced(i)),
                                     QString::fromUtf8(b_text.sliced(i)));
    } catch (const std::bad_alloc&) {
        // Without memory to decode, the rest falls back to byte order.
        return a_text.sliced(i).compare(b_text.sliced(i));
    }
}

}  // namespace

int add_case_folding(sqlite3* db) {
    constexpr int kFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // The first failure is returned and leaves the collation unregistered.
    for (const int arguments : {2, 3})
        if (const int rc = sqlite3_create_function_v2(db, "like", arguments, kFlags, nullptr,
                                                      folded_like, nullptr, nullptr, nullptr);
            rc != SQLITE_OK)
            return rc;
    return sqlite3_create_collation_v2(db, kFoldedCollation, SQLITE_UTF8, nullptr, folded_compare,
                                       nullptr);
}

}  // namespace kestran
