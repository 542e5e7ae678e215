#include "fixed_mod_variations.h"

#include <algorithm>
#include <set>
#include <vector>

#include "core_table_keys.h"
#include "dialog_service.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "policy_ids.h"
#include "policy_project.h"
#include "program_state.h"
#include "run_core_data.h"
#include "run_progress.h"

namespace kestran {
namespace {

const QString kProgressBar = QStringLiteral("ProgressBar2");

double total_cell(Grid& grid, int row, int col) {
    if (grid.TextMatrix(row, col).trimmed().isEmpty())
        grid.setTextMatrix(row, col, QStringLiteral("0"));
    QString text = grid.TextMatrix(row, col).trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return parse_number(text).value_or(0.0);
}

// Whether the numbers rule keeps a component: one of the ticked data items is used by it.
bool uses_ticked_item(const PolicyProject& project, RunCoreData& core, long long component) {
    const Grid& select = project.DataSelectGrid;
    for (int r = 1; r < select.Rows(); ++r) {
        if (!is_ticked(select, r, 1)) continue;
        const std::optional<long long> item = id_in_range(select.TextMatrix(r, 2), kMaxDataItemId);
        if (!item) continue;
        const std::vector<long long>& users = core.data_comp_calcs_components(*item);
        if (std::find(users.begin(), users.end(), component) != users.end()) return true;
    }
    return false;
}

bool in_list6(const PolicyProject& project, long long modifier) {
    for (int i = 0; i < project.List6.ListCount(); ++i)
        if (project.List6.List(i).trimmed().toLongLong() == modifier) return true;
    return false;
}

void reset_grid(Grid& grid) {
    grid.Clear();
    grid.setRows(1);
    grid.setCols(2);
}

}  // namespace

void generate_fixed_mod_variations(PolicyProject& project, const ProgramState& state,
                                   DialogService& dialogs, RunProgress& progress) {
    const auto tables_held = state.core_lookup_tables();
    const CoreLookupTables& tables = *tables_held;
    RunCoreData core(state.core_db_path);
    refuse_differing_core_rows(core.database());
    project.List5.Clear();
    project.circumstances_not_built.clear();
    Grid& data = project.FixedModsData;
    Grid& ids = project.FixedModsDataID;
    reset_grid(data);
    reset_grid(ids);

    Grid& components = project.CompGridID;
    int unchanged = 0;
    // Components whose totals neither scenario's saved results give: their change is unknown.
    int without_totals = 0;
    std::vector<long long> collected;
    QStringList unknown;
    const auto note_unknown = [&](const QString& text) {
        if (!unknown.contains(text)) unknown << text;
    };
    for (int r = 1; r < components.Rows(); ++r) {
        const std::optional<long long> component =
            id_in_range(components.TextMatrix(r, 0), kMaxComponentOrClassId);
        if (project.is_practice()) {
            if (components.TextMatrix(r, 2).trimmed().isEmpty() &&
                components.TextMatrix(r, 3).trimmed().isEmpty())
                ++without_totals;
            const double base = total_cell(components, r, 2);
            const double future = total_cell(components, r, 3);
            if (base == future) {
                ++unchanged;
                continue;
            }
        } else if (!component || !uses_ticked_item(project, core, *component)) {
            continue;
        }
        if (!component) continue;
        project.List5.AddItem(get_component_name(tables, *component));
        project.List5.setItemData(project.List5.NewIndex(), static_cast<long>(*component));

        QStringList refused;
        const std::vector<long long> classes =
            classes_of_dash_list(components.TextMatrix(r, 1), &refused);
        for (const QString& piece : refused) note_unknown(piece.trimmed());
        for (const long long c : classes) {
            const long long modifier = get_class_modifier_id(tables, c);
            if (modifier == 0) {
                note_unknown(QString::number(c));
                continue;
            }
            if (tables.class_mod_info[static_cast<std::size_t>(c)]
                                     [CoreLookupTables::kModTypeColumn] == 2 &&
                !in_list6(project, modifier))
                continue;
            if (std::find(collected.begin(), collected.end(), c) == collected.end())
                collected.push_back(c);
        }
    }

    const auto finish = [&] {
        progress.set_visible(kProgressBar, false);
        if (!unknown.isEmpty())
            dialogs.MsgBox(kUnknownClassesText.arg(unknown.join(QStringLiteral(", "))),
                           msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Missing data"));
    };

    if (!collected.empty()) {
        std::sort(collected.begin(), collected.end());
        std::vector<long long> modifiers;
        for (const long long c : collected) {
            const long long modifier = get_class_modifier_id(tables, c);
            if (std::find(modifiers.begin(), modifiers.end(), modifier) == modifiers.end())
                modifiers.push_back(modifier);
        }
        if (!accept_modifier_count(dialogs, static_cast<int>(modifiers.size()))) {
            project.circumstances_not_built = kTooManyModifiersBuilt.arg(modifiers.size());
            finish();
            return;
        }
        const int m = static_cast<int>(modifiers.size());
        data.setCols(m);
        ids.setCols(m);
        std::vector<std::vector<long long>> class_lists(modifiers.size());
        long long n = 1;
        for (int k = 0; k < m; ++k) {
            const long long modifier = modifiers[static_cast<std::size_t>(k)];
            data.setTextMatrix(0, k, get_modifier_name(tables, modifier));
            std::vector<long long>& list = class_lists[static_cast<std::size_t>(k)];
            if (table_entry(tables.modifier_mod_types, modifier) == 2 &&
                !in_list6(project, modifier)) {
                for (const long long c : collected)
                    if (get_class_modifier_id(tables, c) == modifier) {
                        list.push_back(c);
                        break;
                    }
            } else {
                for (const long long c : core.modifier_class_ids(modifier))
                    if (c >= 0 && c <= kMaxComponentOrClassId) list.push_back(c);
            }
            // Counted with a stop past the limit, so the product never grows out of range.
            if (n <= kMaxVariationRows)
                n *= std::max<long long>(1, static_cast<long long>(list.size()));
        }
        progress.set_max(kProgressBar, static_cast<int>(std::min(n, kMaxVariationRows + 1)));
        progress.set_value(kProgressBar, 0);
        if (!accept_variation_rows(dialogs, n)) {
            project.circumstances_not_built =
                n > kMaxVariationRows ? kTooManyRowsBuilt : kManyRowsDeclined.arg(n);
            finish();
            return;
        }
        const int first = data.Rows();
        data.setRows(first + static_cast<int>(n));
        ids.setRows(first + static_cast<int>(n));
        std::vector<std::size_t> at(static_cast<std::size_t>(m), 0);
        progress.set_visible(kProgressBar, true);
        for (long long row = 0; row < n; ++row) {
            const int r = first + static_cast<int>(row);
            QString key;
            for (int k = 0; k < m; ++k) {
                const std::vector<long long>& list = class_lists[static_cast<std::size_t>(k)];
                if (list.empty()) continue;
                const long long c = list[at[static_cast<std::size_t>(k)]];
                data.setTextMatrix(r, k, get_class_name(tables, c));
                key += QLatin1Char('-') + QString::number(c);
            }
            if (!key.isEmpty()) key += QLatin1Char('-');
            ids.setTextMatrix(r, 0, key);
            progress.set_value(kProgressBar, static_cast<int>(std::min(row + 1, n)));
            // The last column varies fastest.
            for (int k = m - 1; k >= 0; --k) {
                const std::size_t size = class_lists[static_cast<std::size_t>(k)].size();
                std::size_t& index = at[static_cast<std::size_t>(k)];
                if (size > 0 && ++index < size) break;
                index = 0;
            }
        }
    }
    finish();
    // Scenarios saved without their results give no totals to tell a change by, and a baseline
    // that ticks no component has nothing to change: saying their emissions are identical would
    // be a guess.
    if (project.is_practice() && unchanged == components.Rows() - 1)
        dialogs.MsgBox(components.Rows() == 1 ? kBaselineWithoutComponentsText.arg(project.Label2)
                       : !project.saved_totals_unread.isEmpty()
                           ? kUnreadSavedTotalText.arg(project.saved_totals_unread)
                       : without_totals > 0 && without_totals == unchanged ? kNoSavedResultsText
                                                                           : kNoChangeText,
                       msgbox::OKOnly + msgbox::Exclamation, kNoChangeTitle);
}

}  // namespace kestran
