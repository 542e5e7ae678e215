// The number texts written in place must match, value for value, the string-building routines
// they replaced: on millions of random doubles, on figures as the program writes them, and on
// the edges of the cell form's ranges.

#include "number_text_reference.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "number_text.h"

namespace kestran {
namespace {

void expect_same_texts(double value) {
    for (const QChar mark : {QLatin1Char('.'), QLatin1Char(',')}) {
        const QString cell = format_number(value, mark);
        ASSERT_EQ(cell, reference::format_number(value, mark)) << value;
        QString reused = QStringLiteral("an earlier, longer figure");
        write_number(reused, value, mark);
        ASSERT_EQ(reused, cell) << value;
        std::string utf8 = "before ";
        append_number_utf8(utf8, value, mark);
        ASSERT_EQ(utf8, "before " + cell.toStdString()) << value;
        ASSERT_EQ(equation_number_text(value, mark), reference::equation_number_text(value, mark))
            << value;
    }
    ASSERT_EQ(value_as_written(value), parse_number(format_number(value))) << value;
    for (int decimals = 0; decimals <= 4; ++decimals) {
        const double rounded = round_half_even(value, decimals);
        const double expected = reference::round_half_even(value, decimals);
        ASSERT_TRUE(rounded == expected || (std::isnan(rounded) && std::isnan(expected)))
            << value << " at " << decimals;
    }
}

// A million values of each kind, in shards that ctest runs side by side.
constexpr int shards = 8;
constexpr int values_per_shard = 125'000;

class NumberTextReferenceShard : public testing::TestWithParam<int> {};

// Doubles of every magnitude and sign: random bit patterns.
TEST_P(NumberTextReferenceShard, RandomDoublesMatch) {
    std::mt19937_64 random(12 + GetParam());
    for (int i = 0; i < values_per_shard; ++i) {
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        ASSERT_NO_FATAL_FAILURE(expect_same_texts(value));
    }
}

// Figures as a run writes them: a few digits at a decimal scale, halves at the rounding places,
// sums that miss their decimal by an ulp, and the same values again and again.
TEST_P(NumberTextReferenceShard, ProgramFiguresMatch) {
    std::mt19937_64 random(34 + GetParam());
    std::uniform_int_distribution<int> digits(0, 99'999);
    std::uniform_int_distribution<int> scale(-9, 18);
    for (int i = 0; i < values_per_shard; ++i) {
        const double figure = digits(random) * std::pow(10.0, scale(random));
        const double sign = i % 3 == 0 ? -1 : 1;
        ASSERT_NO_FATAL_FAILURE(expect_same_texts(sign * figure));
        if (i % 4 == 0) {
            ASSERT_NO_FATAL_FAILURE(expect_same_texts(sign * (figure + 0.005)));
        }
        if (i % 4 == 1) {
            ASSERT_NO_FATAL_FAILURE(expect_same_texts(sign * std::nextafter(figure, 0.0)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, NumberTextReferenceShard, testing::Range(0, shards));

// Whole numbers of every length, with and without a sign or leading zeros, read as from_chars
// reads their text and kept whole by rounding at any place; "-", "+" and "" stay unreadable.
TEST(NumberTextReference, WholeNumbersMatch) {
    std::mt19937_64 random(56);
    std::uniform_int_distribution<int> length(1, 19);
    std::uniform_int_distribution<int> digit(0, 9);
    const auto read_by_from_chars = [](const std::string& text) {
        double value = 0;
        std::from_chars(text.data() + (text.front() == '+'), text.data() + text.size(), value);
        return value;
    };
    for (int i = 0; i < 200'000; ++i) {
        std::string text = i % 3 == 0 ? "-" : i % 7 == 0 ? "+" : "";
        const int digits = length(random);
        for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + digit(random));
        const std::optional<double> read = parse_number(QString::fromStdString(text));
        ASSERT_TRUE(read) << text;
        const double expected = read_by_from_chars(text);
        ASSERT_EQ(std::signbit(*read), std::signbit(expected)) << text;
        ASSERT_EQ(*read, expected) << text;
        ASSERT_NO_FATAL_FAILURE(expect_same_texts(expected));
    }
    for (const char* text : {"-", "+", "", "--1", "-+1", "1-", " - 1"})
        EXPECT_FALSE(parse_number(QString::fromLatin1(text))) << text;
}

// Doubles whose exact value has 16 significant digits ending in 5, so that rounding to 15 digits
// meets an exact tie: M / 2^k with M odd has k decimals, the last of them 5.
TEST(NumberTextReference, ExactTiesAtTheSixteenthDigitMatch) {
    std::mt19937_64 random(78);
    for (int decimals = 1; decimals <= 10; ++decimals) {
        const double scale = std::ldexp(1.0, decimals);
        const auto low = static_cast<std::uint64_t>(std::pow(10.0, 15 - decimals) * scale);
        std::uniform_int_distribution<std::uint64_t> numerator(low / 2, low * 5 - 1);
        for (int i = 0; i < 5'000; ++i) {
            const double value = static_cast<double>(numerator(random) * 2 + 1) / scale;
            ASSERT_NO_FATAL_FAILURE(expect_same_texts(value));
            ASSERT_NO_FATAL_FAILURE(expect_same_texts(-value));
        }
    }
}

TEST(NumberTextReference, EdgeValuesMatch) {
    const double limits[] = {0.0,
                             -0.0,
                             1e-4,
                             1e15,
                             1e16,
                             1e-5,
                             0.5,
                             2.5,
                             2.675,
                             1.005,
                             9.995,
                             999999999999999.5,
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::lowest(),
                             std::numeric_limits<double>::epsilon(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (const double limit : limits) {
        ASSERT_NO_FATAL_FAILURE(expect_same_texts(limit));
        ASSERT_NO_FATAL_FAILURE(expect_same_texts(-limit));
        ASSERT_NO_FATAL_FAILURE(expect_same_texts(std::nextafter(limit, 0.0)));
        ASSERT_NO_FATAL_FAILURE(
            expect_same_texts(std::nextafter(limit, std::numeric_limits<double>::infinity())));
    }
    for (int exponent = -330; exponent <= 310; ++exponent) {
        ASSERT_NO_FATAL_FAILURE(expect_same_texts(std::pow(10.0, exponent)));
        ASSERT_NO_FATAL_FAILURE(expect_same_texts(-5 * std::pow(10.0, exponent)));
    }
}

}  // namespace
}  // namespace kestran
