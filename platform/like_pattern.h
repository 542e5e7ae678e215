#pragma once

#include <QStringView>
#include <optional>
#include <string>
#include <string_view>

namespace kestran {

// A pattern of SQL's LIKE, read once and matched against many texts without regard to letter
// case, by the rule of `text_compare.h`: "%" stands for any text, "_" for one character, and the
// escape character (when given) makes the character after it stand for itself, "%" and "_" too.
class LikePattern {
  public:
    LikePattern(QStringView pattern, std::optional<char32_t> escape);

    std::optional<char32_t> escape() const { return escape_; }
    // Whether a text, folded by `append_folded`, matches the whole pattern.
    bool matches(std::u32string_view folded_text) const;

  private:
    std::optional<char32_t> escape_;
    // The folded characters to match, with the wildcards as the two values below, which no
    // character has. Empty and `never_` set when the pattern ends in its escape character, as
    // SQLite's own LIKE has such a pattern match nothing.
    std::u32string tokens_;
    bool never_ = false;
};

}  // namespace kestran
