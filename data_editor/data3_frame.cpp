#include "data3_frame.h"

#include <QScopeGuard>
#include <utility>

#include "database.h"
#include "dialog_service.h"
#include "file_replacement.h"
#include "list_fillers.h"
#include "one_field_lookups.h"
#include "predicates.h"
#include "section_layout.h"
#include "section_loader.h"
#include "section_workbook.h"
#include "unsaved_edits.h"

namespace kestran {
namespace {

const QString kAll = QStringLiteral("All");

int index_of(const ListModel& list, const QString& text) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.List(i) == text) return i;
    return -1;
}

void set_text(ListModel& list, const QString& text) { list.setListIndex(index_of(list, text)); }

// The section filter's entries (the table codes follow their order) and the fields each offers.
const QStringList& section_filter_entries() {
    static const QStringList entries{kAll,
                                     QStringLiteral("Emissions"),
                                     QStringLiteral("Sequestration"),
                                     QStringLiteral("Economic"),
                                     QStringLiteral("Other impacts"),
                                     QStringLiteral("Energy")};
    return entries;
}

QStringList section_fields(int code) {
    switch (code) {
        case 1:
            return {"CO2", "CH4", "N2O", "CO2e"};
        case 2:
            return {"Annual t CO2 eq"};
        case 3:
            return {"Amount", "Type"};
        case 4:
            return {"Impact category", "PosNeg", "Score"};
        case 5:
            return {"MJ"};
        default:
            return {};
    }
}

}  // namespace

Data3Frame::Data3Frame(ProgramState& state, Data3Memory& memory, DialogService& dialogs)
    : state_(state), memory_(memory), dialogs_(dialogs) {
    Combo3.set_click_handler([this] { level_filter_click(); });
    Combo1.set_click_handler([this] { section_filter_click(); });
    Combo4.set_click_handler([this] {
        if (filters_enabled_) search();
    });
    Combo5.set_click_handler([this] {
        if (filters_enabled_) search();
    });
}

void Data3Frame::open() {
    fill_modifiers_list(state_, Combo2, 0, QString());
    for (const QString& entry : section_filter_entries()) Combo1.AddItem(entry);
    for (const char* entry : {"All", "Data", "No Data"}) Combo4.AddItem(QString::fromLatin1(entry));
    set_text(Combo1, kAll);
    set_text(Combo4, kAll);
    Combo3.AddItem(QStringLiteral("1st"));
    Combo3.AddItem(QStringLiteral("2nd"));
    set_text(Combo3, QStringLiteral("1st"));
    TreeComp(QString());
    tab_click(memory_.data3_tab_index != 0 ? memory_.data3_tab_index : selected_tab_);
}

long long Data3Frame::selected_component() const {
    const int node = TreeView1.SelectedItem();
    if (node == 0) return 0;
    return TreeView1.node(node).Key.mid(1).toLongLong();
}

QString Data3Frame::selected_component_name() const {
    const int node = TreeView1.SelectedItem();
    return node == 0 ? QString() : TreeView1.node(node).Text;
}

bool Data3Frame::listed(long long component_id) const {
    const int code = Combo1.ListIndex();  // 0 "All", 1..5 the sections
    const QString data = Combo4.Text();
    if (data.isEmpty() || data == kAll) return true;
    const QString field = Combo5.Text();
    const bool want_data = data == QStringLiteral("Data");
    if (code > 0)
        return (count_component_data(state_, code, component_id, field) == 1) == want_data;
    for (int n = 1; n <= kSectionCount; ++n)
        if (count_component_data(state_, n, component_id, field) == 1) return want_data;
    return !want_data;
}

void Data3Frame::TreeComp(const QString& st) {
    ++tree_builds_;
    TreeView1.Clear();
    ListT1.Clear();
    const int type = Combo3.Text() == QStringLiteral("2nd") ? 2 : 1;
    {
        Database db = Database::open_for_reading(state_.core_db_path);
        Recordset rs =
            db.OpenRecordset(Select(QStringLiteral("Components"))
                                 .where(Condition::eq(QStringLiteral("Type"), type))
                                 .and_(Condition::contains(QStringLiteral("Component Name"), st)));
        for (; !rs.Eof(); rs.MoveNext()) {
            const long long id = rs.whole(QStringLiteral("Component ID"));
            if (!listed(id)) continue;
            ListT1.AddItem(rs.text(QStringLiteral("Component Name")));
            ListT1.setItemData(ListT1.NewIndex(), static_cast<long>(id));
        }
    }
    const auto tables = state_.core_lookup_tables();
    for (int i = 0; i < ListT1.ListCount(); ++i) {
        const long long id = ListT1.ItemData(i);
        TreeView1.Add(0, QStringLiteral("C%1").arg(id), ListT1.List(i),
                      comp_link_icon(state_, id) == 3 ? 3 : 1);
        TreeComp_Child(*tables, id);
    }
    if (TreeView1.Count() > 0) TreeView1.setSelectedItem(1);
    for (int i = 1; i <= TreeView1.Count(); ++i) {
        TreeModel::Node& node = TreeView1.node(i);
        node.Expanded = false;
    }
    for (int i = 1; i <= TreeView1.Count(); ++i) {
        const TreeModel::Node& node = TreeView1.node(i);
        if (node.Text != memory_.data3_selected_component) continue;
        if (!node.Key.startsWith(QLatin1Char('C'))) TreeView1.node(node.Parent).Expanded = true;
        TreeView1.setSelectedItem(i);
        status_panel1_ = node.Text;
    }
}

void Data3Frame::TreeComp_Child(const CoreLookupTables& tables, long long parent_id) {
    const int parent = TreeView1.index_of_key(QStringLiteral("C%1").arg(parent_id));
    Database db = Database::open_for_reading(state_.core_db_path);
    for (Recordset rs =
             db.OpenRecordset(Select(QStringLiteral("Component Structure"))
                                  .where(Condition::eq(QStringLiteral("Parent ID"), parent_id)));
         !rs.Eof(); rs.MoveNext()) {
        const long long child = rs.whole(QStringLiteral("Child ID"));
        const QString key = QStringLiteral("S%1").arg(child);
        // A child listed under two parents appears under the first only: keys stay unique.
        if (TreeView1.index_of_key(key) != 0) continue;
        TreeView1.Add(parent, key, get_component_name(tables, child), comp_link_icon(state_, child));
    }
}

void Data3Frame::get_data_hub() {
    const long long id = selected_component();
    if (TreeView1.Count() == 0) return;
    for (int n = 1; n <= kSectionCount; ++n) {
        const QString& name = section_layout(n).tab_caption;
        tab_captions_[static_cast<std::size_t>(n - 1)] =
            count_component_data(state_, n, id, kAll) == 1 ? name + QStringLiteral(" [DATA]")
                                                           : name;
    }
    const BusyPointer busy(progress_);
    if (progress_) progress_->set_grid_visible(false);
    // The grid comes back however the load ends: a failed read leaves its header row.
    const auto show_grid = qScopeGuard([this] {
        if (progress_) progress_->set_grid_visible(true);
    });
    load_section(state_, grids, selected_tab_, id, Combo2, dialogs_, progress_);
    grids.mark_unedited();
}

bool Data3Frame::node_click(int index) {
    if (!may_drop_grid()) return false;
    TreeView1.setSelectedItem(index);
    status_panel1_ = TreeView1.node(index).Text;
    memory_.data3_selected_component = status_panel1_;
    // The user has answered for the grid already; the load asks nothing more.
    show_tab(selected_tab_);
    return true;
}

bool Data3Frame::tab_click(int tab) {
    if (!may_drop_grid()) return false;
    show_tab(tab);
    return true;
}

void Data3Frame::show_tab(int tab) {
    selected_tab_ = tab;
    get_data_hub();
    memory_.data3_tab_index = tab;
}

void Data3Frame::level_filter_click() {
    filters_enabled_ = Combo3.Text() == QStringLiteral("2nd");
    if (!filters_enabled_) {
        set_text(Combo1, kAll);
        set_text(Combo4, kAll);
        Combo5.Clear();
    }
    search();
}

void Data3Frame::section_filter_click() {
    const int code = Combo1.ListIndex();
    const int before = std::exchange(section_filter_shown_, code);
    if (!filters_enabled_) return;
    if (code > 0 && !tab_click(code)) {
        // The grid kept (Cancel, or a save that did not happen) is still the former section's:
        // the filter goes back to what it showed with it, and the tree stays as it was.
        filters_enabled_ = false;
        Combo1.setListIndex(before);
        filters_enabled_ = true;
        return;
    }
    Combo5.Clear();
    if (code > 0) {
        for (const QString& field : section_fields(code)) Combo5.AddItem(field);
        Combo5.AddItem(kAll);
        filters_enabled_ = false;  // setting the field list starts no search of its own
        set_text(Combo5, kAll);
        filters_enabled_ = true;
    }
    search();
}

SaveResult Data3Frame::save() {
    try {
        const BusyPointer busy(progress_);
        if (const SaveResult result = save_section(state_, grids, dialogs_, progress_);
            result != SaveResult::Saved)
            return result;
    } catch (const DatabaseError& e) {
        dialogs_.MsgBox(
            QStringLiteral("The changes could not be saved.\n") + QString::fromUtf8(e.what()),
            msgbox::OKOnly + msgbox::Critical, kSaveErrorTitle);
        return SaveResult::Refused;
    }
    // What another program wrote into the rows meanwhile, and the save kept, is shown as well,
    // so the window shows what the core holds. The save has landed: reading the rows back can
    // fail only as a load fails.
    const BusyPointer busy(progress_);
    if (!shows_stored_rows(state_, grids)) reload_section(state_, grids, Combo2, progress_);
    grids.mark_unedited();
    return SaveResult::Saved;
}

void Data3Frame::import_workbook() {
    excel_import(state_, grids, dialogs_, [this] { return may_drop_grid(); });
}

bool Data3Frame::may_drop_grid() {
    if (!grids.edited()) return true;
    const QString question =
        QStringLiteral("Save changes to %1 of %2?")
            .arg(grids.layout().tab_caption,
                 get_component_name(*state_.core_lookup_tables(), grids.component_id()));
    return may_replace_edits(
        dialogs_, true, question, [this] { return save() == SaveResult::Saved; }, [] {},
        QStringLiteral("Data Input"));
}

}  // namespace kestran
