#include "number_text.h"

#include <gtest/gtest.h>

#include <limits>

#include "qt_print.h"

namespace kestran {
namespace {

struct FormatCase {
    double value;
    char separator;
    const char* cell;      // format_number
    const char* equation;  // equation_number_text
};

class NumberTextFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(NumberTextFormat, WritesCellAndEquationForms) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(format_number(c.value, QLatin1Char(c.separator)).toStdString(), c.cell);
    EXPECT_EQ(equation_number_text(c.value, QLatin1Char(c.separator)).toStdString(), c.equation);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTextFormat,
    testing::Values(
        FormatCase{0.1 + 0.2, '.', "0.3", "0.3"}, FormatCase{0.00001, '.', "1E-05", "0.00001"},
        FormatCase{0.0001, '.', "0.0001", "0.0001"},
        FormatCase{123456789012345678.0, '.', "1.23456789012346E+17", "123456789012346000"},
        FormatCase{999999999999999.0, '.', "999999999999999", "999999999999999"},
        FormatCase{1e15, '.', "1E+15", "1000000000000000"}, FormatCase{-3, '.', "-3", "(-3)"},
        FormatCase{-0.000012, '.', "-1.2E-05", "(-0.000012)"}, FormatCase{2.5, ',', "2,5", "2,5"},
        FormatCase{-1.25e-7, ',', "-1,25E-07", "(-0,000000125)"}, FormatCase{0, '.', "0", "0"},
        FormatCase{117.0 / 1000, '.', "0.117", "0.117"},
        FormatCase{1.0 / 3, '.', "0.333333333333333", "0.333333333333333"}));

TEST(NumberTextParse, ReadsTheGivenSeparatorOnly) {
    EXPECT_EQ(parse_number(QStringLiteral(" 2.5 ")), 2.5);
    EXPECT_EQ(parse_number(QStringLiteral("2,5"), QLatin1Char(',')), 2.5);
    EXPECT_EQ(parse_number(QStringLiteral("-1E-05")), -0.00001);
    EXPECT_FALSE(parse_number(QStringLiteral("2.5"), QLatin1Char(',')));
    for (const char* bad : {"", "abc", "1.2.3", "0x10", "inf", "nan", "12a"})
        EXPECT_FALSE(parse_number(QString::fromLatin1(bad))) << bad;
}

// A number is read whatever its length; one beyond a double's range is told apart from text
// that is no number at all.
TEST(NumberTextParse, ReadsNumbersOfAnyLengthAndTellsThoseOutOfRange) {
    const auto digits = [](const char* first, int zeros) {
        return QString::fromLatin1(first) + QString(zeros, u'0');
    };
    const struct {
        const char* label;
        QString text;
        QChar separator;
        NumberTextKind kind;
        double value;
    } cases[] = {
        {"1e63 in 64 digits", digits("1", 63), u'.', NumberTextKind::Number, 1e63},
        {"1e64 in 65 digits", digits("1", 64), u'.', NumberTextKind::Number, 1e64},
        {"-1e64 in 66 characters", digits("-1", 64), u'.', NumberTextKind::Number, -1e64},
        {"1e64 and a half, comma", digits("1", 64) + QStringLiteral(",5"), u',',
         NumberTextKind::Number, 1e64},
        {"1e308 in 309 digits", digits("1", 308), u'.', NumberTextKind::Number, 1e308},
        {"1e308 short", QStringLiteral("1e308"), u'.', NumberTextKind::Number, 1e308},
        {"320 nines", QString(320, u'9'), u'.', NumberTextKind::OutOfRange, 0},
        {"1e309 in 310 digits", digits("1", 309), u'.', NumberTextKind::OutOfRange, 0},
        {"1e309 short", QStringLiteral("1e309"), u'.', NumberTextKind::OutOfRange, 0},
        {"-1e309", QStringLiteral("-1e309"), u'.', NumberTextKind::OutOfRange, 0},
        {"1e-400", QStringLiteral("1e-400"), u'.', NumberTextKind::OutOfRange, 0},
        {"65 digits and a letter", digits("1", 64) + QStringLiteral("x"), u'.',
         NumberTextKind::NotANumber, 0},
        {"a dot in a comma locale", digits("1", 64) + QStringLiteral(".5"), u',',
         NumberTextKind::NotANumber, 0},
        {"empty", QString(), u'.', NumberTextKind::NotANumber, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const NumberRead read = read_number(c.text, c.separator);
        EXPECT_EQ(read.kind, c.kind);
        EXPECT_EQ(read.value, c.value);
        const std::optional<double> parsed = parse_number(c.text, c.separator);
        EXPECT_EQ(parsed.has_value(), c.kind == NumberTextKind::Number);
        if (parsed) EXPECT_EQ(*parsed, c.value);
    }
}

// A figure the program wrote on a machine with either decimal mark reads the same on this one.
TEST(NumberTextParse, AStoredFigureReadsWithEitherMark) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {{"291.25", 291.25},  {"291,25", 291.25}, {"-3,57", -3.57},   {" 2,5E-05 ", 2.5e-5},
                 {"1000", 1000},      {"1.234,5", {}},    {"1,234.5", {}},    {"2,5,1", {}},
                 {"", {}},            {"abc", {}}};
    for (const auto& c : cases)
        EXPECT_EQ(parse_stored_number(QString::fromLatin1(c.text)), c.value) << c.text;
}

// A number a file stores as text reads whenever it has one reading, with either decimal mark;
// a text whose mark may part thousands as well as mark decimals reads as none, and the words
// name both numbers, in the program's form. The program's own form is read as it wrote it.
TEST(NumberTextParse, AStoredNumberTextReadsWhenItHasOneReading) {
    const struct {
        const char* text;
        std::optional<double> value;
        const char* readings;  // for a text with two
    } cases[] = {
        {"291.25", 291.25, ""},
        {"291,25", 291.25, ""},
        {"-3,57", -3.57, ""},
        {"0,125", 0.125, ""},
        {"10.005", 10.005, ""},
        {"10,005", 10.005, ""},
        {"-10.005", -10.005, ""},
        {"1234,567", 1234.567, ""},
        {"21.6", 21.6, ""},
        {"0", 0, ""},
        {"1000", 1000, ""},
        {"2,5E+03", 2500, ""},
        {"1E-05", 1e-5, ""},
        {"1.23456789012346E+17", 1.23456789012346e17, ""},
        // One reading in another form than the program's.
        {"19.0", 19, ""},
        {"10.50", 10.5, ""},
        {".5", 0.5, ""},
        {",5", 0.5, ""},
        {"5.", 5, ""},
        {"05", 5, ""},
        {"007,50", 7.5, ""},
        {"+5", 5, ""},
        {" 5", 5, ""},
        {"5 ", 5, ""},
        {"\t5\n", 5, ""},
        {"100,0", 100, ""},
        {"12,50", 12.5, ""},
        {"1,0000", 1, ""},
        {"0.500", 0.5, ""},        // no group opens with 0
        {"1234.500", 1234.5, ""},  // no group of four digits
        {"1e3", 1000, ""},
        {"1,5e3", 1500, ""},
        {"1.000E+03", 1000, ""},
        {"-0", 0, ""},
        // Two readings: the mark may part thousands.
        {"10,000", {}, "it may be 10 or 10000, which the program writes \"10\" and \"10000\""},
        {"10.000", {}, "it may be 10 or 10000, which the program writes \"10\" and \"10000\""},
        {"1.000", {}, "it may be 1 or 1000, which the program writes \"1\" and \"1000\""},
        {"21.600", {}, "it may be 21.6 or 21600, which the program writes \"21.6\" and \"21600\""},
        {"8,000", {}, "it may be 8 or 8000, which the program writes \"8\" and \"8000\""},
        {"-12,500",
         {},
         "it may be -12.5 or -12500, which the program writes \"-12.5\" and "
         "\"-12500\""},
        {"+1.000", {}, "it may be 1 or 1000, which the program writes \"1\" and \"1000\""},
        {" 10.005",
         {},
         "it may be 10.005 or 10005, which the program writes \"10.005\" and "
         "\"10005\""},
        // No reading.
        {"1.234,5", {}, ""},
        {"1,000,000", {}, ""},
        {"1 000", {}, ""},
        {"+-5", {}, ""},
        {"--5", {}, ""},
        {"5-", {}, ""},
        {".", {}, ""},
        {"e5", {}, ""},
        {"1e", {}, ""},
        {"0x10", {}, ""},
        {"inf", {}, ""},
        {"1e999", {}, ""},
        {"", {}, ""},
        {" ", {}, ""},
        {"-", {}, ""},
        {"abc", {}, ""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(parse_one_reading(text), c.value) << c.text;
        EXPECT_EQ(two_readings_text(text), QString::fromLatin1(c.readings)) << c.text;
    }
    EXPECT_EQ(stored_number_readings(u"1e999").read.kind, NumberTextKind::OutOfRange);
}

// Every figure the program writes reads back as the number it wrote, with either mark.
TEST(NumberTextParse, EveryFigureTheProgramWritesReadsInItsOwnForm) {
    for (const double value : {0.0, 1.0, -1.0, 21.6, 10.005, 0.1, 1e-5, 123456789012345.0,
                               1.5e17, -2.5e-300, 1e300, 0.000123, 100000.0})
        for (const QChar mark : {QLatin1Char('.'), QLatin1Char(',')}) {
            const QString text = format_number(value, mark);
            const std::optional<double> read = parse_one_reading(text);
            ASSERT_TRUE(read.has_value()) << text.toStdString();
            EXPECT_EQ(format_number(*read, mark), text);
        }
}

// Figures stored by a machine with the other mark are shown with this machine's; names, cost
// codes and texts already in this machine's form are left as they are.
TEST(NumberTextParse, StoredFigureTextsTakeTheMarkInUse) {
    const struct {
        const char* text;
        char separator;
        const char* shown;
    } cases[] = {
        {"291.25", ',', "291,25"},
        {"291,25", '.', "291.25"},
        {"2:-3.57;4:1.2", ',', "2:-3,57;4:1,2"},
        {"2:-3,57;4:1,2", '.', "2:-3.57;4:1.2"},
        {"2.5-4.5%", ',', "2,5-4,5%"},
        {"<1%-4.5%", ',', "<1%-4,5%"},
        {"1.5E-05", ',', "1,5E-05"},
        {"0.35 tCO2e per head", ',', "0,35 tCO2e per head"},
        {"12.5 to 20.5", ',', "12,5 to 20,5"},
        {"291,25", ',', "291,25"},
        {"Urea 2.5% N", ',', "Urea 2.5% N"},
        {"Fat: 3.5 points", ',', "Fat: 3.5 points"},
        {"3#+1#Rate 2.5 kg", ',', "3#+1#Rate 2.5 kg"},
        {".", ',', "."},
        {"", ',', ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(with_decimal_separator(QString::fromLatin1(c.text), QLatin1Char(c.separator)),
                  QString::fromLatin1(c.shown))
            << c.text;
}

// A cell holds 15 significant digits: reading it back and writing it again gives the same text.
TEST(NumberTextParse, CellTextReadsBackToTheSameText) {
    const QChar comma(QLatin1Char(','));
    for (double v : {0.1 + 0.2, 0.00001, 123456789012345678.0, -3.0, 1.0 / 3, 6.02e23}) {
        const QString text = format_number(v, comma);
        EXPECT_EQ(format_number(*parse_number(text, comma), comma), text);
        EXPECT_NEAR(*parse_number(text, comma), v, std::abs(v) * 1e-14);
    }
}

struct RoundCase {
    double value;
    int decimals;
    double expected;
};

class RoundHalfEven : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfEven, RoundsTiesToEven) {
    EXPECT_EQ(round_half_even(GetParam().value, GetParam().decimals), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundHalfEven,
                         testing::Values(RoundCase{0.125, 2, 0.12}, RoundCase{2.5, 0, 2},
                                         RoundCase{3.5, 0, 4}, RoundCase{-2.5, 0, -2},
                                         RoundCase{0.135, 2, 0.14}, RoundCase{2.675, 2, 2.68},
                                         RoundCase{1.005, 2, 1.0}, RoundCase{0.1251, 2, 0.13},
                                         RoundCase{9.995, 2, 10}, RoundCase{0.4, 0, 0},
                                         RoundCase{1234.5678, 1, 1234.6}, RoundCase{0.001, 2, 0},
                                         RoundCase{7, 3, 7}));

// Figures read from files reach whole numbers only through these: what no 64-bit whole number
// holds gives nothing instead of an undefined conversion.
TEST(WholeNumbers, OutOfRangeValuesGiveNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double value : {1e300, -1e300, 9.3e18, -9.3e18, inf, -inf, nan}) {
        EXPECT_FALSE(truncated_whole(value)) << value;
        EXPECT_FALSE(rounded_whole(value)) << value;
        EXPECT_FALSE(exact_whole(value)) << value;
    }
    // Cut toward zero like a plain conversion; 2^62 is exact in a double.
    EXPECT_EQ(truncated_whole(-2.9), -2);
    EXPECT_EQ(truncated_whole(2.9), 2);
    EXPECT_EQ(truncated_whole(4611686018427387904.0), 4611686018427387904LL);
    EXPECT_EQ(rounded_whole(2.5), 2);
    EXPECT_FALSE(exact_whole(2.5));
}

// Per-unit figures of a few grams per litre were shown as 0 or 0.001; they keep three
// significant digits, while figures the rounding leaves readable round as before.
class RoundReadable : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundReadable, KeepsThreeSignificantDigits) {
    EXPECT_EQ(round_readable(GetParam().value, GetParam().decimals), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundReadable,
    testing::Values(RoundCase{0.000563, 3, 0.000563}, RoundCase{0.00123456, 3, 0.00123},
                    RoundCase{-0.0004444, 3, -0.000444}, RoundCase{0.0123456, 3, 0.0123},
                    RoundCase{0.0000026695, 2, 0.00000267}, RoundCase{0.4, 3, 0.4},
                    RoundCase{0.123456, 3, 0.123}, RoundCase{12.34567, 3, 12.346},
                    RoundCase{1.23456, 2, 1.23}, RoundCase{0.456, 2, 0.456},
                    RoundCase{0.0012345, 3, 0.00123}, RoundCase{0, 3, 0}));

}  // namespace
}  // namespace kestran
