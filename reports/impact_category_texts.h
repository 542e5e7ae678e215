#pragma once

#include <QString>
#include <map>
#include <tuple>

#include "program_state.h"

namespace kestran {

// The impact categories' statements as one page write needs them. Each lookup opens the core
// database, and a results page of tens of thousands of rows asks for the same few statements on
// every row: here each (kind, category, sign) is read once and then answered from memory. Keep
// one for the length of a page write; the texts are those of `get_impact_category_text`.
class ImpactCategoryTexts {
  public:
    explicit ImpactCategoryTexts(const ProgramState& state) : state_(state) {}

    const ProgramState& state() const { return state_; }
    // Kind 1 the category name, 2 the impact statement, 3 the change statement; positive for a
    // value of 0 or more.
    const QString& text(int kind, long long category_id, double value);

  private:
    const ProgramState& state_;
    std::map<std::tuple<int, long long, bool>, QString> texts_;
};

}  // namespace kestran
