#include "impact_category_texts.h"

#include "one_field_lookups.h"

namespace kestran {

const QString& ImpactCategoryTexts::text(int kind, long long category_id, double value) {
    const auto key = std::make_tuple(kind, category_id, value >= 0);
    auto found = texts_.find(key);
    if (found == texts_.end())
        found =
            texts_.emplace(key, get_impact_category_text(state_, kind, category_id, value)).first;
    return found->second;
}

}  // namespace kestran
