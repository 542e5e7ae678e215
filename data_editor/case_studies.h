#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "grid.h"
#include "list_model.h"
#include "program_state.h"

namespace kestran {

class DialogService;

// The table the "Case Studies" window shows a record of.
enum class CaseTable { MitigationOptions, CaseStudy };

// The record grid of the "Case Studies" window (`MSFlexGrid1`): one row per field of the
// chosen table, its name in column 0 and its value as text in column 1, the key fields left
// out. Save writes only into the record that was loaded by its own key; a record shown for
// information (an option's case study) is read-only.
class CaseStudyRecord {
  public:
    Grid MSFlexGrid1{0, 2};

    CaseTable table() const { return table_; }
    // The key of the record Save writes into; 0 when none (nothing loaded, or read-only).
    long long writable_key() const { return read_only_ ? 0 : key_; }
    bool read_only() const { return read_only_; }

    // The rows of the table's fields, values empty.
    void grid_set(const ProgramState& state, CaseTable table);
    // Loads the record of the chosen table with that key.
    void get_mo(const ProgramState& state, long long key);
    // Under "Case study", an option clicked in the option lists shows its own case study,
    // read-only.
    void show_case_study_of_option(const ProgramState& state, long long option_id);

    // One UPDATE of the loaded record in a transaction, of the rows whose name or value was edited
    // since the record was loaded (or last saved): a value nobody edited stays as stored, an empty
    // one empty and a number with every digit. An edited row whose name is no field of the
    // table, or whose value its field cannot take, is named (row and field) and nothing is
    // written.
    bool save(const ProgramState& state, DialogService& dialogs);
    // Whether a value or name differs from what the load (or last save) of a writable record
    // showed.
    bool edited() const { return writable_key() != 0 && shown_rows() != filled_rows_; }
    // The record's name as loaded ("MO Name" or "CS Name").
    QString loaded_name() const;

  private:
    // Each row's field name and value text, as the grid shows them.
    std::vector<std::pair<QString, QString>> shown_rows() const;

    CaseTable table_ = CaseTable::MitigationOptions;
    long long key_ = 0;
    bool read_only_ = false;
    std::vector<std::pair<QString, QString>> filled_rows_;  // the rows as the load showed them
};

// `CSsel_list`: fills the sorted "Selected" list from `id_list_buffer` ("12, 5, 12"): one entry
// per whole-number piece, its option's name (or the number when no option has it) with the ID
// as item data; other pieces are passed over. The buffer keeps its last piece.
void CSsel_list(ProgramState& state, ListModel& selected);

// "Done": the selected options' IDs in list order, joined by ", ".
QString selected_option_ids(const ListModel& selected);

}  // namespace kestran
