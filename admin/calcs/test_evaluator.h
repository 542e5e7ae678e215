#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "calculation_tokens.h"

namespace kestran {

// A factor value of the component being tried: the field of its first row of a factor table;
// nothing when there is no component, no row or no value (the evaluator then counts 0).
using ComponentSourceLookup =
    std::function<std::optional<double>(const QString& table, const QString& field)>;

// The rough figure of a calculation, worked from left to right over its stored tokens: every
// data item counts 1, value tokens count nothing, sources 1..6 are read through `source`, and
// operators apply without precedence. Nothing when there are no tokens; the empty text when the
// last operation gave no result (a division by 0 gives none); else the figure.
std::optional<QString> test_evaluate_calculation(const std::vector<CalculationToken>& tokens,
                                                 const ComponentSourceLookup& source,
                                                 QChar decimal_separator);

}  // namespace kestran
