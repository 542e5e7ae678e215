#pragma once

namespace kestran {

struct ProgramState;

// `get_class_annual_cost`: the annual cost score of a modifier class from the core database, at
// single precision; 0 when the field is empty or no number, or when the class has no row.
double get_class_annual_cost(const ProgramState& state, long long class_id);

}  // namespace kestran
