#include "scenario_comparison.h"

#include <QHash>

#include "database.h"
#include "dialog_service.h"
#include "farm_items_not_in_core.h"
#include "list_fillers.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "program_state.h"
#include "saved_farm_form.h"
#include "scenario_reading.h"
#include "sqlite_file_check.h"
#include "user_database_files.h"
#include "xsave_tables.h"

namespace kestran {

SavedTotals saved_component_totals(Database& db, const QString& suffix) {
    SavedTotals saved;
    QHash<long long, double>& totals = saved.totals;
    const TableDef table = results_data_table(suffix);
    if (!db.has_table(table.name)) return saved;
    QHash<long long, long long> component_of_row;
    QHash<long long, QString> total_of_row;
    std::vector<long long> row_order;
    for (Recordset rs =
             db.OpenRecordset(Select(table.name).where(Condition::eq(QStringLiteral("GID"), 6)));
         !rs.Eof(); rs.MoveNext()) {
        // A cell without a valid position makes the saved results unusable, as it does for the
        // wizard's loading of them: the scenario then has no saved totals.
        const std::optional<int> row =
            stored_cell_index(rs.field(QStringLiteral("GRow")), 0, kMostStoredCellIndex);
        const std::optional<int> col =
            stored_cell_index(rs.field(QStringLiteral("GCol")), 0, kMostStoredCellIndex);
        if (!row || !col) return {};
        const QString text = rs.text(QStringLiteral("GData"));
        if (*col == 0 && !component_of_row.contains(*row)) {
            const std::optional<double> number = parse_one_reading(text);
            const std::optional<long long> id = number ? truncated_whole(*number) : std::nullopt;
            if (!id) continue;
            component_of_row.insert(*row, *id);
            row_order.push_back(*row);
        } else if (*col == 6 && !total_of_row.contains(*row)) {
            total_of_row.insert(*row, text);
        }
    }
    for (const long long row : row_order) {
        const long long component = component_of_row.value(row);
        if (totals.contains(component)) continue;
        const QString text = total_of_row.value(row);
        if (text.trimmed().isEmpty()) {
            totals.insert(component, 0.0);
            continue;
        }
        // A total without one reading ("1,000", a thousand or one) would compare as another
        // figure: the saved results are then unusable.
        const std::optional<double> total = parse_one_reading(text);
        if (!total) return {{}, component, text};
        totals.insert(component, *total);
    }
    return saved;
}

void write_saved_totals(Grid& components, int col, const QHash<long long, double>& totals,
                        QChar dec) {
    for (int r = 1; r < components.Rows(); ++r) {
        const auto found = totals.find(components.TextMatrix(r, 0).toLongLong());
        components.setTextMatrix(r, col,
                                 found == totals.end() ? QString() : format_number(*found, dec));
    }
}

// The baseline's class item codes in stored order, each class once: a class listed again is
// still one practice of the farm, and the comparison's work then grows with the classes, not
// with the rows. Codes a run does not use ("N01", "n1") are not chosen classes.
QStringList chosen_class_codes(Database& db, Database& core, const QString& suffix) {
    QStringList codes;
    for (const QString& code : ticked_codes(saved_item_codes(db, suffix), core).used)
        if (code.startsWith(QLatin1Char('N')) && !codes.contains(code)) codes << code;
    return codes;
}

namespace {

// The words naming a scenario's saved total that has not one reading, empty when all read.
QString unread_saved_total(const SavedTotals& saved, bool future, const CoreLookupTables& names) {
    if (!saved.unread()) return {};
    const QString readings = two_readings_text(saved.unread_text);
    return QStringLiteral(
               "the %1 scenario's saved total of the component \"%2\" is \"%3\", "
               "which %4")
        .arg(future ? QStringLiteral("future") : QStringLiteral("baseline"),
             get_component_name(names, saved.unread_component).left(80), saved.unread_text.left(40),
             readings.isEmpty() ? QStringLiteral("is no number")
                                : QStringLiteral("reads as two numbers: ") + readings);
}

// Whether a component row of `components` has a saved total in column `col`.
bool has_saved_total(const Grid& components, int col) {
    for (int r = 1; r < components.Rows(); ++r)
        if (!components.TextMatrix(r, col).isEmpty()) return true;
    return false;
}

}  // namespace

QString economics_code(const QString& capital, double annual_change, const QString& notes) {
    const QString change =
        (annual_change >= 0 ? QStringLiteral("+") : QString()) + format_number(annual_change);
    return capital + u'#' + change + u'#' + notes;
}

bool compare_baseline_future(PolicyProject& project, const ProgramState& state,
                             DialogService& dialogs, const ClassAnnualCost& annual_cost) {
    const ScenarioSource baseline = compared_source(project, state, false);
    const ScenarioSource future = compared_source(project, state, true);
    Grid components = project.CompGridID;
    Grid diff(1, 4);
    ListModel replaced;
    ListModel classes;
    QString failed_file;
    QString unread_totals;
    try {
        failed_file = state.core_db_path;
        Database core = Database::open_for_reading(state.core_db_path);
        // Each scenario is read in one transaction with SQLite's integrity check: the project the
        // window holds may have been replaced by a damaged copy since it was opened.
        failed_file = baseline.file;
        Database base_db = Database::open_for_reading(baseline.file);
        SavedTotals base_totals;
        QStringList base_classes;
        read_and_check_integrity(base_db, baseline.file, [&] {
            base_totals = saved_component_totals(base_db, baseline.suffix);
            base_classes = chosen_class_codes(base_db, core, baseline.suffix);
        });
        failed_file = future.file;
        Database future_db = Database::open_for_reading(future.file);
        SavedTotals future_totals;
        QSet<QString> future_items;
        read_and_check_integrity(future_db, future.file, [&] {
            future_totals = saved_component_totals(future_db, future.suffix);
            future_items = scenario_item_codes(future_db, core, future.suffix);
        });

        failed_file = state.core_db_path;
        const auto names_held = state.core_lookup_tables();
        const CoreLookupTables& names = *names_held;
        unread_totals = unread_saved_total(base_totals, false, names);
        if (unread_totals.isEmpty())
            unread_totals = unread_saved_total(future_totals, true, names);
        const bool usable = unread_totals.isEmpty();
        write_saved_totals(components, 2, usable ? base_totals.totals : QHash<long long, double>(),
                           state.decimal_char());
        write_saved_totals(components, 3,
                           usable ? future_totals.totals : QHash<long long, double>(),
                           state.decimal_char());
        diff.setTextMatrix(0, 0, QStringLiteral("Modifier"));
        diff.setTextMatrix(0, 1, QStringLiteral("Baseline"));
        diff.setTextMatrix(0, 2, QStringLiteral("Future"));
        diff.setTextMatrix(0, 3, QStringLiteral("Economics"));
        for (const QString& code : base_classes) {
            if (future_items.contains(code)) continue;
            const long long dropped = code.mid(1).toLongLong();
            const long long modifier = get_class_modifier_id(names, dropped);
            const int row = diff.Rows();
            diff.setRows(row + 1);
            diff.setTextMatrix(row, 0, get_modifier_name(names, modifier));
            diff.setTextMatrix(row, 1, get_class_name(names, dropped));
            fill_modifier_classes_list(state, classes, modifier, 2);
            for (int i = 0; i < classes.ListCount(); ++i) {
                const QString chosen = classes.List(i);
                if (!future_items.contains(QStringLiteral("N") + chosen)) continue;
                const long long id = chosen.toLongLong();
                diff.setTextMatrix(row, 2, get_class_name(names, id));
                diff.setTextMatrix(row, 3,
                                   economics_code(get_class_costs(state, id, 1),
                                                  annual_cost(id) - annual_cost(dropped),
                                                  get_class_economics(state, id)));
                replaced.AddItem(QString::number(modifier));
                break;
            }
        }
    } catch (const DatabaseError& error) {
        if (told_in_its_own_words(error)) throw;
        dialogs.MsgBox(kScenarioUnreadableText.arg(failed_file), msgbox::OKOnly + msgbox::Critical,
                       kScenarioUnreadableTitle);
        return false;
    }
    project.CompGridID = std::move(components);
    project.ModGridDiff = std::move(diff);
    project.List6 = std::move(replaced);
    project.List4 = std::move(classes);
    project.saved_totals_unread = std::move(unread_totals);
    for (int scenario = 0; scenario < 2; ++scenario)
        project.without_saved_results[static_cast<std::size_t>(scenario)] =
            !has_saved_total(project.CompGridID, 2 + scenario);
    return true;
}

}  // namespace kestran
