/*
 * Builds the policy builder's data-item grids from the core's Data-Comp-Calcs rows and the
 * baseline scenario's class items. read_facts gathers both once for each call.
 * number_project_get_dataitems lists every needed item in DataSelectGrid for a numbers project.
 * generate_data_required_grid keeps only the components that take part and appends one or two
 * columns per item to FixedModsData and FixedModsDataID. same_layout compares two grid pairs, and
 * restore_data_grid and restore_data_select_grid carry entries from the earlier copies into the
 * rebuilt grids. key_as_written and class_set_of_key check and order dash-separated class keys.
 */
#include "data_requirements.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "core_table_keys.h"
#include "database.h"
#include "dialog_service.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "program_state.h"
#include "saved_farm_form.h"
#include "scenario_reading.h"
#include "sqlite_file_check.h"

namespace kestran {
namespace {

// Both scenarios of a practice project of the earlier treated-urea form give their fertiliser N
// as urea N, as the calculation takes it: the data columns then ask for urea N. (A grid feeds
// both passes from one item, so scenarios of two forms keep the item their files name; a
// numbers project keeps the items its stored choice of data items names.)
bool takes_mineral_n_as_urea(const PolicyProject& project) {
    // Both flags must hold. With only one scenario in the older form, mineral N keeps its own
    // item.
    return project.is_practice() && project.older_urea_form[0] && project.older_urea_form[1];
}

// What the data columns are built from: the core's data items of each component, read once, and
// the class items the baseline chose.
struct DataItemFacts {
    // Keyed by Component ID. Each list keeps the core's row order and holds each item once.
    std::map<long long, std::vector<long long>> items_of_component;
    // Codes are "N" followed by a class number, the form collect_component_items looks up.
    QSet<QString> baseline_items;
};

DataItemFacts read_facts(const PolicyProject& project, const ProgramState& state,
                         QString& failed_file) {
    DataItemFacts facts;
    // failed_file is set before each open, so the report names whichever file threw: the core
    // first, then the baseline file.
    failed_file = state.core_db_path;
    Database core = Database::open_for_reading(state.core_db_path);
    const bool urea = takes_mineral_n_as_urea(project);
    for (Recordset rs = core.OpenRecordset(core_rows(QStringLiteral("Data-Comp-Calcs"))); !rs.Eof();
         rs.MoveNext()) {
        std::vector<long long>& items =
            facts.items_of_component[rs.whole(QStringLiteral("Component ID"))];
        const long long item = rs.whole(QStringLiteral("Data ID"));
        // When the substitution applies, a row naming kMineralNItem is stored as kUreaNItem. If a
        // component lists both, the urea item is kept once.
        const long long today = urea && item == kMineralNItem ? kUreaNItem : item;
        if (std::find(items.begin(), items.end(), today) == items.end()) items.push_back(today);
    }
    const ScenarioSource baseline = compared_source(project, state, false);
    failed_file = baseline.file;
    Database scenario = Database::open_for_reading(baseline.file);
    // With SQLite's integrity check: the project the window holds may have been replaced by a
    // damaged copy since it was opened.
    read_and_check_integrity(scenario, baseline.file, [&] {
        facts.baseline_items = scenario_item_codes(scenario, core, baseline.suffix);
    });
    return facts;
}

// The data items a component needs, in core order: their descriptions joined by "; " for
// column 4, each new item added to `item_ids`.
QString collect_component_items(const ProgramState& state, const DataItemFacts& facts,
                                long long component, std::vector<long long>& item_ids) {
    QString descriptions;
    const auto found = facts.items_of_component.find(component);
    if (found == facts.items_of_component.end()) return descriptions;
    for (const long long id : found->second) {
        const long long mod_class = get_data_item_mod_class(state, id);
        // An item of a modification class is kept only when the baseline chose that class. For
        // example, class 7 needs "N7" in baseline_items. Items of class 0 are always kept.
        if (mod_class != 0 &&
            !facts.baseline_items.contains(QStringLiteral("N") + QString::number(mod_class)))
            continue;
        if (!descriptions.isEmpty()) descriptions += QStringLiteral("; ");
        descriptions += get_data_item_text(state, id, 1);
        // The same description may appear under several components, but `item_ids` holds each item
        // once, in the order first met.
        if (std::find(item_ids.begin(), item_ids.end(), id) == item_ids.end())
            item_ids.push_back(id);
    }
    return descriptions;
}

void fill_item_list(ListModel& list, const std::vector<long long>& ids) {
    list.Clear();
    for (const long long id : ids) list.AddItem(QString::number(id));
}

double cell_number(const Grid& grid, int row, int col) {
    QString text = grid.TextMatrix(row, col).trimmed();
    // Either decimal mark is accepted: "1,5" becomes 1.5. Empty or unreadable text counts as 0.
    text.replace(u',', u'.');
    return parse_number(text).value_or(0.0);
}

bool uses_ticked_item(const PolicyProject& project, const DataItemFacts& facts,
                      long long component) {
    const auto found = facts.items_of_component.find(component);
    if (found == facts.items_of_component.end()) return false;
    const Grid& select = project.DataSelectGrid;
    // Row 0 is the header. Column 1 holds the tick and column 2 the item id.
    for (int r = 1; r < select.Rows(); ++r) {
        if (!is_ticked(select, r, 1)) continue;
        const long long id = select.TextMatrix(r, 2).toLongLong();
        if (std::find(found->second.begin(), found->second.end(), id) != found->second.end())
            return true;
    }
    return false;
}

// Appends one data column to both grids; the first of the single-row layout takes column 0.
void add_data_column(PolicyProject& project, bool take_first, const QString& header,
                     const QString& id) {
    Grid& data = project.FixedModsData;
    Grid& ids = project.FixedModsDataID;
    int col;
    // The single-row layout reuses its existing column 0: both grids are cut to one column, which
    // the header and id then overwrite.
    if (take_first) {
        data.setCols(1);
        ids.setCols(1);
        col = 0;
    } else {
        data.setCols(data.Cols() + 1);
        ids.setCols(ids.Cols() + 1);
        col = data.Cols() - 1;
    }
    data.setTextMatrix(0, col, header);
    ids.setTextMatrix(0, col, id);
}

// The facts of both scenarios' farms, or none after one message naming the file that could not
// be read. A file in use, damaged or keeping a change cut short throws the DatabaseError that
// says so.
std::optional<DataItemFacts> read_facts_or_report(const PolicyProject& project,
                                                  const ProgramState& state,
                                                  DialogService& dialogs) {
    QString failed_file;
    try {
        return read_facts(project, state, failed_file);
    } catch (const DatabaseError& error) {
        // Errors told in their own words go on to the caller. Any other read failure gets one
        // message naming failed_file, and no facts.
        if (told_in_its_own_words(error)) throw;
        dialogs.MsgBox(kScenarioUnreadableText.arg(failed_file), msgbox::OKOnly + msgbox::Critical,
                       kScenarioUnreadableTitle);
        return std::nullopt;
    }
}

}  // namespace

bool number_project_get_dataitems(PolicyProject& project, const ProgramState& state,
                                  DialogService& dialogs) {
    const std::optional<DataItemFacts> read = read_facts_or_report(project, state, dialogs);
    if (!read) return false;
    const DataItemFacts& facts = *read;
    std::vector<long long> ids;
    Grid& components = project.CompGridID;
    // Column 0 holds the component's id. Column 4 receives the descriptions of its items.
    for (int r = 1; r < components.Rows(); ++r)
        components.setTextMatrix(
            r, 4,
            collect_component_items(state, facts, components.TextMatrix(r, 0).toLongLong(), ids));
    fill_item_list(project.DataItemList, ids);
    Grid& select = project.DataSelectGrid;
    // The grid is reset to its header and four columns. Each item gets a row with its text in
    // column 0, its id in column 2 and its economics in column 3, with column 1 left for the tick.
    select = Grid(1, 4);
    set_data_select_header(select);
    for (const long long id : ids) {
        const int row = select.Rows();
        select.setRows(row + 1);
        select.setTextMatrix(row, 0, get_data_item_text(state, id, 1));
        select.setTextMatrix(row, 2, QString::number(id));
        select.setTextMatrix(row, 3, get_data_item_economics(state, id, 0));
    }
    return true;
}

bool generate_data_required_grid(PolicyProject& project, const ProgramState& state,
                                 DialogService& dialogs) {
    const std::optional<DataItemFacts> read = read_facts_or_report(project, state, dialogs);
    if (!read) return false;
    const DataItemFacts& facts = *read;
    std::vector<long long> ids;
    Grid& components = project.CompGridID;
    for (int r = 1; r < components.Rows(); ++r) {
        const long long component = components.TextMatrix(r, 0).toLongLong();
        // A practice component takes part when columns 2 and 3 differ as numbers, so "1,0" against
        // "1" does not. A numbers component takes part when any ticked item is one of its items. A
        // component that takes no part gets an empty column 4, and its items are not listed.
        const bool takes_part = project.is_practice()
                                    ? cell_number(components, r, 2) != cell_number(components, r, 3)
                                    : uses_ticked_item(project, facts, component);
        components.setTextMatrix(
            r, 4, takes_part ? collect_component_items(state, facts, component, ids) : QString());
    }
    fill_item_list(project.DataItemList, ids);

    // When the id grid holds only its header row, both grids get a second row and the first item's
    // column replaces column 0.
    project.single_data_row = project.FixedModsDataID.Rows() == 1 ? 1 : 0;
    if (project.single_data_row == 1) {
        project.FixedModsData.setRows(2);
        project.FixedModsDataID.setRows(2);
    }
    // Without a project type the grids are sized but no data columns are added.
    if (project.project_type.isEmpty()) return true;
    bool first = project.single_data_row == 1;
    for (const long long id : ids) {
        const QString text = get_data_item_text(state, id, 1);
        const QString number = QString::number(id);
        // Type "1" gives one column per item, with units in the header and the bare id. Any other
        // type gives a Baseline and a Future column: item 12 becomes "B12" and "F12".
        if (project.project_type == u"1") {
            add_data_column(project, first,
                            text + QStringLiteral(" (") + get_data_item_units(state, id, 2) +
                                QStringLiteral(")"),
                            number);
        } else {
            add_data_column(project, first, text + QStringLiteral(" (Baseline)"),
                            QStringLiteral("B") + number);
            add_data_column(project, false, text + QStringLiteral(" (Future)"),
                            QStringLiteral("F") + number);
        }
        first = false;
    }
    return true;
}

void restore_data_select_grid(PolicyProject& project) {
    const Grid& copy = project.DataSelectGrid_Copy;
    Grid& select = project.DataSelectGrid;
    // Each row ticked in the copy (column 1 not empty) ticks every rebuilt row with the same id in
    // column 2. Ids that are gone are dropped, and ticks are only added here, never cleared.
    for (int c = 1; c < copy.Rows(); ++c) {
        if (copy.TextMatrix(c, 1).isEmpty()) continue;
        for (int r = 1; r < select.Rows(); ++r)
            if (select.TextMatrix(r, 2) == copy.TextMatrix(c, 2)) set_tick(select, r, 1);
    }
}

bool same_layout(const Grid& data, const Grid& ids, const Grid& other_data, const Grid& other_ids) {
    if (data.Rows() != other_data.Rows() || data.Cols() != other_data.Cols() ||
        ids.Rows() != other_ids.Rows() || ids.Cols() != other_ids.Cols())
        return false;
    QString buffer, other_buffer;
    const auto same_cell = [&](const Grid& one, const Grid& other, int r, int c) {
        return one.TextView(r, c, buffer) == other.TextView(r, c, other_buffer);
    };
    for (int r = 0; r < ids.Rows(); ++r)
        for (int c = 0; c < ids.Cols(); ++c)
            if (!same_cell(ids, other_ids, r, c)) return false;
    for (int c = 0; c < data.Cols(); ++c) {
        if (!same_cell(data, other_data, 0, c)) return false;
        // A column that other_ids marks editable is compared by its header only. Every other
        // column must match in all its rows.
        if (data_cell_editable(other_ids, c)) continue;
        for (int r = 1; r < data.Rows(); ++r)
            if (!same_cell(data, other_data, r, c)) return false;
    }
    return true;
}

void name_mineral_n_as_urea(const PolicyProject& project, Grid& ids) {
    if (!takes_mineral_n_as_urea(project)) return;
    const QString mineral = QString::number(kMineralNItem);
    const QString urea = QString::number(kUreaNItem);
    for (int c = 0; c < ids.Cols(); ++c) {
        const QString id = ids.TextMatrix(0, c);
        // If a header already names urea, plain or after a one-letter prefix, nothing is renamed,
        // so urea never appears twice.
        if (id == urea || id.mid(1) == urea) return;
    }
    for (int c = 0; c < ids.Cols(); ++c) {
        const QString id = ids.TextMatrix(0, c);
        // A plain mineral id becomes the urea id, and "B" or "F" followed by the mineral id keeps
        // its prefix with the urea id.
        if (id == mineral)
            ids.setTextMatrix(0, c, urea);
        else if ((id.startsWith(u'B') || id.startsWith(u'F')) && id.mid(1) == mineral)
            ids.setTextMatrix(0, c, id.left(1) + urea);
    }
}

// An empty key passes. Otherwise it must be "-a-b-": each part made of digits, neither empty nor
// starting with 0. So "-3-12-" passes, while "-03-", "3-12" and "-3--4-" fail.
bool key_as_written(QStringView key) {
    if (key.isEmpty()) return true;
    if (key.size() < 3 || key.front() != u'-' || key.back() != u'-') return false;
    for (QStringView id : key.mid(1, key.size() - 2).split(u'-')) {
        // Classes are numbered from 1: a 0 names none, whatever the core database holds.
        if (id.isEmpty() || id.front() == u'0') return false;
        for (const QChar digit : id)
            if (digit < u'0' || digit > u'9') return false;
    }
    return true;
}

QString class_set_of_key(const QString& key) {
    // Each class read as a number once: a filled project's grid has tens of thousands of keys.
    struct Class {
        long long id;
        QStringView text;
    };
    std::vector<Class> classes;
    // Empty parts are skipped and the rest are sorted stably by value, keeping their text. So
    // "-12-3-" gives "3-12", with no outer dashes.
    for (QStringView part : QStringView(key).split(u'-', Qt::SkipEmptyParts))
        classes.push_back({part.toLongLong(), part});
    std::stable_sort(classes.begin(), classes.end(),
                     [](const Class& a, const Class& b) { return a.id < b.id; });
    QString set;
    set.reserve(key.size());
    for (const Class& c : classes) {
        if (!set.isEmpty()) set += u'-';
        set += c.text;
    }
    return set;
}

CarriedValues restore_data_grid(PolicyProject& project) {
    // Carries from the copies taken before the wizard into the rebuilt grids.
    return restore_data_grid(project, project.FixedModsData_Copy, project.FixedModsDataID_Copy);
}

CarriedValues restore_data_grid(PolicyProject& project, const Grid& old_data, const Grid& old_ids) {
    // SetAsideValues goes along as well. The result is whatever carry_typed_values reports
    // carried.
    return carry_typed_values(project.FixedModsData, project.FixedModsDataID, old_data, old_ids,
                              project.SetAsideValues);
}

}  // namespace kestran
