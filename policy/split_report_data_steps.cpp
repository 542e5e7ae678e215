// The steps "Get Data", "Compare" and "Data items" of the scenario comparison form.

#include "core_table_keys.h"
#include "database.h"
#include "list_fillers.h"
#include "one_field_lookups.h"
#include "predicates.h"
#include "program_state.h"
#include "saved_farm_form.h"
#include "scenario_comparison.h"
#include "scenario_reading.h"
#include "split_report.h"

namespace kestran {
namespace {

// A data row's component, when its column 0 holds a whole number.
std::optional<long long> row_component(const Grid& components, int row) {
    bool whole = false;
    const long long id = components.TextMatrix(row, 0).trimmed().toLongLong(&whole);
    return whole ? std::optional<long long>(id) : std::nullopt;
}

}  // namespace

void SplitReport::get_data() {
    run_step([this] {
        const std::optional<QString> file = checked_file(1);
        if (!file) return;
        const ProgramState& state = services_.state;
        Database farm = Database::open_for_reading(*file);
        Database core = Database::open_for_reading(state.core_db_path);
        const auto tables = state.core_lookup_tables();
        std::optional<double> urea_moved;
        const std::vector<QString> codes = todays_used_codes(farm, core, QString(), urea_moved);
        const QSet<QString> chosen(codes.begin(), codes.end());
        Grid components = CompGridID;
        components.setRows(1);
        for (const QString& code : codes) {
            if (!code.startsWith(QLatin1Char('S'))) continue;
            const QString component = code.mid(1);
            const long long id = component.toLongLong();
            const int row = components.Rows();
            components.setRows(row + 1);
            components.setTextMatrix(row, 0, component);
            QString classes;
            for (Recordset links =
                     core.OpenRecordset(core_rows(QStringLiteral("Class-Comp-Tab"))
                                            .where(Condition::eq(QStringLiteral("Comp ID"), id)));
                 !links.Eof(); links.MoveNext()) {
                const long long class_id = links.whole(QStringLiteral("Class ID"));
                const QString text = QString::number(class_id);
                if (!chosen.contains(QStringLiteral("N") + text)) continue;
                if (get_class_mod_type_in_wizard(*tables, nullptr, class_id, 1) == 2) continue;
                if (classes.isEmpty()) classes = QStringLiteral("-");
                if (!classes.contains(u'-' + text + u'-')) classes += text + u'-';
            }
            components.setTextMatrix(row, 1, classes);
        }
        CompGridID = std::move(components);
    });
}

void SplitReport::compare() {
    run_step([this] {
        const std::optional<QString> baseline_file = checked_file(1);
        if (!baseline_file) return;
        const std::optional<QString> future_file = checked_file(2);
        if (!future_file) return;
        const ProgramState& state = services_.state;
        const auto names_held = state.core_lookup_tables();
        const CoreLookupTables& names = *names_held;
        Database baseline = Database::open_for_reading(*baseline_file);
        Database future = Database::open_for_reading(*future_file);

        Grid components = CompGridID;
        write_saved_totals(components, 2, saved_component_totals(baseline, QString()).totals,
                           state.decimal_char());
        write_saved_totals(components, 3, saved_component_totals(future, QString()).totals,
                           state.decimal_char());
        // A row that names no component keeps what it held.
        for (int row = 1; row < components.Rows(); ++row) {
            if (row_component(components, row)) continue;
            for (int col : {2, 3})
                components.setTextMatrix(row, col, CompGridID.TextMatrix(row, col));
        }

        Grid diff(1, 3);
        diff.setTextMatrix(0, 0, QStringLiteral("Modifier"));
        diff.setTextMatrix(0, 1, QStringLiteral("Baseline"));
        diff.setTextMatrix(0, 2, QStringLiteral("Future"));
        ListModel classes = List4;
        Database core = Database::open_for_reading(state.core_db_path);
        const QSet<QString> future_items = scenario_item_codes(future, core, QString());
        for (const QString& code : chosen_class_codes(baseline, core, QString())) {
            if (future_items.contains(code)) continue;
            bool whole = false;
            const long long dropped = code.mid(1).toLongLong(&whole);
            if (!whole) continue;
            const long long modifier = get_class_modifier_id(names, dropped);
            const int row = diff.Rows();
            diff.setRows(row + 1);
            diff.setTextMatrix(row, 0, get_modifier_name(names, modifier));
            diff.setTextMatrix(row, 1, get_class_name(names, dropped));
            fill_modifier_classes_list(state, classes, modifier, 2);
            for (int i = 0; i < classes.ListCount(); ++i) {
                if (!future_items.contains(QStringLiteral("N") + classes.List(i))) continue;
                diff.setTextMatrix(row, 2, get_class_name(names, classes.List(i).toLongLong()));
                break;
            }
        }
        CompGridID = std::move(components);
        ModGridDiff = std::move(diff);
        List4 = std::move(classes);
        write_result_page({&CompGridID, &ModGridDiff});
    });
}

void SplitReport::data_items() {
    run_step([this] {
        const std::optional<QString> file = checked_file(1);
        if (!file) return;
        const ProgramState& state = services_.state;
        Database farm = Database::open_for_reading(*file);
        Database core = Database::open_for_reading(state.core_db_path);
        // A farm of the earlier treated-urea form is read in today's form: its fertiliser N is
        // urea N.
        std::optional<double> urea_moved;
        const std::vector<QString> codes = todays_used_codes(farm, core, QString(), urea_moved);
        const QSet<QString> chosen(codes.begin(), codes.end());

        Grid components = CompGridID;
        ListModel items;
        QSet<long long> listed;
        for (int row = 1; row < components.Rows(); ++row) {
            const std::optional<long long> component = row_component(components, row);
            if (!component) continue;
            QString text;
            // A blank total reads 0.
            if (components.Number(row, 2) != components.Number(row, 3)) {
                for (Recordset links = core.OpenRecordset(
                         core_rows(QStringLiteral("Data-Comp-Calcs"))
                             .where(Condition::eq(QStringLiteral("Component ID"), *component)));
                     !links.Eof(); links.MoveNext()) {
                    const long long data_id =
                        urea_moved && links.whole(QStringLiteral("Data ID")) == kMineralNItem
                            ? kUreaNItem
                            : links.whole(QStringLiteral("Data ID"));
                    const long long needed_class = get_data_item_mod_class(state, data_id);
                    if (needed_class != 0 &&
                        !chosen.contains(QStringLiteral("N") + QString::number(needed_class)))
                        continue;
                    if (!text.isEmpty()) text += QStringLiteral("; ");
                    text += get_data_item_text(state, data_id, 1);
                    if (listed.contains(data_id)) continue;
                    listed.insert(data_id);
                    items.AddItem(QString::number(data_id));
                }
            }
            components.setTextMatrix(row, 4, text);
        }

        Grid variations = FixedModsData;
        for (int i = 0; i < items.ListCount(); ++i) {
            const int col = variations.Cols();
            variations.setCols(col + 1);
            variations.setTextMatrix(0, col,
                                     get_data_item_text(state, items.List(i).toLongLong(), 1));
        }
        CompGridID = std::move(components);
        DataItemList = std::move(items);
        FixedModsData = std::move(variations);
        write_result_page({&FixedModsData, &CompGridID});
    });
}

}  // namespace kestran
