#pragma once

#include "program_state.h"

namespace kestran {

class Database;

// The ID a new row of a table gets: the lowest of 1 .. n + 1 (n = the table's row count) that
// no row uses, so a gap left by a deletion is filled first. Nothing is reserved: the caller
// adds its row with the answer. Database failures throw DatabaseError.
long long next_component_id(const ProgramState& state);
long long next_reference_id(const ProgramState& state);
// In the bookmark file at `current_bookmark_path`.
long long next_bookmark_id(const ProgramState& state);
long long next_calculation_id(const ProgramState& state);
long long next_data_item_id(const ProgramState& state);
long long next_case_study_id(const ProgramState& state);
long long next_case_study_option_id(const ProgramState& state);
long long next_unit_id(const ProgramState& state);
long long next_modifier_id(const ProgramState& state);
long long next_modifier_class_id(const ProgramState& state);
long long next_typology_id(const ProgramState& state);

// The same rule on a connection the caller holds, so that a writer inside its transaction sees
// the rows it has added already.
long long next_free_id(Database& db, const QString& table, const QString& id_field);

}  // namespace kestran
