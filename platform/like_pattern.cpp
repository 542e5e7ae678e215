#include "like_pattern.h"

#include <QList>

#include "text_compare.h"

namespace kestran {
namespace {
constexpr char32_t kAnyText = 0xFFFFFFFF;
constexpr char32_t kOneCharacter = 0xFFFFFFFE;
}  // namespace

LikePattern::LikePattern(QStringView pattern, std::optional<char32_t> escape) : escape_(escape) {
    // The escape character is found among the characters as typed, before any folding.
    const QList<uint> raw = pattern.toUcs4();
    tokens_.reserve(static_cast<std::size_t>(raw.size()));
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char32_t c = raw[i];
        if (escape_ && c == *escape_) {
            if (++i == raw.size()) {
                never_ = true;
                tokens_.clear();
                return;
            }
            tokens_.push_back(folded_character(raw[i]));
        } else if (c == U'%') {
            tokens_.push_back(kAnyText);
        } else if (c == U'_') {
            tokens_.push_back(kOneCharacter);
        } else {
            tokens_.push_back(folded_character(c));
        }
    }
}

bool LikePattern::matches(std::u32string_view text) const {
    if (never_) return false;
    // Walks text and pattern together; at a mismatch it goes back to the last "%" met and lets it
    // take one character more. Each "%" only ever takes more, so the work is at most the
    // product of the two lengths, whatever the pattern.
    std::size_t t = 0, p = 0;
    std::size_t after_any = std::u32string::npos, resume_at = 0;
    while (t < text.size()) {
        if (p < tokens_.size() && tokens_[p] == kAnyText) {
            after_any = ++p;
            resume_at = t;
        } else if (p < tokens_.size() && (tokens_[p] == kOneCharacter || tokens_[p] == text[t])) {
            ++p;
            ++t;
        } else if (after_any != std::u32string::npos) {
            p = after_any;
            t = ++resume_at;
        } else {
            return false;
        }
    }
    while (p < tokens_.size() && tokens_[p] == kAnyText) ++p;
    return p == tokens_.size();
}

}  // namespace kestran
