#include "search_window.h"

#include <QSet>
#include <map>

#include "core_table_keys.h"
#include "database.h"
#include "differing_core_rows.h"
#include "emission_range.h"
#include "factor_search.h"
#include "list_fillers.h"
#include "one_field_lookups.h"
#include "search_pages.h"
#include "select.h"

namespace kestran {
namespace {

const QString kParametersPage = QStringLiteral("search_parameters.htm");
const QString kResultsPage = QStringLiteral("search_results.htm");
const QString kWorkingPage = QStringLiteral("working.htm");

// The keyed core tables the window reads: the component list and its refinements, the
// parameters and their classes, the factor rows found and their ranges.
const QStringList kTablesRead{
    QStringLiteral("Components"),          QStringLiteral("Component Structure"),
    QStringLiteral("Enterprise Stucture"), QStringLiteral("Modifiers"),
    QStringLiteral("Modifier Classes"),    QStringLiteral("Comp-Mod"),
    QStringLiteral("Class-Comp-Tab"),      QStringLiteral("Emissions"),
    QStringLiteral("Sequestration"),       QStringLiteral("Other impacts")};

// Removes the entries of List1 that fail the test; one pass, no events pumped in between, so a
// second click cannot reach the list while it is being emptied.
void keep_entries(ListModel& list, const std::function<bool(long long)>& keep) {
    for (int i = list.ListCount() - 1; i >= 0; --i)
        if (!keep(list.ItemData(i))) list.RemoveItem(i);
}

}  // namespace

SearchWindow::SearchWindow(const ProgramState& state, QString folder, PageStamp stamp,
                           ClassChooser chooser, WebOpener open_web)
    : state_(state),
      folder_(std::move(folder)),
      stamp_(std::move(stamp)),
      chooser_(std::move(chooser)),
      open_web_(std::move(open_web)) {}

void SearchWindow::load() {
    fill_components_list(state_, controls.List1, 1, QString(), 0, 2);
    component_selection();
}

void SearchWindow::build_component_list() {
    ListModel& list = controls.List1;
    fill_components_list(state_, list, 1, controls.Text1, 0, 2);
    if (controls.Option2) {
        write_working_page(folder_, stamp_);
        WebBrowser1 = WebBrowser2 = kWorkingPage;
        Database db = Database::open_for_reading(state_.core_db_path);
        // Each table read once: the first parent of every child, and how many enterprises
        // each parent sits in.
        std::map<long long, long long> first_parent;
        for (Recordset rs = db.OpenRecordset(core_rows(QStringLiteral("Component Structure")));
             !rs.Eof(); rs.MoveNext())
            first_parent.emplace(rs.whole(QStringLiteral("Child ID")),
                                 rs.whole(QStringLiteral("Parent ID")));
        std::map<long long, int> enterprises;
        for (Recordset rs = db.OpenRecordset(core_rows(QStringLiteral("Enterprise Stucture")));
             !rs.Eof(); rs.MoveNext())
            ++enterprises[rs.whole(QStringLiteral("Child ID"))];
        keep_entries(list, [&](long long component) {
            const auto parent = first_parent.find(component);
            return parent != first_parent.end() && enterprises[parent->second] >= 2;
        });
    }
    if (list.ListCount() > 0) list.setListIndex(0);
    component_selection();
}

void SearchWindow::set_refine_with_modifiers(bool ticked) {
    controls.Check2 = ticked;
    if (ticked) fill_modifiers_list(state_, controls.List4, 2, QString());
    build_component_list();
}

void SearchWindow::refine_by_modifier() {
    if (!controls.Check2 || controls.List4.ListIndex() < 0) return;
    build_component_list();
    write_working_page(folder_, stamp_);
    WebBrowser1 = WebBrowser2 = kWorkingPage;
    const long long modifier = controls.List4.ItemData(controls.List4.ListIndex());
    Database db = Database::open_for_reading(state_.core_db_path);
    QSet<long long> with_modifier;
    for (Recordset rs =
             db.OpenRecordset(core_rows(QStringLiteral("Comp-Mod"))
                                  .where(Condition::eq(QStringLiteral("Mod ID"), modifier)));
         !rs.Eof(); rs.MoveNext())
        with_modifier.insert(rs.whole(QStringLiteral("Comp ID")));
    keep_entries(controls.List1,
                 [&](long long component) { return with_modifier.contains(component); });
    if (controls.List1.ListCount() > 0) controls.List1.setListIndex(0);
    component_selection();
}

void SearchWindow::component_selection() {
    Grid& parameters = controls.MSFlexGrid1;
    if (controls.List1.ListCount() == 0) {
        // The panes show no results; the grids keep the last search's rows.
        controls.shown_component = 0;
        parameters.setRows(1);
        create_searchP_html();
        WebBrowser1 = WebBrowser2 = kParametersPage;
        return;
    }
    if (controls.mnuOptionsRange) {
        range_of_component();
        return;
    }
    const long long component = controls.List1.ItemData(std::max(controls.List1.ListIndex(), 0));
    parameters.Clear();
    parameters.setRows(1);
    parameters.setTextMatrix(0, 0, QStringLiteral("Modifier"));
    parameters.setTextMatrix(0, 1, QStringLiteral("Class"));
    Database db = Database::open_for_reading(state_.core_db_path);
    const auto tables = state_.core_lookup_tables();
    for (Recordset rs =
             db.OpenRecordset(core_rows(QStringLiteral("Comp-Mod"))
                                  .where(Condition::eq(QStringLiteral("Comp ID"), component)));
         !rs.Eof(); rs.MoveNext()) {
        const long long modifier = rs.whole(QStringLiteral("Mod ID"));
        const int row = parameters.Rows();
        parameters.setRows(row + 1);
        parameters.setTextMatrix(row, 0, get_modifier_name(*tables, modifier));
        parameters.setTextMatrix(row, 3, QString::number(modifier));
        fill_modifier_classes_list(state_, controls.List2, QVariant::fromValue(modifier), 1);
        if (controls.List2.ListCount() > 0) {
            controls.List2.setListIndex(0);
            parameters.setTextMatrix(row, 1, controls.List2.List(0));
            parameters.setTextMatrix(row, 2, QString::number(controls.List2.ItemData(0)));
        }
    }
    create_searchP_html();
    WebBrowser1 = kParametersPage;
    Command2_click();
}

void SearchWindow::set_range_mode(bool range) {
    controls.mnuOptionsRange = range;
    component_selection();
}

void SearchWindow::set_auto_search(bool ticked) {
    controls.Check1 = ticked;
    create_searchP_html();
}

bool SearchWindow::shown_unreadable_core() {
    Database db = Database::open_for_reading(state_.core_db_path);
    const std::optional<QString> refusal = differing_core_rows_refusal(db, kTablesRead);
    if (!refusal) return false;
    // Neither of two differing rows is shown as the core's, nor a range mixing both.
    for (Grid* grid : {&controls.MSFlexGrid2, &controls.MSFlexGrid3, &controls.MSFlexGrid4}) {
        grid->Clear();
        grid->setRows(1);
    }
    for (ListModel* refs : {&controls.RefList1, &controls.RefList2, &controls.RefList3})
        refs->Clear();
    write_unreadable_core_page(*refusal, folder_, stamp_);
    WebBrowser2 = kResultsPage;
    return true;
}

void SearchWindow::Command2_click() {
    if (shown_unreadable_core()) return;
    const QString name = run_factor_search(state_, controls);
    write_search_results_page(state_, controls, name, folder_, stamp_);
    WebBrowser2 = kResultsPage;
}

void SearchWindow::create_searchP_html() {
    kestran::create_searchP_html(controls, folder_, stamp_);
}

bool SearchWindow::accept_navigation(const QString& target) {
    const SearchLink link = classify_search_link(target);
    switch (link.kind) {
        case SearchLinkKind::Navigate:
            return true;
        case SearchLinkKind::WebAddress:
            if (open_web_) open_web_(target);
            return false;
        case SearchLinkKind::RowLink:
            row_link(link.row);
            return false;
        case SearchLinkKind::Search:
            Command2_click();
            return false;
        case SearchLinkKind::MultiRange:
            multi_range();
            return false;
    }
    return false;
}

void SearchWindow::row_link(int row) {
    Grid& parameters = controls.MSFlexGrid1;
    // Only a row of the table names a modifier; anything else is no link of this page.
    if (row < 1 || row >= parameters.Rows()) return;
    parameters.setRow(row);
    fill_modifier_classes_list(state_, controls.List2,
                               QVariant::fromValue(parameters.TextMatrix(row, 3).toLongLong()), 1);
    const QStringList classes = menu_synch();
    mnuMods_visible = true;
    const int chosen = chooser_ ? chooser_(classes) : -1;
    if (chosen >= 0) choose_class(chosen);
}

QStringList SearchWindow::menu_synch() {
    QStringList captions;
    for (int i = 0; i < controls.List2.ListCount(); ++i) captions << controls.List2.List(i);
    return captions;
}

void SearchWindow::choose_class(int i) {
    if (i < 0 || i >= controls.List2.ListCount()) return;
    Grid& parameters = controls.MSFlexGrid1;
    controls.List2.setListIndex(i);
    const int row = parameters.Row();
    if (row < 1) return;
    parameters.setTextMatrix(row, 2, QString::number(controls.List2.ItemData(i)));
    parameters.setTextMatrix(row, 1, controls.List2.List(i));
    create_searchP_html();
    WebBrowser1 = kParametersPage;
    mnuMods_visible = false;
    if (controls.Check1) Command2_click();
}

void SearchWindow::range_of_component() {
    const int selected = std::max(controls.List1.ListIndex(), 0);
    write_range_heading_page(folder_, stamp_);
    WebBrowser1 = kParametersPage;
    if (shown_unreadable_core()) return;
    const bool no_data = fill_component_range(state_, controls, controls.List1.ItemData(selected));
    write_range_results_page(controls.MSFlexGrid2, no_data, controls.List1.List(selected), folder_,
                             stamp_);
    WebBrowser2 = kResultsPage;
}

void SearchWindow::multi_range() {
    if (shown_unreadable_core()) return;
    write_working_page(folder_, stamp_);
    WebBrowser2 = kWorkingPage;
    const bool no_data = fill_multi_range(state_, controls);
    const int modifier = controls.List4.ListIndex();
    const QString heading = (modifier >= 0 ? controls.List4.List(modifier) : QString()) +
                            QStringLiteral(" - All components");
    write_range_results_page(controls.MSFlexGrid2, no_data, heading, folder_, stamp_);
    WebBrowser2 = kResultsPage;
}

}  // namespace kestran
