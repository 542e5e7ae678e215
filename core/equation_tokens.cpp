#include "equation_tokens.h"

#include <array>

namespace kestran {

namespace {

constexpr std::array<FixedEquationToken, 17> kTokens{{
    {token_type::Function, 1, "*", "*"},
    {token_type::Function, 2, "+", "+"},
    {token_type::Function, 3, "-", "-"},
    {token_type::Function, 4, "/", "/"},
    {token_type::Function, 5, "(", "("},
    {token_type::Function, 6, ")", ")"},
    {token_type::DatabaseSource, 1, "CO2", "CO2"},
    {token_type::DatabaseSource, 2, "CH4", "CH4"},
    {token_type::DatabaseSource, 3, "N2O", "N2O"},
    {token_type::DatabaseSource, 4, "Cseq", "Annual t CO2 eq"},
    {token_type::DatabaseSource, 5, "Potential Max", "Potential Max"},
    {token_type::DatabaseSource, 6, "MJ", "MJ"},
    {token_type::DatabaseSource, 7, "Score", "Score"},
    {token_type::DatabaseSource, 8, "Cost", "Cost"},
    {token_type::DatabaseSource, 9, "tCe", "CO2e"},
    {token_type::DatabaseSource, 10, "CS bio", "CS bio"},
    {token_type::DatabaseSource, 11, "PM bio", "PM bio"},
}};

const FixedEquationToken* find_token(int type, long long code) {
    for (const FixedEquationToken& token : kTokens)
        if (token.type == type && token.code == code) return &token;
    return nullptr;
}

}  // namespace

std::span<const FixedEquationToken> fixed_equation_tokens() { return kTokens; }

QString fixed_token_editor_text(int type, long long code) {
    const FixedEquationToken* token = find_token(type, code);
    return token ? QString::fromUtf8(token->editor_text) : QString();
}

QString fixed_token_listing_text(int type, long long code) {
    const FixedEquationToken* token = find_token(type, code);
    return token ? QString::fromUtf8(token->listing_text) : QString();
}

}  // namespace kestran
