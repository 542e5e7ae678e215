#pragma once

#include <cstddef>
#include <vector>

#include "grid.h"

namespace kestran {

struct PolicyProject;

// A data column that feeds a pass (1 the baseline, 2 the future): its grid column and the data
// item it sets. A project of type "2" or "3" feeds each pass its own columns ("B9", "F9"); one
// of type "1" feeds both from the same ("9").
struct DataColumn {
    int col;
    std::size_t item;
};
std::vector<DataColumn> pass_columns(const PolicyProject& project, int pass);

// The components of a pass that take part, with their own classes, in the order of the
// scenario's grid (`components`: `CompGridID` or `CompGridID_Future`), each once: a component on
// two rows is still one source of emissions. A component takes part when the project lists it,
// or, in a scenario read in the earlier treated-urea form, when it is a urea N component beside
// a mineral N one the project lists, which now takes the N the mineral N component took.
struct PassComponent {
    long long id;
    std::vector<long long> classes;
};
std::vector<PassComponent> pass_components(const PolicyProject& project, const Grid& components,
                                           bool older_urea_form);

// Whether the project lists `component` among the components it calculates (`List5`).
bool in_list5(const PolicyProject& project, long long component);

}  // namespace kestran
