#include "number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kestran {
namespace {

// Digits and decimal exponent of |value| at 15 significant digits, trailing zeros removed:
// value = 0.d1d2d3... x 10^exponent10 with the first `count` of `digits`.
struct DecimalDigits {
    char digits[24];
    int count = 0;
    int exponent10 = 0;  // position of the decimal point relative to the first digit
};

// A figure's text built on the stack, with '.' standing for the decimal mark until it is
// widened into a QString: long enough for any double written out in full.
struct CharText {
    char data[448];
    int size = 0;

    void add(char c) { data[size++] = c; }
    void add(const char* text, int n) {
        std::memcpy(data + size, text, static_cast<std::size_t>(n));
        size += n;
    }
    void add_zeros(int n) {
        std::memset(data + size, '0', static_cast<std::size_t>(n));
        size += n;
    }
};

// The conversions below never consult the C locale, which Qt sets from the environment: under
// a "," locale the C library would write and read "2,5" where these routines mean "2.5".
double read_plain(const char* begin, const char* end) {
    double value = 0;
    std::from_chars(begin, end, value);
    return value;
}

// A text of at most 15 digits, with or without a leading "-", read as the whole number it is:
// such a number is held exactly, as from_chars would read it, and IDs and counts are read
// this way many times a run. Anything else is left to the full reading.
std::optional<double> short_whole_number(QStringView text) {
    const bool negative = text.front() == QLatin1Char('-');
    const QStringView digits = negative ? text.mid(1) : text;
    if (digits.isEmpty() || digits.size() > 15) return std::nullopt;
    long long whole = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        whole = whole * 10 + (c.unicode() - '0');
    }
    const double value = static_cast<double>(whole);
    return negative ? -value : value;
}

// Reads "d[.ddd]e±xx" as written by to_chars.
DecimalDigits digits_of_scientific(const char* begin, const char* end) {
    DecimalDigits result;
    const char* p = begin;
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.') result.digits[result.count++] = *p;
    int exponent = 0;
    if (p != end) std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
    result.exponent10 = exponent + 1;
    while (result.count > 1 && result.digits[result.count - 1] == '0') --result.count;
    return result;
}

// The shortest form that reads back as the same double is, when it has 15 digits or fewer, also
// the value rounded to 15 significant digits; only longer ones need rounding.
bool shortest_has_at_most_15_digits(const DecimalDigits& shortest) { return shortest.count <= 15; }

// Powers of ten held exactly by a double.
constexpr int kMaxExactDecimals = 22;
constexpr double kPowersOfTen[kMaxExactDecimals + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr std::uint64_t kSmallest15Digits = 100'000'000'000'000ULL;
constexpr std::uint64_t kPast15Digits = 1'000'000'000'000'000ULL;

// A magnitude at 15 significant digits: the whole number N of 15 digits nearest
// magnitude x 10^scale, ties to even, and whether N x 10^-scale reads back as the magnitude.
struct FifteenDigits {
    std::uint64_t whole = 0;
    int scale = 0;
    bool reads_back = false;
};

// Worked out exactly in whole numbers: the magnitude is m / 2^s with m below 2^53, so
// m x 10^scale fits 128 bits for every scale up to 22, and the digits are the quotient by 2^s,
// rounded on the remainder. Figures from 1E-07 to below 1E+15, nearly all a run writes, are
// covered; nothing for others, which go through the library's conversions.
using Wide = unsigned __int128;

constexpr std::array<Wide, kMaxExactDecimals + 1> kWidePowersOfTen = [] {
    std::array<Wide, kMaxExactDecimals + 1> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

std::optional<FifteenDigits> fifteen_digits_exactly(double magnitude) {
    if (!(magnitude >= 1e-7 && magnitude < 1e15)) return std::nullopt;
    // A normal double in this range: m = 2^52 + its 52 stored bits, magnitude = m / 2^shift.
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const std::uint64_t mantissa =
        (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int binary_exponent = static_cast<int>(bits >> 52) - 1022;  // magnitude in [2^(e-1), 2^e)
    const int shift = 53 - binary_exponent;                           // from 3 to 77 in this range
    // floor(log10(2^(e-1))) is the decimal exponent of the magnitude or one below it.
    const int below = ((binary_exponent - 1) * 78913) >> 18;
    int scale = 14 - below;
    Wide product = mantissa * kWidePowersOfTen[static_cast<std::size_t>(scale)];
    Wide whole = product >> shift;
    if (whole >= kPast15Digits) {
        --scale;
        product = mantissa * kWidePowersOfTen[static_cast<std::size_t>(scale)];
        whole = product >> shift;
    }
    const Wide remainder = product - (whole << shift);
    const Wide half = Wide{1} << (shift - 1);
    if (remainder > half || (remainder == half && (whole & 1) != 0)) ++whole;
    FifteenDigits result;
    result.whole = static_cast<std::uint64_t>(whole);
    result.scale = scale;
    if (result.whole == kPast15Digits) {
        if (result.scale == 0) return std::nullopt;
        result.whole = kSmallest15Digits;
        --result.scale;
    }
    // N and 10^scale are both held exactly, so the division gives the double nearest the
    // decimal figure, as reading its text would.
    result.reads_back = static_cast<double>(result.whole) / kPowersOfTen[result.scale] == magnitude;
    return result;
}

DecimalDigits decimal_digits(double magnitude) {
    if (const std::optional<FifteenDigits> exact = fifteen_digits_exactly(magnitude)) {
        // Two 15-digit figures lie further apart than a double's rounding interval is wide, so
        // when N reads back it is the shortest form with zeros added; otherwise the shortest
        // form is longer and N is the rounding wanted.
        // N has 15 digits: its trailing zeros are dropped before the rest is written out.
        std::uint64_t kept = exact->whole;
        int count = 15;
        while (kept % 10 == 0) {
            kept /= 10;
            --count;
        }
        DecimalDigits result;
        std::to_chars(result.digits, result.digits + count, kept);
        result.count = count;
        result.exponent10 = 15 - exact->scale;
        return result;
    }
    char buffer[40];
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific).ptr;
    const DecimalDigits shortest = digits_of_scientific(buffer, end);
    if (shortest_has_at_most_15_digits(shortest)) return shortest;
    end =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14)
            .ptr;
    return digits_of_scientific(buffer, end);
}

void add_positional(const DecimalDigits& d, bool negative, CharText& out) {
    if (negative) out.add('-');
    if (d.exponent10 <= 0) {
        out.add("0.", 2);
        out.add_zeros(-d.exponent10);
        out.add(d.digits, d.count);
    } else if (d.exponent10 >= d.count) {
        out.add(d.digits, d.count);
        out.add_zeros(d.exponent10 - d.count);
    } else {
        out.add(d.digits, d.exponent10);
        out.add('.');
        out.add(d.digits + d.exponent10, d.count - d.exponent10);
    }
}

void add_cell_form(double value, CharText& out) {
    if (std::isnan(value)) return out.add("NaN", 3);
    if (std::isinf(value)) return value > 0 ? out.add("Infinity", 8) : out.add("-Infinity", 9);
    if (value == 0) return out.add('0');
    const bool negative = value < 0;
    const DecimalDigits d = decimal_digits(std::fabs(value));
    const int exponent = d.exponent10 - 1;  // exponent of the first digit in scientific form
    if (exponent >= -4 && exponent < 15) return add_positional(d, negative, out);
    if (negative) out.add('-');
    out.add(d.digits[0]);
    if (d.count > 1) {
        out.add('.');
        out.add(d.digits + 1, d.count - 1);
    }
    out.add('E');
    out.add(exponent < 0 ? '-' : '+');
    if (std::abs(exponent) < 10) out.add('0');
    out.size = static_cast<int>(
        std::to_chars(out.data + out.size, out.data + sizeof out.data, std::abs(exponent)).ptr -
        out.data);
}

void widen(const CharText& text, QChar decimal_separator, QString& out) {
    out.resize(text.size);
    QChar* target = out.data();
    for (int i = 0; i < text.size; ++i)
        target[i] = text.data[i] == '.' ? decimal_separator : QLatin1Char(text.data[i]);
}

// Recently written texts by value and mark: a run writes the same figures (zeros, IDs, shares)
// over and over, and a hit hands out the stored text without building it anew.
struct RecentText {
    std::uint64_t bits = 0;
    char16_t separator = 0;
    QString text;
};
constexpr std::size_t recent_texts = 1024;

RecentText& recent_slot(double value, QChar separator) {
    thread_local RecentText recent[recent_texts];
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint64_t mixed = (bits ^ separator.unicode()) * 0x9E3779B97F4A7C15ULL;
    return recent[mixed >> 54];
}
static_assert(recent_texts == std::size_t{1} << 10);

}  // namespace

void write_number(QString& out, double value, QChar decimal_separator) {
    CharText text;
    add_cell_form(value, text);
    widen(text, decimal_separator, out);
}

void append_number_utf8(std::string& out, double value, QChar decimal_separator) {
    CharText text;
    add_cell_form(value, text);
    const std::size_t start = out.size();
    out.append(text.data, static_cast<std::size_t>(text.size));
    if (decimal_separator == QLatin1Char('.')) return;
    // Only a figure with a fraction holds the mark; another mark than "." may take more bytes.
    const auto point = out.find('.', start);
    if (point == std::string::npos) return;
    const QByteArray mark = QString(decimal_separator).toUtf8();
    out.replace(point, 1, mark.constData(), static_cast<std::size_t>(mark.size()));
}

QString format_number(double value, QChar decimal_separator) {
    RecentText& slot = recent_slot(value, decimal_separator);
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    if (slot.bits != bits || slot.separator != decimal_separator.unicode() || slot.text.isNull()) {
        QString text;
        write_number(text, value, decimal_separator);
        slot.bits = bits;
        slot.separator = decimal_separator.unicode();
        slot.text = std::move(text);
    }
    return slot.text;
}

std::optional<double> value_as_written(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    if (value == 0) return 0.0;
    const double magnitude = std::fabs(value);
    if (const std::optional<FifteenDigits> exact = fifteen_digits_exactly(magnitude)) {
        if (exact->reads_back) return value;
        const double read = static_cast<double>(exact->whole) / kPowersOfTen[exact->scale];
        return value < 0 ? -read : read;
    }
    if (magnitude > 1e-300 && magnitude < 1e300) {
        char buffer[40];
        const char* end =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
        if (shortest_has_at_most_15_digits(digits_of_scientific(buffer, end))) return value;
        end =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14)
                .ptr;
        return read_plain(buffer, end);
    }
    // At the ends of the range the text may read as out of range: read the text itself.
    CharText text;
    add_cell_form(value, text);
    double read = 0;
    const auto [end, error] = std::from_chars(text.data, text.data + text.size, read);
    if (end != text.data + text.size || error != std::errc()) return std::nullopt;
    return read;
}

QString equation_number_text(double value, QChar decimal_separator) {
    if (!std::isfinite(value) || value == 0) return format_number(value, decimal_separator);
    CharText text;
    const bool negative = value < 0;
    if (negative) text.add('(');
    add_positional(decimal_digits(std::fabs(value)), negative, text);
    if (negative) text.add(')');
    QString out;
    widen(text, decimal_separator, out);
    return out;
}

NumberRead read_number(QStringView text, QChar decimal_separator) {
    const QStringView t = text.trimmed();
    if (t.isEmpty()) return {};
    if (const std::optional<double> whole = short_whole_number(t))
        return {NumberTextKind::Number, *whole};
    // Only plain decimal text is a number: no hexadecimal, "inf" or "nan", which from_chars
    // would take, and no "." when the separator is another character. A number may have any
    // number of digits: "1" and 308 zeros is 1E+308 all the same.
    char small[64];
    std::string large;
    char* buffer = small;
    if (t.size() > static_cast<qsizetype>(sizeof small)) {
        large.resize(static_cast<std::size_t>(t.size()));
        buffer = large.data();
    }
    std::size_t n = 0;
    for (QChar c : t) {
        char ch;
        if (c == decimal_separator)
            ch = '.';
        else if (c == QLatin1Char('.'))
            return {};
        else if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
                 c == QLatin1Char('+') || c == QLatin1Char('e') || c == QLatin1Char('E'))
            ch = static_cast<char>(c.unicode());
        else
            return {};
        buffer[n++] = ch;
    }
    // from_chars takes no leading "+".
    const char* begin = buffer;
    if (*begin == '+') ++begin;
    if (begin == buffer + n || *begin == '+') return {};
    double value = 0;
    const auto [end, error] = std::from_chars(begin, buffer + n, value);
    if (end != buffer + n) return {};
    if (error == std::errc::result_out_of_range) return {NumberTextKind::OutOfRange, 0};
    if (error != std::errc()) return {};
    return {NumberTextKind::Number, value};
}

std::optional<double> parse_number(QStringView text, QChar decimal_separator) {
    const NumberRead read = read_number(text, decimal_separator);
    if (read.kind != NumberTextKind::Number) return std::nullopt;
    return read.value;
}

std::optional<double> parse_stored_number(QStringView text) {
    if (!text.contains(QLatin1Char(','))) return parse_number(text);
    if (text.contains(QLatin1Char('.'))) return std::nullopt;
    QString point = text.toString();
    point.replace(QLatin1Char(','), QLatin1Char('.'));
    return parse_number(point);
}

namespace {

bool is_ascii_digit(QChar c) { return c >= u'0' && c <= u'9'; }

// The length of the run of digits from `from`.
qsizetype digits_from(QStringView text, qsizetype from) {
    qsizetype end = from;
    while (end < text.size() && is_ascii_digit(text[end])) ++end;
    return end - from;
}

// The form `format_number` writes, with either mark.
bool in_written_form(QStringView text) {
    qsizetype at = text.startsWith(u'-') ? 1 : 0;
    const qsizetype whole = digits_from(text, at);
    if (whole == 0 || (whole > 1 && text[at] == u'0')) return false;
    at += whole;
    if (at < text.size() && (text[at] == u'.' || text[at] == u',')) {
        const qsizetype decimals = digits_from(text, at + 1);
        if (decimals == 0 || text[at + decimals] == u'0') return false;
        at += 1 + decimals;
    }
    if (at < text.size() && text[at] == u'E') {
        if (at + 1 >= text.size() || (text[at + 1] != u'+' && text[at + 1] != u'-')) return false;
        const qsizetype exponent = digits_from(text, at + 2);
        if (exponent == 0) return false;
        at += 2 + exponent;
    }
    return at == text.size();
}

}  // namespace

StoredNumberText stored_number_readings(QStringView text) {
    const QStringView t = text.trimmed();
    const qsizetype sign = t.startsWith(u'-') || t.startsWith(u'+') ? 1 : 0;
    qsizetype at = sign;
    const qsizetype whole = digits_from(t, at);
    at += whole;
    qsizetype mark = -1;
    qsizetype decimals = 0;
    if (at < t.size() && (t[at] == u'.' || t[at] == u',')) {
        mark = at;
        decimals = digits_from(t, at + 1);
        at += 1 + decimals;
    }
    if (whole + decimals == 0) return {};
    const qsizetype mantissa_end = at;
    if (at < t.size() && (t[at] == u'e' || t[at] == u'E')) {
        ++at;
        if (at < t.size() && (t[at] == u'+' || t[at] == u'-')) ++at;
        const qsizetype exponent = digits_from(t, at);
        if (exponent == 0) return {};
        at += exponent;
    }
    if (at != t.size()) return {};
    StoredNumberText readings;
    readings.read = read_number(t, mark < 0 ? QLatin1Char('.') : t[mark]);
    if (mark >= 0 && mantissa_end == t.size() && whole >= 1 && whole <= 3 && t[sign] != u'0' &&
        decimals == 3 && !in_written_form(text)) {
        QString grouped = t.toString();
        grouped.remove(mark, 1);
        readings.grouped = read_number(grouped).value;
    }
    return readings;
}

std::optional<double> parse_one_reading(QStringView text) {
    const StoredNumberText readings = stored_number_readings(text);
    if (readings.grouped || readings.read.kind != NumberTextKind::Number) return std::nullopt;
    return readings.read.value;
}

QString two_readings_text(QStringView text) {
    const StoredNumberText readings = stored_number_readings(text);
    if (!readings.grouped) return {};
    return QStringLiteral("it may be %1 or %2, which the program writes \"%1\" and \"%2\"")
        .arg(format_number(readings.read.value), format_number(*readings.grouped));
}

namespace {

bool is_figure_word(QStringView word) {
    bool digit = false;
    for (QChar c : word) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = true;
        else if (!QStringView(u".,:;-+%<eE").contains(c))
            return false;
    }
    return digit;
}

}  // namespace

QString with_decimal_separator(const QString& text, QChar decimal_separator) {
    const QChar other = decimal_separator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    if (!text.contains(other)) return text;
    QString shown = text;
    bool first = true;
    for (qsizetype start = 0; start < shown.size();) {
        qsizetype end = shown.indexOf(QLatin1Char(' '), start);
        if (end < 0) end = shown.size();
        const QStringView word = QStringView(shown).mid(start, end - start);
        if (!word.isEmpty()) {
            const bool figure = is_figure_word(word);
            if (first && !figure) return text;
            first = false;
            if (figure)
                for (qsizetype i = start; i < end; ++i)
                    if (shown[i] == other) shown[i] = decimal_separator;
        }
        start = end + 1;
    }
    return shown;
}

double round_half_even(double value, int decimals) {
    if (!std::isfinite(value) || value == 0) return value;
    // A whole number has no digits after the point, so it is kept as it is at any place; IDs
    // are read through here, and writing them out to find that is most of what reading costs.
    if (decimals >= 0 && value == std::trunc(value)) return value;
    const bool negative = value < 0;
    const DecimalDigits d = decimal_digits(std::fabs(value));
    // Number of digits kept: those before the point plus `decimals` after it.
    const int keep = d.exponent10 + decimals;
    if (keep >= d.count) return value;
    if (keep < 0) return 0.0;
    const char* rest = d.digits + keep;
    const int rest_count = d.count - keep;
    bool round_up = false;
    if (rest[0] > '5') {
        round_up = true;
    } else if (rest[0] == '5') {
        bool exactly_half = true;
        for (int i = 1; i < rest_count; ++i) exactly_half = exactly_half && rest[i] == '0';
        const bool last_odd = keep > 0 && ((d.digits[keep - 1] - '0') % 2 == 1);
        round_up = !exactly_half || last_odd;
    }
    if (decimals >= 0 && decimals <= kMaxExactDecimals) {
        // The kept digits, with the carry, are a whole number below 10^15 and 10^decimals is
        // held exactly, so one division gives the double nearest the decimal figure, which
        // writing the sum out and reading it back gives.
        long long whole = 0;
        for (int i = 0; i < keep; ++i) whole = whole * 10 + (d.digits[i] - '0');
        if (round_up) ++whole;
        const double result = static_cast<double>(whole) / kPowersOfTen[decimals];
        return negative ? -result : result;
    }
    CharText kept;
    kept.add("0.", 2);
    if (keep == 0)
        kept.add('0');
    else
        kept.add(d.digits, keep);
    kept.add('e');
    kept.size = static_cast<int>(
        std::to_chars(kept.data + kept.size, kept.data + sizeof kept.data, d.exponent10).ptr -
        kept.data);
    double result = read_plain(kept.data, kept.data + kept.size);
    if (round_up) result += std::pow(10.0, -decimals);
    // Re-read through the decimal form so the result is the double nearest the decimal figure.
    char buffer[400];
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, result, std::chars_format::fixed, decimals)
            .ptr;
    result = read_plain(buffer, end);
    return negative ? -result : result;
}

double round_readable(double value, int decimals) {
    if (!std::isfinite(value) || value == 0) return value;
    constexpr int kReadableDigits = 3;
    const int readable = kReadableDigits - decimal_digits(std::fabs(value)).exponent10;
    return round_half_even(value, std::max(decimals, readable));
}

std::optional<long long> rounded_whole(double value) {
    // 2^63 itself is out of range, so the bound is kept just below it.
    if (!(std::fabs(value) < 9.0e18)) return std::nullopt;
    return static_cast<long long>(round_half_even(value, 0));
}

std::optional<long long> truncated_whole(double value) {
    if (!(std::fabs(value) < 9.2e18)) return std::nullopt;
    return static_cast<long long>(value);
}

std::optional<long long> exact_whole(double value) {
    if (!(std::trunc(value) == value && std::fabs(value) < 9.2e18)) return std::nullopt;
    return static_cast<long long>(value);
}

}  // namespace kestran
