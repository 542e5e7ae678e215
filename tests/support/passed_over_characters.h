#pragma once

// Characters the equation evaluator passes over, for every place that refuses an equation
// holding one: the calculation editor's Save, the farm run and its mitigation search, the step-5
// list, the policy run and the headless tool. Those a paste or a keyboard gives, which look like
// what the evaluator reads, and, generated, the first character past ASCII of each Unicode
// category a stored text can hold, one from beyond the 16-bit plane among them.

#include <QChar>
#include <QString>
#include <vector>

namespace kestran::test {

struct PassedOverCharacter {
    QString text;
    // As the words of the check name it: "\"е\" (U+0435)", or the code alone for a character
    // that shows nothing.
    QString named;
};

inline PassedOverCharacter passed_over_character(char32_t code) {
    const QString text = QString::fromUcs4(&code, 1);
    const QString code_text =
        QStringLiteral("U+%1").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0')).toUpper();
    const bool shows = QChar::isPrint(code) && !QChar::isSpace(code);
    return {text, shows ? QStringLiteral("\"%1\" (%2)").arg(text, code_text) : code_text};
}

// A Cyrillic "е", "²", "½", "⁰", fullwidth "ｅ", "～" and "２", the minus sign U+2212.
inline std::vector<PassedOverCharacter> pasted_characters() {
    std::vector<PassedOverCharacter> out;
    for (const char32_t code :
         {0x0435U, 0x00B2U, 0x00BDU, 0x2070U, 0xFF45U, 0xFF5EU, 0xFF12U, 0x2212U})
        out.push_back(passed_over_character(code));
    return out;
}

// The pasted characters, then the first of each category from U+0080 on (a stored text holds no
// lone surrogate half), and a mathematical bold "𝐞".
inline std::vector<PassedOverCharacter> passed_over_characters() {
    std::vector<PassedOverCharacter> out = pasted_characters();
    std::vector<bool> seen(QChar::Symbol_Other + 1);
    seen[QChar::Other_Surrogate] = true;
    for (char32_t code = 0x80; code <= 0xFFFF; ++code) {
        const QChar::Category category = QChar::category(code);
        if (seen[category]) continue;
        seen[category] = true;
        out.push_back(passed_over_character(code));
    }
    out.push_back(passed_over_character(0x1D41EU));
    return out;
}

// The words the check refuses an equation with whose character `place` (counted from 1) is
// `character`.
inline QString passed_over_words(const PassedOverCharacter& character, int place) {
    return QStringLiteral(
               "character %1, %2, is no plain letter, digit or sign: the evaluator passes over it "
               "and would read the equation as if it were not there")
        .arg(place)
        .arg(character.named);
}

}  // namespace kestran::test
