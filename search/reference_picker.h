#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "dialog_service.h"
#include "grid.h"
#include "list_model.h"
#include "program_state.h"

namespace kestran {

// What "Done" hands back to the component data editor: the chosen Ref IDs joined by ", ", and
// whether the text goes into every data row of the column or into the double-clicked cell only.
struct RefSelection {
    QString ids;
    bool all_rows = false;
};

// The Ref IDs of a reference list text ("12, 3, 12"), in order and with repeats. Parts that are
// no whole number are left out.
std::vector<long long> parse_reference_list(const QString& text);

// Writes the selection into the editor's grid: the current cell, or (all rows) the current
// column of every data row, leaving the current row where it was.
void apply_reference_selection(Grid& grid, const RefSelection& selection);

// The reference picker without its widgets. It opens on the cell text (the editor's
// id_list_buffer) and writes into no other window: "Done" returns the selection.
class Ref_Select {
  public:
    Ref_Select(const ProgramState& state, QString id_list_buffer);

    // Loading: every reference with a short reference in the results, the cell's references in
    // the selection, the first of them selected.
    void load();

    // Tab 1 "Search & Select", tab 2 "Show selected".
    int TabStrip1 = 1;
    QString Text1;
    // "Long ref" chosen (else "Short ref").
    bool Option2 = false;
    // Results and the selection in full: "ID", "Short ref", "Long ref" + " " + URL.
    Grid MSFlexGrid1{1, 3};
    Grid MSFlexGrid2{1, 3};
    // The selection: short reference, item data the Ref ID.
    ListModel List1{false};

    // The search in the chosen field; the text matches anywhere, letter case aside.
    void Command6_click();
    // ">>": the current result row joins the selection unless it is there already.
    void Command3_click();
    // "<<": the selected entry leaves the selection.
    void Command5_click();
    // The tabs; tab 2 rebuilds the selection view.
    void TabStrip1_click(int tab);
    void selected_refs();
    void refsel_list();

    // The selection text: the Ref IDs in list order joined by ", ".
    QString selection_text() const;
    // "Done": asks whether every record gets the references. Nothing on Cancel (the picker stays
    // open); otherwise the selection, and the picker closes.
    std::optional<RefSelection> Command2_click(DialogService& dialogs) const;

  private:
    // The short reference for the list; a number without a row shows as the number itself.
    QString short_text(long long id) const;

    const ProgramState& state_;
    QString id_list_buffer_;
};

}  // namespace kestran
