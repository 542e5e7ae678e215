#pragma once

#include <QString>
#include <QVariant>

#include "lookup_tables.h"
#include "program_state.h"

namespace kestran {

// One field of one record, looked up by ID. The database lookups open the core database at
// `core_db_path` for the call; an ID without a row, where no other answer is given, answers
// nothing: the empty text or 0. Database failures throw DatabaseError.

// Capital costs score (mode 1), or capital and annual costs scores joined by "#"; an empty
// score reads "0".
QString get_class_costs(const ProgramState& state, long long class_id, int mode);
// The same text from the class's stored capital and annual costs (null for an empty field).
QString class_costs_text(const QVariant& capital, const QVariant& annual, int mode);
// The class's economic phrases in stored order, joined by "^".
QString get_class_economics(const ProgramState& state, long long class_id);
QString get_core_db_version(const ProgramState& state);

// The farm table of a saved assessment, or of the scenario `xsave_scenario` selects in a policy
// project: the named field of its first row, the empty text when it has none.
QString get_saved_farm_field(const ProgramState& state, const QString& file_path,
                             const QString& field_name);
// Total emissions (which 1) or sequestration (which 2) of a saved assessment; -99 when the file,
// its results table, the row or the value is missing or unreadable, or the value is no number
// (`finite_stored_number`); 0 for any other `which`. The one reading of a saved total: the
// assessment list shows it and the wizard takes it, and the file's results, as the figures the
// farm was calculated to.
double get_saved_results_total(const ProgramState& state, const QString& file_path, int which);

// Mod Type and Classes Type of a modifier; 1 when the modifier has no row.
int get_modifier_mod_type(const ProgramState& state, long long modifier_id);
int get_modifier_classes_type(const ProgramState& state, long long modifier_id);

// A value field of a component's first row in one of the five factor tables; 0 when empty.
// Another table name throws std::invalid_argument.
double get_component_source_value(const ProgramState& state, const QString& table,
                                  long long component_id, const QString& field_name);

// Unit text (mode 1), short text (2), or "text (short)" (3).
QString get_unit_text(const ProgramState& state, long long unit_id, int mode);

long long get_component_category_id(const ProgramState& state, long long component_id);
long long get_component_crop_id(const ProgramState& state, long long component_id);
int get_component_type(const ProgramState& state, long long component_id);
QString get_category_name(const ProgramState& state, long long category_id);

// Description (mode 1) or short text (mode 2).
QString get_data_item_text(const ProgramState& state, long long data_id, int mode);
// Economic impact (mode 1, "None" when empty) or economic text (other modes, "Unknown" when
// empty); "0" when the data item has no row.
QString get_data_item_economics(const ProgramState& state, long long data_id, int mode);
int get_data_item_output(const ProgramState& state, long long data_id);
long long get_data_item_enterprise(const ProgramState& state, long long data_id);
// Units (mode 1) or singular units (mode 2).
QString get_data_item_units(const ProgramState& state, long long data_id, int mode);
long long get_data_item_mod_class(const ProgramState& state, long long data_id);
long long get_data_item_crop_id(const ProgramState& state, long long data_id);

// Category name (mode 1); the impact statement (mode 2) or change statement (mode 3), positive
// for a value of 0 or more.
QString get_impact_category_text(const ProgramState& state, int mode, long long category_id,
                                 double value);
// Short reference (mode 1), long reference (2) or URL (3).
QString get_reference_text(const ProgramState& state, long long reference_id, int mode);
// The option's name (mode 1).
QString get_case_study_mitigation_name(const ProgramState& state, long long option_id, int mode);
QString get_typology_description(const ProgramState& state, long long level_id);

// From the lookup tables read at start; no file is opened. An ID outside a table's bounds
// answers like an ID without a row.
long long get_class_modifier_id(const CoreLookupTables& tables, const QVariant& class_id);
QString get_class_name(const CoreLookupTables& tables, long long class_id);
QString get_modifier_name(const CoreLookupTables& tables, long long modifier_id);
QString get_component_name(const CoreLookupTables& tables, long long component_id);

}  // namespace kestran
