#pragma once

#include <QString>

#include "busy_indicator.h"
#include "dialog_service.h"
#include "list_model.h"
#include "program_state.h"
#include "tree_model.h"

namespace kestran {

// The two link trees the administrator edits: second-level components under first-level ones,
// and first-level components under enterprises.
enum class LinkTree { ComponentStructure, EnterpriseMap };

// One editor of parent-child links shown as a tree of the parents with their children, beside
// the list of candidate children: "Add <<" links the chosen candidate under the selected parent,
// "Delete >>" removes the selected link after a question. Adds and deletes are one transaction
// each; afterwards the tree is rebuilt, collapsed, with its first node selected.
class LinkTreeEditor {
  public:
    TreeModel TreeView1;
    ListModel List1{true};   // the candidates, ItemData the Component ID
    ListModel ListT1{true};  // hidden: the parents in name order, ItemData their ID
    bool TreeView1_visible = true;

    // "Add <<", and a double-click on a candidate: true when the link was written. A selected
    // child node, no node or no candidate writes nothing and says why.
    bool Command2_click();
    void List1_dblclick() { Command2_click(); }
    // "Delete >>": true when the selected link was deleted. A parent or no node selected writes
    // nothing and says why.
    bool Command1_click();

    // The ID a node stands for, read from its key.
    long long node_id(int index) const;
    // The selected node when it is a link (a child node); 0 otherwise, after saying why.
    int selected_link();

  protected:
    LinkTreeEditor(const ProgramState& state, DialogService& dialogs, BusyIndicator* busy,
                   LinkTree kind);
    ~LinkTreeEditor() = default;

    // The whole tree from the database.
    void rebuild();
    // The children of one parent node, named from the tables of the tree being built.
    void add_children(const CoreLookupTables& tables, long long parent_id, int parent_node);
    // The candidates: components of the child level.
    void fill_candidates(ListModel& list);
    const QString& link_table() const;
    void refuse(const QString& text);

    const ProgramState& state_;
    DialogService& dialogs_;

  private:
    BusyIndicator* busy_;
    LinkTree kind_;
};

// The component structure editor: second-level components under first-level ones, each link
// with its auto-check flag. A second-level component has one parent; one that has two in
// existing data shows under each, and each link can be deleted.
class CompStructure : public LinkTreeEditor {
  public:
    // Opening: the tree, then the candidates.
    CompStructure(const ProgramState& state, DialogService& dialogs, BusyIndicator* busy = nullptr);

    bool Check1 = false;  // "Auto check" of the selected link

    void TreeProgs() { rebuild(); }
    void c2_list(ListModel& list) { fill_candidates(list); }

    // A click on a node: the box follows the link's flag, unticked for a parent or a link
    // without a value.
    void TreeView1_NodeClick(int index);
    // Before another node is shown or the window closes: asks whether to save the selected
    // link's edited tick (`may_replace_edits`); No shows it as stored. False to keep it: Cancel,
    // or a save that stored nothing.
    bool may_leave_link();
    // Node `index` reached by a click or a key, after that question; false when the link is kept.
    bool choose_node(int index);
    // "Save": writes the box into the selected link; true when written.
    bool Command4_click();

  private:
    bool filled_check_ = false;  // Check1 as shown when the link was selected
};

// The enterprise map editor: first-level components under the enterprises of the typology. A
// component may belong to several enterprises.
class EntMap : public LinkTreeEditor {
  public:
    EntMap(const ProgramState& state, DialogService& dialogs, BusyIndicator* busy = nullptr);

    void TreeEnts() { rebuild(); }
    void c1_list(ListModel& list) { fill_candidates(list); }

    // The hidden multiple-link check: names each first-level component that belongs to more
    // than one enterprise, one message each. Writes nothing.
    void Command4_click();
};

}  // namespace kestran
