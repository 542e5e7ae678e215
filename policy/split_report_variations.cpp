// The steps "Fixed mod 1" and "Fixed mod 2" of the scenario comparison form: the combinations
// of the classes of a component's fixed modifiers.

#include <algorithm>

#include "dialog_service.h"
#include "list_fillers.h"
#include "one_field_lookups.h"
#include "predicates.h"
#include "program_state.h"
#include "split_report.h"
#include "text_routines.h"
#include "variation_limits.h"

namespace kestran {

// The lists of one class set: its classes, their modifiers and the classes each modifier takes
// in the enumeration, with the first class of a fixed modifier selected.
struct SplitReport::ClassSetLists {
    ListModel ClsList;
    ListModel ListModVar;
    ListModel Modcentral;
    std::array<ListModel, kMaxVaryingModifiers> ModCls;

    // How many rows the enumeration builds: the product of the counts of the leading lists that
    // hold classes, 1 when the first holds none; above the row limit it reads one more than
    // the limit.
    long long rows() const {
        long long n = 1;
        for (const ListModel& list : ModCls) {
            if (list.ListCount() == 0) break;
            n = std::min(n * list.ListCount(), kMaxVariationRows + 1);
        }
        return n;
    }
    // The combination bar's range: the product of every modifier's count, at least 1.
    int progress_range() const {
        long long n = 1;
        for (int i = 0; i < Modcentral.ListCount(); ++i)
            n = std::min(n * ModCls[static_cast<std::size_t>(i)].ListCount(),
                         kMaxVariationRows + 1);
        return n == 0 ? 1 : static_cast<int>(n);
    }
};

// The rows built so far: the listing (`MSFlexGrid2`), for Fixed mod 2 the variation grid, the
// class IDs of the last row key and the combination bar.
struct SplitReport::Variations {
    Grid listing;
    std::optional<Grid> grid;
    int next_row = 1;
    std::vector<long long> last_key;
    ProgressBarState progress;
};

namespace {

bool bears_on(const CoreLookupTables& tables, long long component, long long class_id) {
    return tables.comp_class_emissions(component, class_id) != 0 ||
           tables.comp_class_sequestration(component, class_id) != 0 ||
           tables.comp_class_other_impacts(component, class_id) != 0;
}

// The class set of a class list "-3-7-": the list without its outer dashes.
QString class_set_of(const QString& class_list) { return class_list.mid(1, class_list.size() - 2); }

}  // namespace

SplitReport::ClassSetLists SplitReport::class_set_lists(const CoreLookupTables& tables,
                                                        const QString& class_set) const {
    const ProgramState& state = services_.state;
    ClassSetLists lists;
    split_modifier_list(tables, nullptr, class_set, 2, lists.ClsList, lists.ListModVar, 0);
    for (int i = 0; i < lists.ClsList.ListCount(); ++i) {
        const QString modifier =
            QString::number(get_class_modifier_id(tables, lists.ClsList.List(i)));
        bool listed = false;
        for (int j = 0; j < lists.Modcentral.ListCount() && !listed; ++j)
            listed = lists.Modcentral.List(j).toLongLong() == modifier.toLongLong();
        if (!listed) lists.Modcentral.AddItem(modifier);
    }
    if (lists.Modcentral.ListCount() > kMaxVaryingModifiers) return lists;
    for (int i = 0; i < lists.Modcentral.ListCount(); ++i) {
        ListModel& classes = lists.ModCls[static_cast<std::size_t>(i)];
        const long long modifier = lists.Modcentral.List(i).toLongLong();
        if (get_modifier_mod_type_in_wizard(tables, nullptr, modifier, 1) == 2) {
            for (int j = 0; j < lists.ClsList.ListCount(); ++j) {
                if (get_class_modifier_id(tables, lists.ClsList.List(j)) != modifier) continue;
                classes.AddItem(lists.ClsList.List(j));
                break;
            }
            continue;
        }
        fill_modifier_classes_list(state, classes, modifier, 2);
        if (classes.ListCount() > 0) classes.setListIndex(0);
    }
    return lists;
}

void SplitReport::enumerate(const CoreLookupTables& tables, const ClassSetLists& lists,
                            long long component, bool sorted_keys, Variations& into) {
    const QString component_name = get_component_name(tables, component);
    // Lists after the first empty one are not enumerated; their selection still counts.
    std::array<int, kMaxVaryingModifiers> position{};
    int depth = 0;
    for (std::size_t k = 0; k < lists.ModCls.size(); ++k) {
        position[k] = lists.ModCls[k].ListIndex();
        if (depth == static_cast<int>(k) && lists.ModCls[k].ListCount() > 0) {
            position[k] = 0;
            ++depth;
        }
    }
    into.progress = {lists.progress_range(), 0};
    for (;;) {
        const int row = into.next_row++;
        std::vector<long long> key;
        for (std::size_t k = 0; k < lists.ModCls.size(); ++k) {
            if (position[k] < 0) continue;
            const long long class_id = lists.ModCls[k].List(position[k]).toLongLong();
            if (!bears_on(tables, component, class_id)) continue;
            key.push_back(class_id);
            if (into.grid)
                into.grid->setTextMatrix(row, static_cast<int>(k),
                                         get_class_name(tables, class_id));
        }
        if (sorted_keys) std::sort(key.begin(), key.end());
        QString description;
        for (const long long class_id : key)
            description += u' ' +
                           get_modifier_name(tables, get_class_modifier_id(tables, class_id)) +
                           QStringLiteral(": ") + get_class_name(tables, class_id);
        into.listing.setTextMatrix(row, 0, component_name);
        into.listing.setTextMatrix(row, 1, description);
        into.progress.Value = std::min(into.progress.Value + 1, into.progress.Max);
        into.last_key = std::move(key);

        int level = depth - 1;
        while (level >= 0) {
            const auto k = static_cast<std::size_t>(level);
            if (++position[k] < lists.ModCls[k].ListCount()) break;
            position[k] = 0;
            --level;
        }
        if (level < 0) return;
    }
}

void SplitReport::keep(ClassSetLists lists, Variations& variations) {
    ClsList = std::move(lists.ClsList);
    ListModVar = std::move(lists.ListModVar);
    Modcentral = std::move(lists.Modcentral);
    ModCls = std::move(lists.ModCls);
    SortGrid1 = Grid(static_cast<int>(variations.last_key.size()) + 1, 2);
    List2.Clear();
    List3.Clear();
    for (std::size_t i = 0; i < variations.last_key.size(); ++i) {
        const QString id = QString::number(variations.last_key[i]);
        SortGrid1.setTextMatrix(static_cast<int>(i) + 1, 0, id);
        List2.AddItem(id);
    }
    ProgressBar2 = variations.progress;
    MSFlexGrid2 = std::move(variations.listing);
}

void SplitReport::fixed_mod_1() {
    run_step([this] {
        struct Qualifying {
            long long component;
            ClassSetLists lists;
        };
        std::vector<Qualifying> qualifying;
        const auto tables = services_.state.core_lookup_tables();
        long long rows = 0;
        for (int row = 1; row < CompGridID.Rows(); ++row) {
            bool whole = false;
            const long long component = CompGridID.TextMatrix(row, 0).trimmed().toLongLong(&whole);
            if (!whole || CompGridID.Number(row, 2) == CompGridID.Number(row, 3)) continue;
            const QString classes = CompGridID.TextMatrix(row, 1);
            if (classes.isEmpty()) continue;
            ClassSetLists lists = class_set_lists(*tables, class_set_of(classes));
            if (!accept_modifier_count(services_.dialogs, lists.Modcentral.ListCount())) return;
            rows = std::min(rows + lists.rows(), kMaxVariationRows + 1);
            qualifying.push_back({component, std::move(lists)});
        }
        if (!accept_variation_rows(services_.dialogs, rows)) return;

        Variations variations;
        variations.listing = Grid(static_cast<int>(rows) + 1, 2);
        variations.progress = ProgressBar2;
        for (const Qualifying& q : qualifying)
            enumerate(*tables, q.lists, q.component, true, variations);
        ProgressBar_Mit1 = {std::max(CompGridID.Rows() - 1, 0), std::max(CompGridID.Rows() - 1, 0)};
        if (qualifying.empty()) {
            MSFlexGrid2 = std::move(variations.listing);
        } else {
            keep(std::move(qualifying.back().lists), variations);
        }
        write_result_page({&MSFlexGrid2});
    });
}

void SplitReport::fixed_mod_2() {
    run_step([this] {
        const auto tables_held = services_.state.core_lookup_tables();
        const CoreLookupTables& tables = *tables_held;
        std::optional<long long> component;
        std::vector<long long> class_ids;
        for (int row = 1; row < CompGridID.Rows(); ++row) {
            bool whole = false;
            const long long id = CompGridID.TextMatrix(row, 0).trimmed().toLongLong(&whole);
            if (!whole || CompGridID.Number(row, 2) == CompGridID.Number(row, 3)) continue;
            component = id;
            const QString classes = CompGridID.TextMatrix(row, 1);
            if (classes.isEmpty()) continue;
            ListModel split;
            ListModel unused;
            split_modifier_list(tables, nullptr, class_set_of(classes), 2, split, unused, 0);
            class_ids.clear();
            for (int i = 0; i < split.ListCount(); ++i)
                class_ids.push_back(split.List(i).toLongLong());
        }
        if (!component || class_ids.empty()) {
            // Without a component whose class set changes there is nothing to vary.
            MSFlexGrid2 = Grid(1, 2);
            FixedModsData = Grid(1, 2);
            write_result_page({&FixedModsData, &MSFlexGrid2});
            return;
        }
        std::sort(class_ids.begin(), class_ids.end());
        QStringList set;
        for (const long long id : class_ids) set << QString::number(id);
        ClassSetLists lists = class_set_lists(tables, set.join(u'-'));
        if (!accept_modifier_count(services_.dialogs, lists.Modcentral.ListCount())) return;
        const long long rows = lists.rows();
        if (!accept_variation_rows(services_.dialogs, rows)) return;

        Variations variations;
        variations.listing = Grid(static_cast<int>(rows) + 1, 2);
        variations.grid.emplace(static_cast<int>(rows) + 1, lists.Modcentral.ListCount());
        for (int i = 0; i < lists.Modcentral.ListCount(); ++i)
            variations.grid->setTextMatrix(
                0, i, get_modifier_name(tables, lists.Modcentral.List(i).toLongLong()));
        enumerate(tables, lists, *component, false, variations);
        FixedModsData = std::move(*variations.grid);
        keep(std::move(lists), variations);
        write_result_page({&FixedModsData, &MSFlexGrid2});
    });
}

}  // namespace kestran
