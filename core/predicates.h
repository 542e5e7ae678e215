#pragma once

#include <QString>
#include <QVariant>
#include <optional>

#include "list_model.h"
#include "lookup_tables.h"
#include "program_state.h"
#include "tree_model.h"

namespace kestran {

// Yes/no questions about the core database and the wizard's step-5 choices. Answers are small
// integers; the two that can have no answer give std::nullopt, which never equals 1. The
// database questions open the core database at `core_db_path` for the call.
//
// The step-5 choices are the wizard's lists as the user leaves them: `ListView1`, the farm's
// components with a check box each (ticked: searched for mitigation; sub-item 5 the Component
// ID), and `List5`, the variable modifiers offered (ItemData the Modifier ID; listed but not
// selected: held fixed for this assessment). Callers without a wizard pass nullptr, which reads
// as an empty list.

// 1 when the (component, data item) pair is one whose quantity is a percentage.
std::optional<int> is_listed_id_pair(long long component_id, long long data_id);

// The first ListView1 item of the component: 1 when its box is unticked, 0 when ticked; no
// answer when no item names the component.
std::optional<int> is_option_unchecked(const ListViewModel* ListView1, long long component_id);

// 3 when the component shares factor data through [Component Links], else 2.
int comp_link_icon(const ProgramState& state, long long component_id);
// 1 when the enterprise has a first-level component, else 0.
int ent_has_children(const ProgramState& state, long long enterprise_id);
// 1 when the data item belongs to the enterprise, else 0.
int ent_has_data_item(const ProgramState& state, long long enterprise_id, long long data_id);

// Mod Type (1 fixed, 2 variable) of a class or a modifier as the current assessment sees it:
// with a wizard flag other than 1, a modifier listed in List5 but not selected counts as fixed.
// Class or modifier 0 (or the empty text) gives 0.
int get_class_mod_type_in_wizard(const CoreLookupTables& tables, const ListModel* List5,
                                 long long class_id, int wizard_flag);
int get_modifier_mod_type_in_wizard(const CoreLookupTables& tables, const ListModel* List5,
                                    const QVariant& modifier_id, int wizard_flag);

// Classes Type of a modifier (1 several classes, 2 one class); 0 for modifier 0 or the empty
// text without asking the database.
int get_mod_classes_type(const ProgramState& state, const QVariant& modifier_id);

// 1 when a row of any factor table has the class in its modifier key, else 0.
int class_has_impact_rows(const ProgramState& state, long long class_id);
// 1 when [Class-Comp-Tab] records the class for the component in the named table, else 0.
int class_comp_tab_exists(const ProgramState& state, long long component_id, long long class_id,
                          const QString& table_name);

}  // namespace kestran
