#include "text_compare.h"

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>

#include "alphabetical_names.h"
#include "like_pattern.h"

namespace kestran {
namespace {

TEST(TextCompare, LetterCaseIsIgnoredForEveryLetter) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"ÅS", "ås", 0}, {"Smith 2001", "SMITH 2001", 0}, {"ÉTÉ", "été", 0}, {"a", "B", -1},
        {"b", "A", 1},   {"Straße", "STRASSE", 1},        {"", "", 0},       {"", "a", -1},
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        const int order = compare_ignoring_case(a, b);
        EXPECT_EQ((order > 0) - (order < 0), c.sign) << c.a << " / " << c.b;
        EXPECT_EQ(same_ignoring_case(a, b), c.sign == 0) << c.a << " / " << c.b;
    }
}

std::u32string folded(const QString& text) {
    std::u32string out;
    append_folded(text, out);
    return out;
}

std::u32string folded_utf8(const QString& text) {
    std::u32string out;
    append_folded(QByteArrayView(text.toUtf8()), out);
    return out;
}

// The comparisons above and the folding the database's LIKE and equality take from
// `append_folded` are one rule: for every character that has another case, the comparison
// calls it the same as that case exactly when the two fold alike, from UTF-16 and UTF-8 alike.
TEST(TextCompare, TheComparisonsAndTheDatabasesFoldingAreOneRule) {
    int tried = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const char32_t others[] = {QChar::toUpper(c), QChar::toLower(c), QChar::toTitleCase(c)};
        for (const char32_t other : others) {
            if (other == c) continue;
            ++tried;
            const QString a = QString::fromUcs4(&c, 1), b = QString::fromUcs4(&other, 1);
            ASSERT_EQ(same_ignoring_case(a, b), folded(a) == folded(b))
                << std::hex << unsigned(c) << " / " << unsigned(other);
            ASSERT_EQ(folded_utf8(a), folded(a)) << std::hex << unsigned(c);
            ASSERT_EQ(contains_ignoring_case(QStringLiteral("x") + a + QStringLiteral("y"), b),
                      folded(a) == folded(b))
                << std::hex << unsigned(c);
        }
    }
    EXPECT_GT(tried, 2000);  // the letters of the scripts with two cases
}

TEST(TextCompare, FiltersFindTextsInEveryLettersOtherCase) {
    struct Case {
        const char* text;
        const char* part;
        qsizetype at;  // -1: not found
    };
    const Case cases[] = {
        {"Ähnlich grass", "ähn", 0},  {"Ärzteblatt 2020", "RZTE", 1}, {"Ärzteblatt 2020", "ärz", 0},
        {"Écart pasture", "ÉCA", 0},  {"Ørsted barley", "øRS", 0},    {"Wet diesel", "WET", 0},
        {"Ähnlich grass", "ahn", -1}, {"Écart", "eca", -1},           {"Straße", "STRASSE", -1},
        {"x", "", 0},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text), part = QString::fromUtf8(c.part);
        EXPECT_EQ(index_ignoring_case(text, part), c.at) << c.text << " / " << c.part;
        EXPECT_EQ(contains_ignoring_case(text, part), c.at >= 0) << c.text << " / " << c.part;
        EXPECT_EQ(starts_with_ignoring_case(text, part), c.at == 0) << c.text << " / " << c.part;
    }
}

// LIKE as SQLite reads it ("%" any text, "_" one character, the escape character before either
// taking it literally), with letter case folded by the rule above.
TEST(LikePattern, WildcardsEscapesAndLetterCase) {
    struct Case {
        const char* pattern;
        const char* text;
        bool matches;
    };
    const Case cases[] = {
        {"%ähn%", "Ähnlich grass", true},
        {"%RZTE%", "Ärzteblatt 2020", true},
        {"%ÄRZ%", "ärzteblatt", true},
        {"ø_s%", "ØRSTED", true},
        {"_cart", "Écart", true},  // one character, whatever its bytes
        {"%eca%", "Écart", false},
        {"a%b%c", "axxbyyc", true},
        {"a%b%c", "axxbyy", false},
        {"%a%a%a%a%b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        {"%%", "", true},
        {"_", "", false},
        {"abc", "ABC", true},
        {"abc", "abcd", false},
        {"a\\%b", "a%b", true},
        {"a\\%b", "axb", false},
        {"a\\_b", "a_b", true},
        {"a\\_b", "axb", false},
        {"a\\\\b", "a\\b", true},
        {"a\\É", "aé", true},  // an escaped letter still ignores case
        {"abc\\", "abc", false},  // ends in its escape character: matches nothing
    };
    for (const Case& c : cases) {
        const LikePattern pattern(QString::fromUtf8(c.pattern), U'\\');
        EXPECT_EQ(pattern.matches(folded(QString::fromUtf8(c.text))), c.matches)
            << c.pattern << " / " << c.text;
    }
    // Without an escape character the backslash is an ordinary one.
    EXPECT_TRUE(LikePattern(QStringLiteral("a\\%"), std::nullopt).matches(folded(QStringLiteral("A\\bc"))));
}

// The one alphabetical order, under the locales a user may start the program with: letters with
// an accent or a stroke beside their base letters, whatever order the texts come in.
TEST(TextCompare, OneAlphabeticalOrderUnderEveryLocale) {
    for (const char* locale : test::kCaseLocales) {
        const test::UserCLocale user(locale);
        SCOPED_TRACE(locale);
        QStringList names = test::alphabetical_names_in_order();
        std::sort(names.begin(), names.end());
        do {
            QStringList sorted = names;
            std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
                return compare_alphabetically(a, b) < 0;
            });
            ASSERT_EQ(sorted, test::alphabetical_names_in_order())
                << names.join(u' ').toStdString();
        } while (std::next_permutation(names.begin(), names.end()));
    }
}

// Pairs in their order: case counts only between texts otherwise alike, so that only equal texts
// are equal and a sort ends the same whatever order it started from.
TEST(TextCompare, TheAlphabeticalOrderIsTotal) {
    const struct {
        const char* before;
        const char* after;
    } pairs[] = {
        {"", "a"},
        {"12", "9"},
        {"9", "Alpha"},
        {"alpha", "Beta"},
        {"Ahnlich", "ähnlich"},
        {"ähnlich", "Alpha"},
        {"Ecart", "Écart"},
        {"Écart", "ecarts"},
        {"Orsted", "Ørsted"},
        {"Ørsted", "Ot"},
        {"Alpha", "alpha"},
        {"a", "a\x01"},
        {"zebra", "Þorn"},
    };
    for (const char* locale : test::kCaseLocales) {
        const test::UserCLocale user(locale);
        for (const auto& pair : pairs) {
            const QString a = QString::fromUtf8(pair.before), b = QString::fromUtf8(pair.after);
            SCOPED_TRACE(testing::Message()
                         << locale << ": " << pair.before << " / " << pair.after);
            EXPECT_LT(compare_alphabetically(a, b), 0);
            EXPECT_GT(compare_alphabetically(b, a), 0);
            EXPECT_EQ(compare_alphabetically(a, a), 0);
        }
    }
}

}  // namespace
}  // namespace kestran
