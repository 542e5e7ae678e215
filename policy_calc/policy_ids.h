#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kestran {

// Highest IDs the core's tables and the quantities array hold.
constexpr long long kMaxDataItemId = 600;
constexpr long long kMaxComponentOrClassId = 1000;

// An ID read from a project's text (a grid cell, a key piece, a column id): a whole number from
// 0 to `max`, or nothing. Such text comes from files and must never reach an array or a query
// unchecked.
std::optional<long long> id_in_range(const QString& text, long long max);

// The class IDs of a dash list such as "-4-10-" (outer dashes optional), in order, each once.
// A piece that is no ID from 0 to 1000 is left out and added to `refused` when given.
std::vector<long long> classes_of_dash_list(const QString& text, QStringList* refused = nullptr);

}  // namespace kestran
