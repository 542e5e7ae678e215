/*
 * Tests text and list helpers: grid copying, path shortening, exit confirmation, filling a list
 * from category:value pairs, splitting dash-joined modifier IDs into two lists, dash parts,
 * equation token names, in-place replacement, the decimal separator check, unit suffixes, and
 * conversion of a BGR colour to HTML hex. Each test drives one function through a table of cases.
 * ScriptedDialogService stands in for message boxes and the test list helpers read back texts and
 * item data. The modifier and equation tests build a temporary core database for their lookups.
 */
#include "text_routines.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core_test_db.h"
#include "list_entries.h"

namespace kestran {
namespace {

using test::Entries;
using test::entries;
using test::texts;

TEST(CopyGrid, TargetTakesTheSizeAndTextOfTheSource) {
    Grid source(3, 2);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            source.setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
    Grid target(5, 5);
    target.setTextMatrix(1, 1, QStringLiteral("old"));
    target.setTextMatrix(4, 4, QStringLiteral("old"));
    // The target takes the source's 3 by 2 size, and its old cells are replaced or dropped.
    copy_grid(source, target);
    ASSERT_EQ(target.Rows(), 3);
    ASSERT_EQ(target.Cols(), 2);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) EXPECT_EQ(target.TextMatrix(r, c), source.TextMatrix(r, c));
}

// Fonts are copied cell by cell. A source cell with no font clears the target's own Courier,
// leaving an empty name and size 0.
TEST(CopyGrid, TargetTakesTheCellFontsOfTheSource) {
    Grid source(2, 2);
    source.setRow(1);
    source.setCol(0);
    source.setCellFontName(QStringLiteral("Arial"));
    source.setCellFontSize(12);
    source.setText(QStringLiteral("bold"));
    Grid target(2, 2);
    target.setRow(0);
    target.setCol(1);
    target.setCellFontName(QStringLiteral("Courier"));
    copy_grid(source, target);
    target.setRow(1);
    target.setCol(0);
    EXPECT_EQ(target.CellFontName(), "Arial");
    EXPECT_EQ(target.CellFontSize(), 12);
    EXPECT_EQ(target.Text(), "bold");
    target.setRow(0);
    target.setCol(1);
    EXPECT_EQ(target.CellFontName(), "");
    EXPECT_EQ(target.CellFontSize(), 0);
}

// A path over 40 characters keeps its first 3 characters, then "...", then its last 34. Forty-one
// y's therefore become 3 + 3 + 34 = 40 characters, and the 46-character path keeps "/ho" followed
// by its last 34.
TEST(ShortenPathForDisplay, KeepsFortyCharacters) {
    const QString forty(40, QLatin1Char('x'));
    EXPECT_EQ(shorten_path_for_display(forty), forty);
    EXPECT_EQ(
        shorten_path_for_display(QStringLiteral("/home/user/Documents/farms/2024/North Farm.kmd")),
        "/ho...ocuments/farms/2024/North Farm.kmd");
    EXPECT_EQ(shorten_path_for_display(QString(41, QLatin1Char('y'))),
              QStringLiteral("yyy...") + QString(34, QLatin1Char('y')));
}

// Only mode 1 asks. Yes ends the program and No does not. Modes 0 and 2 end it without any
// question.
TEST(ConfirmExit, AsksOnlyInMode1AndEndsOnYes) {
    struct Case {
        int mode;
        std::vector<int> answers;
        bool ends;
        std::size_t questions;
    };
    const Case cases[] = {
        {1, {msgbox::Yes}, true, 1},
        {1, {msgbox::No}, false, 1},
        {0, {}, true, 0},
        {2, {}, true, 0},
    };
    for (const Case& c : cases) {
        ScriptedDialogService dialogs;
        for (int answer : c.answers) dialogs.answer_msgbox(answer);
        bool ended = false;
        confirm_exit(c.mode, dialogs, [&] { ended = true; });
        EXPECT_EQ(ended, c.ends) << "mode " << c.mode;
        ASSERT_EQ(dialogs.asked().size(), c.questions) << "mode " << c.mode;
        if (c.questions == 1) {
            EXPECT_EQ(dialogs.asked()[0].prompt, "Are you sure you want to exit?");
            EXPECT_EQ(dialogs.asked()[0].title, "Exit");
            EXPECT_EQ(dialogs.asked()[0].style, msgbox::YesNo + msgbox::Question);
        }
    }
}

// Old items are cleared first. Each ';'-separated "category:value" gives one entry, with the value
// as text and the category as item data. Trailing zeros are dropped, so 1.50 becomes 1.5, and
// either mark is rewritten to the given separator. Pieces without both parts ("x", "5:", ":3") are
// skipped. Afterwards pairs holds the text after the last ';', so "4:2;" leaves "".
TEST(FillListFromPairs, OneEntryPerPairAndTheLastPairLeftBehind) {
    struct Case {
        const char* pairs;
        QChar separator;
        Entries expected;
        const char* left;
    };
    const Case cases[] = {
        {"4:2.5;9:-1", QLatin1Char('.'), {{"2.5", 4}, {"-1", 9}}, "9:-1"},
        {"2:1.50", QLatin1Char('.'), {{"1.5", 2}}, "2:1.50"},
        {"4:2,5;7:0,25", QLatin1Char(','), {{"2,5", 4}, {"0,25", 7}}, "7:0,25"},
        // Saved on a machine with the other mark.
        {"2:-3.57;4:1.2", QLatin1Char(','), {{"-3,57", 2}, {"1,2", 4}}, "4:1.2"},
        {"2:-3,57;4:1,2", QLatin1Char('.'), {{"-3.57", 2}, {"1.2", 4}}, "4:1,2"},
        {"", QLatin1Char('.'), {}, ""},
        {"4:2;", QLatin1Char('.'), {{"2", 4}}, ""},
        {"4:2;x;5:;:3;9:1", QLatin1Char('.'), {{"2", 4}, {"1", 9}}, "9:1"},
    };
    for (const Case& c : cases) {
        ListModel list;
        list.AddItem(QStringLiteral("old"));
        QString pairs = QString::fromUtf8(c.pairs);
        fill_list_from_pairs(pairs, list, c.separator);
        EXPECT_EQ(entries(list), c.expected) << c.pairs;
        EXPECT_EQ(pairs, QString::fromUtf8(c.left)) << c.pairs;
    }
}

// A sorted list orders values as text, giving "-3", "10", "5", and each value keeps its own
// category.
TEST(FillListFromPairs, SortedListKeepsEachValueWithItsCategory) {
    ListModel sorted(true);
    QString pairs = QStringLiteral("1:5;2:-3;3:10");
    fill_list_from_pairs(pairs, sorted, QLatin1Char('.'));
    EXPECT_EQ(entries(sorted), (Entries{{"-3", 2}, {"10", 3}, {"5", 1}}));
}

// Both lists are cleared first, and duplicates compare as numbers, so 7 and 07 are one. With route
// flag 0 every ID goes to A. With flag 1 the IDs of variable classes go to B, unless the step-5
// list holds them fixed and the wizard flag is 0.
TEST(SplitModifierList, RoutesVariableClassesToListBEachOnce) {
    const test::TempCoreDatabase db;
    const CoreLookupTables tables = *core_lookup_tables_of(db.path());
    ListModel grazing_held;
    grazing_held.AddItem(QStringLiteral("Grazing practices"));
    grazing_held.setItemData(0, 4);
    struct Case {
        const char* what;
        const char* dash_list;
        int route_flag;
        const ListModel* list5;
        int wizard_flag;
        std::vector<std::string> a;
        std::vector<std::string> b;
    };
    const Case cases[] = {
        {"route 0 keeps every ID in A", "3-5-3", 0, nullptr, 0, {"3", "5"}, {}},
        {"empty text", "", 1, nullptr, 0, {}, {}},
        {"fixed in A, variable in B", "20-40-41-20-40", 1, nullptr, 0, {"20"}, {"40", "41"}},
        {"held fixed on step 5", "20-40-41", 1, &grazing_held, 0, {"20", "40", "41"}, {}},
        {"stored types alone with flag 1", "20-40-41", 1, &grazing_held, 1, {"20"}, {"40", "41"}},
        {"unknown class is not variable", "13-30", 1, nullptr, 0, {"13"}, {"30"}},
        {"duplicates compared as numbers", "7-07-8", 0, nullptr, 0, {"7", "8"}, {}},
        {"empty pieces left out", "3--5-", 0, nullptr, 0, {"3", "5"}, {}},
    };
    for (const Case& c : cases) {
        ListModel a;
        ListModel b;
        a.AddItem(QStringLiteral("old"));
        b.AddItem(QStringLiteral("old"));
        split_modifier_list(tables, c.list5, QString::fromUtf8(c.dash_list), c.route_flag, a, b,
                            c.wizard_flag);
        EXPECT_EQ(texts(a), c.a) << c.what;
        EXPECT_EQ(texts(b), c.b) << c.what;
    }
}

// Part 1 is the text after the first dash, or the whole key when it has no dash. Part 2 is that
// text without its leading letter. A missing part gives "". text_after_dash likewise gives the
// whole text when there is no dash.
TEST(DashParts, TreeKeysAndDashLists) {
    EXPECT_EQ(get_dash_part(QStringLiteral("12-S45"), 1), "S45");
    EXPECT_EQ(get_dash_part(QStringLiteral("12-S45"), 2), "45");
    EXPECT_EQ(get_dash_part(QStringLiteral("S45"), 1), "S45");
    EXPECT_EQ(get_dash_part(QStringLiteral("12-S45"), 3), "");
    EXPECT_EQ(get_dash_part(QStringLiteral("12-"), 2), "");
    EXPECT_EQ(text_after_dash(QStringLiteral("5-7-9")), "7-9");
    EXPECT_EQ(text_after_dash(QStringLiteral("57")), "57");
}

// Kind 1 names a data item from the database, kind 2 gives an operator for codes 1 to 6, and kind
// 3 gives a source name for codes 1 to 11. Any other kind or code gives "".
TEST(EquationTokenText, DataItemsOperatorsAndSources) {
    const test::TempCoreDatabase db;
    const ProgramState state = test::state_on(db);
    struct Case {
        int kind;
        long long code;
        const char* expected;
    };
    const Case cases[] = {
        {1, 5, "Area of winter wheat"},
        {1, 6, ""},
        {2, 1, "*"},
        {2, 2, "+"},
        {2, 3, "-"},
        {2, 4, "/"},
        {2, 5, "("},
        {2, 6, ")"},
        {2, 7, ""},
        {2, 0, ""},
        {3, 1, "CO2"},
        {3, 2, "CH4"},
        {3, 3, "N2O"},
        {3, 4, "Cseq"},
        {3, 5, "Potential Max"},
        {3, 6, "MJ"},
        {3, 7, "Score"},
        {3, 8, "Cost"},
        {3, 9, "tCe"},
        {3, 10, "CS bio"},
        {3, 11, "PM bio"},
        {3, 12, ""},
        {4, 0, ""},
        {4, 3, ""},
        {0, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(equation_token_text(state, c.kind, c.code), c.expected)
            << c.kind << ", " << c.code;
}

// The text is changed in place and also returned. The match is case-sensitive, and an empty search
// leaves the text alone. Inserted text is never searched again, so "aaa" with a to aa becomes six
// a's.
TEST(ReplaceText, LeftToRightWithoutSearchingTheInsertedText) {
    struct Case {
        const char* text;
        const char* searched;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"a b c", " ", "%20", "a%20b%20c"},
        {"2 runs.  Estimated. ", ". ", "\n\r", "2 runs\n\r Estimated\n\r"},
        {"a.b.c", ".", "..", "a..b..c"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"Aa", "a", "x", "Ax"},
        {"abc", "", "x", "abc"},
        {"", "a", "b", ""},
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(
            replace_text(text, QString::fromUtf8(c.searched), QString::fromUtf8(c.replacement)),
            c.expected)
            << c.text;
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

// The result is 1 only when the state's separator appears in the text; a separator of ".." or ""
// never counts.
TEST(HasDecimalSeparator, OnlyTheLocaleSeparatorCounts) {
    ProgramState state;
    struct Case {
        const char* separator;
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {",", "1,5", 1}, {".", "1,5", 0},  {".", "1.5", 1}, {",", "1.5", 0},
        {".", "", 0},    {"..", "1.5", 0}, {"", "1.5", 0},
    };
    for (const Case& c : cases) {
        state.decimal_separator = QString::fromUtf8(c.separator);
        EXPECT_EQ(has_decimal_separator(state, QString::fromUtf8(c.text)), c.expected)
            << c.text << " with " << c.separator;
    }
}

// Known unit names map to short suffixes. Any other name, lowercase "tonnes" included, comes back
// as a space followed by the name, so an empty name gives " ".
TEST(UnitSuffix, NamesCompareExactly) {
    const std::pair<const char*, const char*> cases[] = {
        {"Number per year", ""}, {"Number", ""},        {"Percentage (as a fraction 0 to 1)", "%"},
        {"Tonnes", " t"},        {"Hectares", " ha"},   {"Kilometres", " km"},
        {"tonnes", " tonnes"},   {"Litres", " Litres"}, {"", " "},
    };
    for (const auto& [name, suffix] : cases)
        EXPECT_EQ(unit_suffix(QString::fromUtf8(name)), suffix) << name;
}

// The colour is a decimal number whose lowest byte is red, so 255 gives FF0000 and 65280 gives
// 00FF00. Only the low 24 bits count, so 16777216 gives 000000 and 16777471 gives FF0000. Leading
// digits are read, so "12abc" is 12, giving 0C0000, and text with no digits gives 000000.
TEST(BgrColorToHtmlHex, RedComesFirst) {
    const std::pair<const char*, const char*> cases[] = {
        {"11075496", "A8FFA8"}, {"8421631", "FF8080"}, {"16777215", "FFFFFF"},
        {"255", "FF0000"},      {"0", "000000"},       {"", "000000"},
        {"abc", "000000"},      {"12abc", "0C0000"},   {"16777216", "000000"},
        {"16777471", "FF0000"}, {" 65280", "00FF00"},  {"99999999999999999999999", "FFFF7F"},
    };
    for (const auto& [colour, hex] : cases)
        EXPECT_EQ(bgr_color_to_html_hex(QString::fromUtf8(colour)), hex) << colour;
}

}  // namespace
}  // namespace kestran
