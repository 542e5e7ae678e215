#include "text_compare.h"

#include <QChar>
#include <QList>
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
