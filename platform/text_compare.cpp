#include "text_compare.h"

#include <QChar>
#include <QCollator>
#include <QList>
#include <QLocale>
#include <QString>

namespace kestran {

// Qt's case-blind comparisons fold each character with QChar::toCaseFolded, the folding that
// `append_folded` gives the database.
int compare_ignoring_case(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive);
}

bool same_ignoring_case(QStringView a, QStringView b) { return compare_ignoring_case(a, b) == 0; }

bool contains_ignoring_case(QStringView text, QStringView part) {
    return text.contains(part, Qt::CaseInsensitive);
}

bool starts_with_ignoring_case(QStringView text, QStringView start) {
    return text.startsWith(start, Qt::CaseInsensitive);
}

qsizetype index_ignoring_case(QStringView text, QStringView part, qsizetype from) {
    return text.indexOf(part, from, Qt::CaseInsensitive);
}

namespace {

// The English collation is Unicode's own order of the letters, in which no letter with an accent
// or a stroke has a place of its own after Z (as "Ä" has in Swedish or "Ø" in Danish). Its
// secondary strength, which case-blind collation sets, still tells "e" from "é", so that they
// stand next to each other in a fixed order.
QCollator make_alphabet() {
    QCollator collator(QLocale(QLocale::English, QLocale::UnitedStates));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);
    return collator;
}

}  // namespace

int compare_alphabetically_ignoring_case(QStringView a, QStringView b) {
    // One collator a thread, since a collator may not be used from two threads at once.
    thread_local const QCollator alphabet = make_alphabet();
    return alphabet.compare(a, b);
}

int compare_alphabetically(QStringView a, QStringView b) {
    if (const int order = compare_alphabetically_ignoring_case(a, b); order != 0) return order;
    return a.compare(b, Qt::CaseSensitive);
}

char32_t folded_character(char32_t c) { return QChar::toCaseFolded(c); }

void append_folded(QStringView text, std::u32string& out) {
    for (const uint c : text.toUcs4()) out.push_back(folded_character(c));
}

void append_folded(QByteArrayView utf8, std::u32string& out) {
    // Most texts are ASCII throughout, which folds without decoding.
    qsizetype i = 0;
    for (; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte >= 0x80) break;
        out.push_back(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
    }
    if (i < utf8.size()) append_folded(QString::fromUtf8(utf8.sliced(i)), out);
}

}  // namespace kestran
