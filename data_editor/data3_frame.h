#pragma once

#include <QString>
#include <array>

#include "list_model.h"
#include "program_state.h"
#include "section_grids.h"
#include "section_progress.h"
#include "section_saver.h"
#include "tree_model.h"
#include "window_memory.h"

namespace kestran {

class DialogService;

// The frame of the component data editor `Data3`, without widgets: the component tree
// (`TreeView1`) with its search box and filters, the section tabs and the grid pair they load.
// The window binds these models to its controls and forwards their events.
class Data3Frame {
  public:
    Data3Frame(ProgramState& state, Data3Memory& memory, DialogService& dialogs);

    // What loads and saves show while they run; none until the window sets it.
    void set_progress(SectionProgress* progress) { progress_ = progress; }

    // Controls by their window names.
    QString Text1;            // search text
    ListModel Combo3{true};   // level: "1st", "2nd"
    ListModel Combo1{false};  // section filter
    ListModel Combo5{true};   // field filter
    ListModel Combo4{true};   // data filter: "All", "Data", "No Data"
    ListModel Combo2{true};   // every modifier
    ListModel ListT1{true};   // scratch list of the tree rebuild
    TreeModel TreeView1;
    SectionGrids grids;  // MSFlexGrid1 and its ID twin

    bool section_filters_enabled() const { return filters_enabled_; }
    // Selected tab 1..5 and the five captions ("Emissions [DATA]" when the component has rows).
    int selected_tab() const { return selected_tab_; }
    const std::array<QString, 5>& tab_captions() const { return tab_captions_; }
    // Status bar panel 1: the current component's name.
    const QString& status_panel1() const { return status_panel1_; }

    // The opening sequence: modifiers listed, filters reset, tree built, the remembered tab and
    // component loaded.
    void open();

    // Rebuilds the tree under the filters and selects a node; the grid is not reloaded.
    void TreeComp(const QString& st);
    // Counts the rebuilds of the nodes.
    int tree_builds() const { return tree_builds_; }
    // The children of one parent, named from the tables the tree build took.
    void TreeComp_Child(const CoreLookupTables& tables, long long parent_id);
    // Reloads the selected component into the selected section.
    void get_data_hub();

    // The component of the selected tree node; 0 when the tree is empty.
    long long selected_component() const;
    // The text of the selected tree node (the current component's name); empty without one.
    QString selected_component_name() const;

    // Events. A node or tab click that would drop edits the user keeps (Cancel, or a save that
    // did not land) changes nothing and answers false.
    bool node_click(int index);
    bool tab_click(int tab);
    void level_filter_click();
    void section_filter_click();
    // The search (Enter in `Text1`, "Search", the data and field filters).
    void search() { TreeComp(Text1); }

    // Save: the grid into the section and component it was loaded for. A database failure is
    // reported ("Save Error", with its reason) and leaves the grid as edited. Once saved, where
    // another program has written the rows since they were loaded, the grid is loaded again and
    // shows them as the core now holds them, on the same tab and cell.
    SaveResult save();

    // "Excel Import": the chosen sheet's rows in place of the grid's, once `may_drop_grid` has
    // let them go.
    void import_workbook();

    // Before the grid is reloaded or the window closes: edits made since the load or the last
    // save are offered for saving ("Save changes to <section> of <component>?"). Whether to go
    // on: yes without edits, after No, and after Yes once the save has landed.
    bool may_drop_grid();

  private:
    bool listed(long long component_id) const;
    // Loads the selected component into section `tab` and remembers the tab.
    void show_tab(int tab);

    ProgramState& state_;
    Data3Memory& memory_;
    DialogService& dialogs_;
    SectionProgress* progress_ = nullptr;
    bool filters_enabled_ = false;
    int section_filter_shown_ = -1;  // the entry of `Combo1` whose choice the window follows
    int selected_tab_ = 1;
    int tree_builds_ = 0;
    std::array<QString, 5> tab_captions_;
    QString status_panel1_;
};

}  // namespace kestran
