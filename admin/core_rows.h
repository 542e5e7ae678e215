#pragma once

#include <QString>
#include <QStringList>
#include <unordered_map>
#include <vector>

#include "database.h"
#include "factor_tables.h"

namespace kestran {

// Refuses, before a pre-processing step writes anything, a core holding two differing rows under
// one key of a table the steps read by key (components, classes, calculations), in the words the
// runs refuse it with. The factor tables the steps read whole: their extremes take every row.
void refuse_differing_keyed_rows(Database& db);

// The modifier key of one factor row.
struct FactorKey {
    long long component_id = 0;
    QString modifiers;  // the empty text when the field holds no value
};

// Every row of a factor table, in stored order.
std::vector<FactorKey> read_factor_keys(Database& db, const QString& table);

// The IDs a field holds over the rows a statement selects, each once, in stored order.
std::vector<long long> distinct_ids(Database& db, const Select& select, const QString& field);

// The second-level components, each once, in stored order.
std::vector<long long> second_level_components(Database& db);

// What a modifier class row says of its modifier.
struct ClassInfo {
    long long modifier_id = 0;
    long long mod_type = 0;  // 1 fixed, 2 variable
};

// [Modifier Classes] by Class ID; the first row of a repeated ID wins.
std::unordered_map<long long, ClassInfo> read_class_info(Database& db);

}  // namespace kestran
