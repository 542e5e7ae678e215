#include "entered_number.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace kestran {
namespace {

// A text a user brings in, read on a machine with "." and on one with "," as its decimal mark:
// the other mark parts whole digits into threes or makes the text no number, never a fraction.
struct EnteredCase {
    const char* text;
    std::optional<double> on_point;  // decimal mark "."
    std::optional<double> on_comma;  // decimal mark ","
};

TEST(EnteredNumber, ReadsTheOtherMarkAsGroupingOnly) {
    const EnteredCase cases[] = {
        {"1,000", 1000, 1},
        {"1.000", 1, 1000},
        {"1,000,000", 1000000, std::nullopt},
        {"1.000.000", std::nullopt, 1000000},
        {"-12,345,678.5", -12345678.5, std::nullopt},
        {"12.345.678,5", std::nullopt, 12345678.5},
        {" 1,000 ", 1000, 1},
        {"+1,000", 1000, 1},
        {"1,000e2", 100000, 100},
        {"1,5", std::nullopt, 1.5},
        {"0,117", std::nullopt, 0.117},
        {"0.117", 0.117, std::nullopt},
        {"1,00", std::nullopt, 1},
        {"1,0000", std::nullopt, 1},
        {",500", std::nullopt, 0.5},
        {"1234,567", std::nullopt, 1234.567},
        {"1,000.5,5", std::nullopt, std::nullopt},
        {"100", 100, 100},
        {"2.5", 2.5, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
    };
    for (const EnteredCase& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(parse_entered_number(text, QLatin1Char('.')), c.on_point) << c.text;
        EXPECT_EQ(parse_entered_number(text, QLatin1Char(',')), c.on_comma) << c.text;
    }
}

// The marks of the locales the program runs under: the other mark is the locale's own group
// separator where that is "." or ",".
TEST(EnteredNumber, GroupSeparatorMatchesTheLocales) {
    for (const char* name : {"C", "en_GB", "de_DE"}) {
        const QLocale locale(QString::fromLatin1(name));
        EXPECT_EQ(group_separator_for(locale.decimalPoint().at(0)), locale.groupSeparator().at(0))
            << name;
    }
    EXPECT_EQ(group_separator_for(QLocale(QStringLiteral("fr_FR")).decimalPoint().at(0)),
              QLatin1Char('.'));
}

TEST(EnteredNumber, KeepsTextWithoutGroupingAsItIs) {
    EXPECT_EQ(ungrouped_number_text(u" 1.50 ", QLatin1Char('.')), QStringLiteral(" 1.50 "));
    EXPECT_EQ(ungrouped_number_text(u"1,000.50", QLatin1Char('.')), QStringLiteral("1000.50"));
    EXPECT_EQ(ungrouped_number_text(u"1.000,50", QLatin1Char(',')), QStringLiteral("1000,50"));
    EXPECT_EQ(read_entered_number(u"1,000e400", QLatin1Char('.')).kind, NumberTextKind::OutOfRange);
}

// A box for an unsigned figure takes a whole text (a paste, a drop) as its keys, digits and one
// decimal mark, would have typed it: a group separator between threes is left out, as its key
// is; a text they could not type is not taken.
TEST(EnteredNumber, TypedNumberTextIsWhatTheKeysCouldType) {
    const QChar comma(',');
    EXPECT_TRUE(is_typed_number_text(u"", comma));
    EXPECT_TRUE(is_typed_number_text(u"12,5", comma));
    EXPECT_FALSE(is_typed_number_text(u"12,5,1", comma));
    EXPECT_FALSE(is_typed_number_text(u"12.5", comma));
    EXPECT_FALSE(is_typed_number_text(u"-3", comma));
    EXPECT_FALSE(is_typed_number_text(u"abc", comma));

    const std::optional<QString> refused;
    EXPECT_EQ(typed_number_text(u"1.000", comma), QStringLiteral("1000"));
    EXPECT_EQ(typed_number_text(u"1.234,5", comma), QStringLiteral("1234,5"));
    EXPECT_EQ(typed_number_text(u"12,5", comma), QStringLiteral("12,5"));
    EXPECT_EQ(typed_number_text(u"1,000", QLatin1Char('.')), QStringLiteral("1000"));
    EXPECT_EQ(typed_number_text(u"12.5", comma), refused);
    EXPECT_EQ(typed_number_text(u"1,5", QLatin1Char('.')), refused);
    EXPECT_EQ(typed_number_text(u"-1.000", comma), refused);
    EXPECT_EQ(typed_number_text(u"1e3", QLatin1Char('.')), refused);
}

// A key such a box does not take is said, by what it is: the other machine's decimal mark, a
// second mark, a sign, an exponent or anything else; a key it takes, and one that types no
// character (Backspace, Ctrl+A), say nothing. A whole text gives the same reasons.
TEST(EnteredNumber, WhatABoxDoesNotTakeIsSaidByWhatItIs) {
    const QChar point('.');
    const QChar comma(',');
    const struct {
        char key;
        const char* text;
        QChar separator;
        const char* said;  // "" for a key taken
    } keys[] = {
        {'5', "2", point, ""},
        {'.', "2", point, ""},
        {',', "2", comma, ""},
        {',', "2", point, "\",\" is not taken: this computer's decimal mark is \".\"."},
        {'.', "27", comma, "\".\" is not taken: this computer's decimal mark is \",\"."},
        {'.', "2.5", point, "\".\" is not taken: the figure has its decimal mark already."},
        {'-', "", point, "\"-\" is not taken: figures here are zero or more and take no sign."},
        {'+', "1", comma, "\"+\" is not taken: figures here are zero or more and take no sign."},
        {'e', "1", point,
         "\"e\" is not taken: figures here are typed in full, without an exponent."},
        {'E', "1", comma,
         "\"E\" is not taken: figures here are typed in full, without an exponent."},
        {' ', "1", point,
         "\" \" is not taken: figures here are typed in digits with at most one decimal mark "
         "\".\"."},
        {'x', "1", comma,
         "\"x\" is not taken: figures here are typed in digits with at most one decimal mark "
         "\",\"."},
        {'\b', "1", point, ""},
        {'\x01', "1", point, ""},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(std::string(1, k.key) + " after " + k.text);
        EXPECT_EQ(typed_key_refusal(QLatin1Char(k.key), QString::fromLatin1(k.text), k.separator),
                  QString::fromLatin1(k.said));
    }

    const struct {
        const char* text;
        QChar separator;
        QString said;
    } texts[] = {
        {"1,000", point, QString()},
        {"2,5", point, misplaced_group_separator_text(point)},
        {"1.5", comma, misplaced_group_separator_text(comma)},
        {"-5", point, QStringLiteral("figures here are zero or more and take no sign")},
        {"+5", comma, QStringLiteral("figures here are zero or more and take no sign")},
        {"1e3", point, QStringLiteral("figures here are typed in full, without an exponent")},
        {"abc", point,
         QStringLiteral("figures here are typed in digits with at most one decimal mark \".\"")},
        {"1 000", comma,
         QStringLiteral("figures here are typed in digits with at most one decimal mark \",\"")},
        {"e", point,
         QStringLiteral("figures here are typed in digits with at most one decimal mark \".\"")},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.text);
        EXPECT_EQ(typed_text_refusal(QString::fromLatin1(t.text), t.separator), t.said);
    }
}

}  // namespace
}  // namespace kestran
