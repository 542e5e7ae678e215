#pragma once

#include <QSet>
#include <QString>
#include <optional>
#include <vector>

#include "policy_project.h"

namespace kestran {

class Database;
class DialogService;
struct ProgramState;

// One scenario's files and tables: the open project's " Baseline" or " Future" tables, or
// without a project the farm assessment file a label names.
struct ScenarioSource {
    QString file;
    QString suffix;
};
// The baseline (`source` 1, the project's tables) or the farm file of `BaseLabel` (2).
ScenarioSource baseline_source(const PolicyProject& project, const ProgramState& state, int source);
// The future (`source` 1) or the farm file of `FutureLabel` in a practice project, of
// `BaseLabel` otherwise (2): a numbers project's future is its baseline.
ScenarioSource future_source(const PolicyProject& project, const ProgramState& state, int source);
// What the comparison and the data columns read: the project when one is open, else the labels.
ScenarioSource compared_source(const PolicyProject& project, const ProgramState& state,
                               bool future);

// The scenario's item codes in today's form: a scenario of the earlier treated-urea form takes
// its mineral N as urea N, with the urea N components; `urea_moved` then says how much.
std::vector<QString> todays_item_codes(Database& scenario, Database& core, const QString& suffix,
                                       std::optional<double>& urea_moved);

// Of those, the codes a run uses (`ticked_codes`), in stored order.
std::vector<QString> todays_used_codes(Database& scenario, Database& core, const QString& suffix,
                                       std::optional<double>& urea_moved);

// The item codes a scenario chose that a run uses (`ticked_codes`), read once.
QSet<QString> scenario_item_codes(Database& db, Database& core, const QString& suffix);

// The sentences of the baseline's (0) and the future's (1) scenario, such as
// `PolicyProject::scenario_items_not_in_core`, each after the name of its scenario.
QStringList named_by_scenario(const std::array<QStringList, 2>& items);

// A scenario whose farm ticks no item (`PolicyProject::ticks_no_item`): %1 "baseline" or
// "future", %2 its farm label.
inline const QString kScenarioWithoutItemsText = QStringLiteral(
    "The %1 scenario (farm \"%2\") ticks no item, so it totals 0. Tick its enterprises and "
    "components in the Farm Assessment Wizard (Edit) to calculate it.");
// Those sentences for the scenarios as last read, baseline first.
QStringList scenarios_without_items(const PolicyProject& project);

inline const QString kUnknownFarm = QStringLiteral("Unknown farm");
inline const QString kScenarioUnreadableText =
    QStringLiteral("The farm assessment \"%1\" cannot be read, so the scenario was not changed.");
inline const QString kScenarioUnreadableTitle = QStringLiteral("Cannot open file");
// Told once per opening of a project when a scenario is read in today's form.
inline const QString kOlderUreaScenarioText = QStringLiteral(
    "The scenario of \"%1\" was saved before urea N had a quantity of its own, with urea "
    "treated with a urease inhibitor. Its %2 kg N of mineral fertiliser N, which was then taken "
    "as urea, is read as urea fertiliser N with the urea N components, and the policy's mineral "
    "fertiliser N data count as urea N unless the data grid gives urea N a column of its own, so "
    "the scenario totals what it did.");

// `PolicyCentral.get_baseline_data`: the baseline's farm name into `Label2`, "Edit" (`Command10`)
// enabled exactly when it has a farm row, and `CompGridID` rebuilt with one row per component
// (columns 0 and 1, the chosen classes the core links to it, each once). The file is read in one
// transaction with SQLite's integrity check (`read_and_check_integrity`): one in use, damaged or
// keeping a change cut short throws the DatabaseError that says so, naming it
// (`told_in_its_own_words`); any other file that cannot be read is named in one message and
// nothing changes; the result then is false.
bool get_baseline_data(PolicyProject& project, const ProgramState& state, DialogService& dialogs,
                       int source);
// `PolicyCentral.get_future_data`: the same for `Label1`, `Command5` (left alone in a numbers
// project) and `CompGridID_Future`.
bool get_future_data(PolicyProject& project, const ProgramState& state, DialogService& dialogs,
                     int source);

// `PolicyCentral.does_farm_exist`: whether the baseline (`source` 1) or future (2) scenario holds
// a farm row: in the open project's tables, or without a project in the farm file the scenario's
// label names (false for an empty label). A file that cannot be read holds no farm; one in use,
// damaged or keeping a change cut short throws as `get_baseline_data` does.
bool does_farm_exist(const PolicyProject& project, const ProgramState& state, int source);

}  // namespace kestran
