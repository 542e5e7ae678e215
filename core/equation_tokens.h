#pragma once

#include <QString>
#include <span>

namespace kestran {

// The kinds of equation token stored in [Calculations Details].`Type`.
namespace token_type {
constexpr int DataItem = 1;
constexpr int Function = 2;
constexpr int DatabaseSource = 3;
constexpr int Value = 4;
}  // namespace token_type

// One fixed token: an operator (kind 2) or a factor source (kind 3) with its code (`DP ID`), the
// text the equation editor shows and writes into the equation, and the text the calculation
// listing shows (the factor field's own name where it differs).
struct FixedEquationToken {
    int type;
    int code;
    const char* editor_text;
    const char* listing_text;
};

// Every operator, codes 1..6, then every source, codes 1..11.
std::span<const FixedEquationToken> fixed_equation_tokens();

// The editor's and the listing's text of a fixed token; "" for any other kind or code.
QString fixed_token_editor_text(int type, long long code);
QString fixed_token_listing_text(int type, long long code);

}  // namespace kestran
