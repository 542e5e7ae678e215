#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <string>

namespace kestran {

// Numbers travel through grids, equation texts and pages as text. These routines are the one
// place where a double becomes text and back, so every subsystem writes the same figures.

// The form a grid cell or page shows: the shortest text that holds up to 15 significant digits,
// switching to exponent form ("1E-05", "1.23456789012346E+17") as the classic desktop
// conversion does, with `decimal_separator` as the decimal mark.
QString format_number(double value, QChar decimal_separator = QLatin1Char('.'));

// The same text written into `out` in place of what it held, reusing its storage.
void write_number(QString& out, double value, QChar decimal_separator = QLatin1Char('.'));

// The same text appended to `out` as UTF-8.
void append_number_utf8(std::string& out, double value, QChar decimal_separator);

// What `parse_number` reads from `format_number`'s text, without writing it: the value at 15
// significant digits, nothing for infinities, NaN and figures whose text reads out of range.
std::optional<double> value_as_written(double value);

// The form substituted into equation text: the same 15 significant digits but never an
// exponent, because the evaluator would read "1E-05" as 1 times the constant e minus 5; a
// negative value comes in brackets, so that "x^2" with x = -3 gives 9 and not -9.
QString equation_number_text(double value, QChar decimal_separator = QLatin1Char('.'));

// What a text holds as a number: a value; a number written correctly but beyond what a double
// holds (above about 1.8E+308, or so near zero that it would read as 0); or no number at all.
enum class NumberTextKind { NotANumber, Number, OutOfRange };
struct NumberRead {
    NumberTextKind kind = NumberTextKind::NotANumber;
    double value = 0;  // the value of a Number, 0 otherwise
};
NumberRead read_number(QStringView text, QChar decimal_separator = QLatin1Char('.'));

// Reads a number written with `decimal_separator` (surrounding blanks allowed, an exponent
// allowed, any number of digits). Gives nothing for empty or malformed text, or a number out of
// a double's range.
std::optional<double> parse_number(QStringView text, QChar decimal_separator = QLatin1Char('.'));
inline std::optional<double> parse_number(const QString& text,
                                          QChar decimal_separator = QLatin1Char('.')) {
    return parse_number(QStringView(text), decimal_separator);
}

// A number the program wrote into one of its own files or grids (a result cell, an impact score,
// a quantity, a factor), read whichever decimal mark it was written with: such figures never
// carry group separators, so a "," can only be the decimal mark of a machine that writes one.
// Gives nothing for text holding both marks, empty or malformed text.
std::optional<double> parse_stored_number(QStringView text);

// A number stored as text, whoever wrote it (this program on a machine of either decimal mark,
// an earlier version that kept a cell as typed, a hand): read whenever the text has exactly one
// reading as a number. Blanks around it, a "+", 0s opening the whole digits or closing the
// decimals, a mark with no digit on one side ("5.", ".5"), an exponent and either mark ("."
// or ",") take nothing from its one reading. A text has two readings when its one mark stands
// between one to three whole digits (not opened by a 0) and exactly three digits, a group mark
// as well as a decimal one, unless the text is in the form the program writes a number, which
// never parts thousands: "10,000" may be 10 or 10000 and "21.600" 21.6 or 21600, while "10.005"
// is 10.005. Any other text (both marks, two marks, a blank inside, letters) has no reading.
// `read` is the only reading, or the first of two (its mark a decimal mark); `grouped`, the
// second (its mark parting thousands).
struct StoredNumberText {
    NumberRead read;
    std::optional<double> grouped;
};
StoredNumberText stored_number_readings(QStringView text);

// The number a stored text holds when it has one reading, a number within a double's range;
// nothing otherwise. Every reader of a number a file stores as text takes it by this rule.
std::optional<double> parse_one_reading(QStringView text);

// For a text with two readings, the words naming both, for a refusal to say after naming the
// text: "it may be 10 or 10000, which the program writes "10" and "10000"" for "10,000". Empty
// for any other text.
QString two_readings_text(QStringView text);

// A stored figure text shown with `decimal_separator`. A figure word is made only of figures and
// the signs that join them (digits, either mark, exponents, ":", ";", "-", "+", "%", "<"); in a
// text that starts with one, every figure word has its marks made `decimal_separator` and the
// words after it (units, "to", "per") stay. A text that starts otherwise (a name, a cost code
// with notes) comes back as it is. "2:-3.57;4:1.2" reads "2:-3,57;4:1,2" with ",", and
// "0.35 tCO2e per head" reads "0,35 tCO2e per head".
QString with_decimal_separator(const QString& text, QChar decimal_separator);

// Rounds half to even at `decimals` places, judged on the value's 15-digit decimal form so that
// a figure that reads as 2.675 rounds like the decimal 2.675 and not like its binary neighbour.
double round_half_even(double value, int decimals);

// A figure shown to a user: rounded as `round_half_even` does, except that a value the rounding
// would leave with fewer than three significant digits keeps three, so that no figure above
// zero reads as 0 or as a lone last digit (0.00056 becomes 0.00056, not 0 or 0.001).
double round_readable(double value, int decimals);

// A value rounded half to even to a whole number of 64 bits; nothing for NaN, an infinity or a
// value beyond that range, whose conversion would be undefined.
std::optional<long long> rounded_whole(double value);

// The whole number of 64 bits a value equals exactly, as a whole-number field compares with it;
// nothing for a fraction, NaN, an infinity or a value beyond that range.
std::optional<long long> exact_whole(double value);

// A value cut to its whole part toward zero, as a plain conversion to an integer cuts it;
// nothing for NaN, an infinity or a value beyond 64 bits, whose conversion would be undefined.
std::optional<long long> truncated_whole(double value);

}  // namespace kestran
