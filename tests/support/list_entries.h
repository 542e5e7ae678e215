#pragma once

#include <string>
#include <utility>
#include <vector>

#include "list_model.h"

namespace kestran::test {

// A list's entries as (text, ItemData) pairs, and its texts alone, for comparing whole lists.
using Entries = std::vector<std::pair<std::string, long>>;

inline Entries entries(const ListModel& list) {
    Entries result;
    for (int i = 0; i < list.ListCount(); ++i)
        result.emplace_back(list.List(i).toStdString(), list.ItemData(i));
    return result;
}

inline std::vector<std::string> texts(const ListModel& list) {
    std::vector<std::string> result;
    for (int i = 0; i < list.ListCount(); ++i) result.push_back(list.List(i).toStdString());
    return result;
}

}  // namespace kestran::test
