#pragma once

#include <QHash>
#include <QStringList>
#include <functional>

#include "policy_project.h"

namespace kestran {

class Database;
class DialogService;
struct ProgramState;

// A modifier class's annual-cost score (0 when it has none).
using ClassAnnualCost = std::function<double(long long class_id)>;

// The saved total of each component in a scenario's component result grid (grid 6): the first
// grid row naming the component decides; an empty total reads 0. None without a results table,
// and none when a cell of grid 6 has no valid position (stored_cell_index) or a total has not
// one reading as a number (`parse_one_reading`), as the saved results are then unusable; the
// first such total is named by its component and text.
struct SavedTotals {
    QHash<long long, double> totals;
    long long unread_component = 0;
    QString unread_text;
    bool unread() const { return !unread_text.isEmpty(); }
};
SavedTotals saved_component_totals(Database& db, const QString& suffix);
// Column `col` of every data row of `components`: the saved total of the component in column 0,
// empty for a component without one.
void write_saved_totals(Grid& components, int col, const QHash<long long, double>& totals,
                        QChar decimal_separator);
// The class item codes ("N" and the class ID) a scenario chose that a run uses
// (`ticked_codes`), in stored order, each once.
QStringList chosen_class_codes(Database& db, Database& core, const QString& suffix);

// `PolicyCentral.compare_baseline_future`: each baseline component's saved total emissions of
// both scenarios into columns 2 and 3 of `CompGridID` (emptied first, so a component without a
// saved result shows none), every baseline class the future dropped into `ModGridDiff` with the
// future's first class of the same modifier and its economics code, and the modifiers so
// replaced into `List6`. A saved total without one reading leaves both columns empty, so that no
// change is told from a guess, and `PolicyProject::saved_totals_unread` names it;
// `PolicyProject::without_saved_results` says which scenarios gave no component a total. Each
// scenario is read with SQLite's integrity check (`read_and_check_integrity`); a scenario file in
// use, damaged or keeping a change cut short throws the DatabaseError that says so
// (`told_in_its_own_words`); any other that cannot be read is named in one message and nothing
// changes; the result then is false.
bool compare_baseline_future(PolicyProject& project, const ProgramState& state,
                             DialogService& dialogs, const ClassAnnualCost& annual_cost);

// The economics code of a future class: its capital score, "#", the change of annual score
// from the baseline class (signed, "+0" when equal), "#", its economic notes joined by "^".
QString economics_code(const QString& capital, double annual_change, const QString& notes);

}  // namespace kestran
