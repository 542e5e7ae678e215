#include "link_tree_editor.h"

#include "core_edit.h"
#include "database.h"
#include "edited_fields.h"
#include "list_fillers.h"
#include "one_field_lookups.h"
#include "text_routines.h"
#include "unsaved_edits.h"

namespace kestran {
namespace {

const QString kParentId = QStringLiteral("Parent ID");
const QString kChildId = QStringLiteral("Child ID");
const QString kRelationshipExists = QStringLiteral("Relationship exists");

Select link_rows(const QString& table, long long parent, long long child) {
    return Select(table)
        .where(Condition::eq(kParentId, parent))
        .and_(Condition::eq(kChildId, child));
}

}  // namespace

LinkTreeEditor::LinkTreeEditor(const ProgramState& state, DialogService& dialogs,
                               BusyIndicator* busy, LinkTree kind)
    : state_(state), dialogs_(dialogs), busy_(busy), kind_(kind) {}

const QString& LinkTreeEditor::link_table() const {
    static const QString structure = QStringLiteral("Component Structure");
    static const QString enterprises = QStringLiteral("Enterprise Stucture");
    return kind_ == LinkTree::ComponentStructure ? structure : enterprises;
}

long long LinkTreeEditor::node_id(int index) const {
    const QString& key = TreeView1.node(index).Key;
    // "C12" / "D40"; "3-E2" / "4-C17".
    const QString kind_and_id = kind_ == LinkTree::ComponentStructure ? key : text_after_dash(key);
    return kind_and_id.mid(1).toLongLong();
}

void LinkTreeEditor::fill_candidates(ListModel& list) {
    fill_components_list(state_, list, 0, QString(), 0,
                         kind_ == LinkTree::ComponentStructure ? 2 : 1);
}

void LinkTreeEditor::rebuild() {
    TreeView1_visible = false;
    TreeView1.Clear();
    BusyPointer pointer(busy_);
    ListT1.Clear();
    Database db = Database::open_for_reading(state_.core_db_path);
    const bool structure = kind_ == LinkTree::ComponentStructure;
    const Select parents =
        structure
            ? Select(QStringLiteral("Components")).where(Condition::eq(QStringLiteral("Type"), 1))
            : Select(QStringLiteral("Typology"))
                  .where(
                      Condition::eq(QStringLiteral("Level"), QStringLiteral("Enterprise (EID)")));
    const QString text_field =
        structure ? QStringLiteral("Component Name") : QStringLiteral("Description");
    const QString id_field =
        structure ? QStringLiteral("Component ID") : QStringLiteral("Level ID");
    for (Recordset rs = db.OpenRecordset(parents); !rs.Eof(); rs.MoveNext()) {
        ListT1.AddItem(rs.text(text_field));
        ListT1.setItemData(ListT1.NewIndex(), static_cast<long>(rs.whole(id_field)));
    }
    // One state of the core's names for the whole tree.
    const auto tables = state_.core_lookup_tables();
    for (int i = 0; i < ListT1.ListCount(); ++i) {
        const long long id = ListT1.ItemData(i);
        const QString key = structure ? QStringLiteral("C%1").arg(id)
                                      : QStringLiteral("%1-E%2").arg(TreeView1.Count() + 1).arg(id);
        add_children(*tables, id, TreeView1.Add(0, key, ListT1.List(i), 1));
    }
    for (int i = 1; i <= TreeView1.Count(); ++i) TreeView1.node(i).Expanded = false;
    TreeView1_visible = true;
    if (TreeView1.Count() > 0) TreeView1.setSelectedItem(1);
}

void LinkTreeEditor::add_children(const CoreLookupTables& tables, long long parent_id,
                                  int parent_node) {
    Database db = Database::open_for_reading(state_.core_db_path);
    for (Recordset rs =
             db.OpenRecordset(Select(link_table()).where(Condition::eq(kParentId, parent_id)));
         !rs.Eof(); rs.MoveNext()) {
        const long long child = rs.whole(kChildId);
        const QString key = kind_ == LinkTree::ComponentStructure
                                ? QStringLiteral("D%1").arg(child)
                                : QStringLiteral("%1-C%2").arg(TreeView1.Count() + 1).arg(child);
        TreeView1.Add(parent_node, key, get_component_name(tables, child), 2);
    }
}

void LinkTreeEditor::refuse(const QString& text) {
    dialogs_.MsgBox(text, msgbox::OKOnly + msgbox::Information, QStringLiteral("Cannot Proceed"));
}

bool LinkTreeEditor::Command2_click() {
    const int node = TreeView1.SelectedItem();
    const bool structure = kind_ == LinkTree::ComponentStructure;
    if (node == 0 || TreeView1.node(node).Parent != 0) {
        refuse(structure ? QStringLiteral("Select a first-level component in the tree to add to.")
                         : QStringLiteral("Select an enterprise in the tree to add to."));
        return false;
    }
    if (List1.ListIndex() < 0) {
        refuse(QStringLiteral("Select a component in the list to add."));
        return false;
    }
    const long long parent = node_id(node);
    const long long child = List1.ItemData(List1.ListIndex());
    {
        Database db = Database::open_for_reading(state_.core_db_path);
        if (!db.OpenRecordset(link_rows(link_table(), parent, child)).Eof()) {
            dialogs_.MsgBox(QStringLiteral("This relationship already exists."),
                            msgbox::OKOnly + msgbox::Information, kRelationshipExists);
            return false;
        }
        if (structure) {
            Recordset other =
                db.OpenRecordset(Select(link_table()).where(Condition::eq(kChildId, child)));
            if (!other.Eof()) {
                dialogs_.MsgBox(
                    QStringLiteral("This item already exists as a child of ") +
                        get_component_name(*state_.core_lookup_tables(), other.whole(kParentId)),
                    msgbox::OKOnly + msgbox::Information, kRelationshipExists);
                return false;
            }
        }
    }
    const bool written =
        run_core_edit(state_, dialogs_, QStringLiteral("Adding the link"), [&](Database& db) {
            Recordset rs = db.OpenRecordset(link_rows(link_table(), parent, child));
            rs.AddNew();
            rs.setField(kParentId, parent);
            rs.setField(kChildId, child);
            rs.Update();
        });
    rebuild();
    return written;
}

int LinkTreeEditor::selected_link() {
    const int node = TreeView1.SelectedItem();
    if (node == 0 || TreeView1.node(node).Parent == 0) {
        refuse(QStringLiteral("Select a link (a component under its parent) in the tree."));
        return 0;
    }
    return node;
}

bool LinkTreeEditor::Command1_click() {
    const int node = selected_link();
    if (node == 0) return false;
    const int parent_node = TreeView1.node(node).Parent;
    const long long child = node_id(node);
    const long long parent = node_id(parent_node);
    const auto tables = state_.core_lookup_tables();
    const QString parent_name = kind_ == LinkTree::ComponentStructure
                                    ? get_component_name(*tables, parent)
                                    : TreeView1.node(parent_node).Text;
    if (dialogs_.MsgBox(
            QStringLiteral("Are you sure you want to delete the relationship between ") +
                parent_name + QStringLiteral(" and ") + get_component_name(*tables, child) +
                QLatin1Char('?'),
            msgbox::YesNoCancel + msgbox::Question, QStringLiteral("Delete")) != msgbox::Yes)
        return false;
    const bool deleted =
        run_core_edit(state_, dialogs_, QStringLiteral("Deleting the link"),
                      [&](Database& db) { db.DeleteRows(link_rows(link_table(), parent, child)); });
    rebuild();
    return deleted;
}

CompStructure::CompStructure(const ProgramState& state, DialogService& dialogs, BusyIndicator* busy)
    : LinkTreeEditor(state, dialogs, busy, LinkTree::ComponentStructure) {
    TreeProgs();
    c2_list(List1);
}

void CompStructure::TreeView1_NodeClick(int index) {
    TreeView1.setSelectedItem(index);
    Check1 = filled_check_ = false;
    const int parent_node = TreeView1.node(index).Parent;
    if (parent_node == 0) return;
    try {
        Recordset rs =
            Database::open_for_reading(state_.core_db_path)
                .OpenRecordset(link_rows(link_table(), node_id(parent_node), node_id(index)));
        Check1 = !rs.Eof() && rs.whole(QStringLiteral("Autocheck")) == 1;
        filled_check_ = Check1;
    } catch (const DatabaseError&) {
        // A link that cannot be read shows unticked, as one without a value does.
    }
}

bool CompStructure::may_leave_link() {
    const int node = TreeView1.SelectedItem();
    const int parent = node == 0 ? 0 : TreeView1.node(node).Parent;
    return may_replace_edits(
        dialogs_, parent != 0 && Check1 != filled_check_,
        parent == 0 ? QString()
                    : QStringLiteral("Do you want to save changes to the link between %1 and %2?")
                          .arg(TreeView1.node(parent).Text, TreeView1.node(node).Text),
        [this] { return Command4_click(); }, [this, node] { TreeView1_NodeClick(node); });
}

bool CompStructure::choose_node(int index) {
    if (index == TreeView1.SelectedItem()) return true;
    if (!may_leave_link()) return false;
    TreeView1_NodeClick(index);
    return true;
}

bool CompStructure::Command4_click() {
    const int node = selected_link();
    if (node == 0) return false;
    const long long parent = node_id(TreeView1.node(node).Parent);
    const long long child = node_id(node);
    // An untouched tick leaves the stored value (an empty one included) as it is.
    const bool written =
        run_core_edit(state_, dialogs_, QStringLiteral("Saving the auto check"), [&](Database& db) {
            Recordset rs = db.OpenRecordset(link_rows(link_table(), parent, child));
            if (rs.Eof()) return;
            write_differing_fields(rs, {{.field = QStringLiteral("Autocheck"),
                                         .value = Check1 ? 1 : 0,
                                         .empty_reads_as = 0,
                                         .shown = filled_check_ ? 1 : 0}});
        });
    if (written) filled_check_ = Check1;
    return written;
}

EntMap::EntMap(const ProgramState& state, DialogService& dialogs, BusyIndicator* busy)
    : LinkTreeEditor(state, dialogs, busy, LinkTree::EnterpriseMap) {
    TreeEnts();
    c1_list(List1);
}

void EntMap::Command4_click() {
    Database db = Database::open_for_reading(state_.core_db_path);
    const auto tables = state_.core_lookup_tables();
    for (Recordset rs = db.OpenRecordset(
             Select(QStringLiteral("Components")).where(Condition::eq(QStringLiteral("Type"), 1)));
         !rs.Eof(); rs.MoveNext()) {
        const long long id = rs.whole(QStringLiteral("Component ID"));
        if (db.OpenRecordset(Select(link_table()).where(Condition::eq(kChildId, id)))
                .RecordCount() > 1)
            dialogs_.MsgBox(get_component_name(*tables, id), msgbox::OKOnly, QString());
    }
}

}  // namespace kestran
