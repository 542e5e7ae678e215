#pragma once

#include <QString>
#include <QStringList>

namespace kestran {

struct AssessmentRun;

// One factor value for a component under a modifier key: a named value field of the first
// matching row of "Emissions", "Sequestration", "Economic", "Other impacts" or "Energy", the
// gas sum "3GCO2e", 0 when the table or field gives nothing, and the no-data marker -99999
// when an Emissions row is missing or a value has no data. A non-zero `mod_class` looks the
// factor up under the key of that class alone. Records the row's Modifiers and Quality in
// `factor_row_modifiers` and `factor_row_quality`.
double get_data3(AssessmentRun& run, const QString& table, long long component_id,
                 const QString& field, long long mod_class, long long impact_category,
                 const QString& modifier_key);

// The factor names a trial puts into an equation, in the order it puts them in.
const QStringList& trial_factor_order();

// Which of those names an equation holds, one bit per name in that order. Quantities put into
// an equation are numbers, which can neither form nor hide a name, so the answer holds for the
// equation at every trial.
unsigned trial_factor_names_in(const QString& equation);

// Replaces every occurrence of a factor name in the caller's equation by its value under the
// trial keys, noting the value's kind in `current_value_id` and each quality in DQList. Returns
// the new text, or "-99" as soon as a value has no data. "Amount" is deleted from the text.
QString determine_data(AssessmentRun& run, QString& equation, const QString& name,
                       long long component_id, long long mod_class, long long impact_category);

}  // namespace kestran
