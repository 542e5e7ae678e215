#include "calc_policy_impact.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core_data_identity.h"
#include "core_table_keys.h"
#include "data_values.h"
#include "database_error.h"
#include "dialog_service.h"
#include "farm_items_not_in_core.h"
#include "free_memory.h"
#include "left_out_notice.h"
#include "pass_inputs.h"
#include "number_text.h"
#include "policy_evaluation.h"
#include "policy_ids.h"
#include "policy_project.h"
#include "policy_run.h"
#include "policy_workers.h"
#include "program_state.h"
#include "result_fold.h"
#include "result_grids.h"
#include "run_core_data.h"
#include "run_progress.h"
#include "scenario_fit_notes.h"
#include "saved_farm_form.h"
#include "scenario_reading.h"
#include "variation_limits.h"

namespace kestran {
namespace {

const QString kProgressBar = QStringLiteral("ProgressBar2");

// A data cell read as the user typed it, or as a machine with the other decimal mark saved it;
// the run has refused to start on any cell that is no number, so only an empty one counts 0.
double data_cell(const Grid& grid, int row, int col) {
    return parse_one_reading(grid.TextMatrix(row, col)).value_or(0.0);
}

// Reads every calculation and factor row a component of `List5` can use. The rows are then
// evaluated by workers that share `core`, which fills its caches on first use and may not be
// filled from two threads: after this they only look things up.
void load_core_data(RunCoreData& core, const PolicyProject& project) {
    static const QString kFactorTables[] = {QStringLiteral("Emissions"),
                                            QStringLiteral("Sequestration"),
                                            QStringLiteral("Other impacts")};
    for (int i = 0; i < project.List5.ListCount(); ++i) {
        const long long id = project.List5.ItemData(i);
        if (id < 0 || id > kMaxComponentOrClassId) continue;
        core.calculations(id);
        for (const QString& table : kFactorTables) core.factor_row(table, id, QString());
    }
}

// Shows why the run gives no results and keeps the reason for the results pages; `stands` when
// the project's own values are the reason.
void refuse(PolicyRun& run, const QString& text, int style, const QString& title, bool stands) {
    run.refusal = text;
    run.refusal_stands = stands;
    run.dialogs.MsgBox(text, style, title);
}

// A data value that is no number, a negative one or one beyond the range the run can hold
// would count as nothing or lower the totals without a word: the run refuses to start instead,
// and says where the value is.
bool refused_for_data_values(PolicyRun& run) {
    const Grid& data = run.project.FixedModsData;
    const Grid& ids = run.project.FixedModsDataID;
    const std::vector<RefusedCell> cells = refused_cells(data, ids);
    if (cells.empty()) return false;
    refuse(run,
           refused_values_text(data, ids, cells) +
               QStringLiteral("\n\nThe calculation was not run. Please change the value on the "
                              "Data page."),
           msgbox::OKOnly + msgbox::Exclamation, kCannotProceedTitle, true);
    return true;
}

std::vector<double> fold_sums(const PolicyFold& fold) {
    std::vector<double> values{fold.co2,  fold.ch4,           fold.n2o,
                               fold.co2e, fold.sequestration, fold.sequestration_years};
    for (const auto& [category, score] : fold.impacts) values.push_back(score);
    return values;
}

bool all_finite(const std::vector<double>& values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Whether every sum of the breakdowns, by circumstance and by component, is a number the program
// can hold. Rows of opposite signs may keep the grand total in range while one circumstance's or
// one component's share goes beyond it, and such a sum would show as 0.
bool breakdowns_in_range(const PolicyCalcRows& rows, const Gwp& gwp) {
    std::unordered_map<long long, PolicyFold> by_circumstance;
    std::unordered_map<long long, PolicyFold> by_component;
    for (const PolicyCalcRow& row : rows) {
        by_circumstance[row.fixed_mod_row].add(row, gwp);
        by_component[row.component_id].add(row, gwp);
    }
    for (const auto* folds : {&by_circumstance, &by_component})
        for (const auto& [key, fold] : *folds)
            if (!all_finite(fold_sums(fold))) return false;
    return true;
}

// Whether each total of both passes, each change between them and each sum of the breakdowns is
// a number the program can hold: values within range may still add up beyond it, and such a
// total would show as 0.
bool totals_in_range(const PolicyCalcRows& baseline, const PolicyCalcRows& future, const Gwp& gwp) {
    const std::vector<double> base = fold_sums(fold_rows(baseline, gwp, 0, 0));
    const std::vector<double> fut = fold_sums(fold_rows(future, gwp, 0, 0));
    if (!all_finite(base) || !all_finite(fut)) return false;
    for (std::size_t i = 0; i < 6; ++i)
        if (!std::isfinite(fut[i] - base[i])) return false;
    return breakdowns_in_range(baseline, gwp) && breakdowns_in_range(future, gwp);
}

const QString kItemsNotInCoreText = kPolicyItemsLeftOutText + QStringLiteral("\n\n");

// What the project and its scenarios name that the core database lacks: the scenarios' ticked
// items as they were read, and the project's components, which a core replaced since the project
// was saved may no longer hold.
QStringList items_not_in_core(const PolicyProject& project, const QString& core_db_path) {
    QStringList lacking = named_by_scenario(project.scenario_items_not_in_core);
    Database core = Database::open_for_reading(core_db_path);
    const QSet<long long> components = core_component_ids(core);
    for (int i = 0; i < project.List5.ListCount(); ++i) {
        const long long id = project.List5.ItemData(i);
        if (components.contains(id)) continue;
        const QString name = project.List5.List(i);
        lacking << (name.isEmpty() ? QStringLiteral("the project's component code %1 names no "
                                                    "component of the core database; it is not "
                                                    "used")
                                         .arg(id)
                                   : QStringLiteral("the project's component \"%1\" names no "
                                                    "component of the core database (its code "
                                                    "is %2); it is not used")
                                         .arg(name)
                                         .arg(id));
    }
    return lacking;
}

}  // namespace

PolicyCalcRows generate_calc_combos(PolicyRun& run, PolicyEvaluator& evaluator, int pass,
                                    int progress_start) {
    PolicyProject& project = run.project;
    Grid& data = project.FixedModsData;
    if (data.Rows() <= 1) return {};
    const bool older_urea_form = project.older_urea_form[pass == 1 ? 0 : 1];
    const std::vector<PassComponent> components = pass_components(
        project, pass == 1 ? project.CompGridID : project.CompGridID_Future, older_urea_form);
    const std::vector<DataColumn> columns = pass_columns(project, pass);
    // A scenario of the earlier treated-urea form gave its urea as mineral N: the data grid's
    // mineral N is its urea N, unless the grid gives urea N a column of its own.
    const bool mineral_n_is_urea =
        older_urea_form && std::none_of(columns.begin(), columns.end(), [](const DataColumn& c) {
            return c.item == static_cast<std::size_t>(kUreaNItem);
        });
    if (!components.empty()) {
        QString buffer;
        for (int r = 1; r < data.Rows(); ++r)
            for (const DataColumn& column : columns)
                if (data.TextView(r, column.col, buffer).isEmpty())
                    write_untyped_zero(data, r, column.col);
    }
    // Workers read the rows' keys and data cells themselves: the window keeps the data grid as it
    // is while a calculation runs, and reading a grid changes nothing in it.
    const int row_count = data.Rows() - 1;
    const Grid& cells = data;
    const Grid& keys_of_rows = project.FixedModsDataID;
    const bool single_data_row = project.single_data_row == 1;
    const CoreLookupTables& tables = evaluator.tables;
    const auto evaluate_row = [&](PolicyEvaluator& own, int r, PolicyCalcRows& rows) {
        const std::vector<long long> fixed =
            single_data_row ? std::vector<long long>()
                            : classes_of_dash_list(keys_of_rows.TextMatrix(r, 0));
        // Every row starts from zeros, so no value of an earlier row, pass or farm run is read.
        PolicyDataValues values{};
        for (const DataColumn& column : columns)
            values[column.item] = data_cell(cells, r, column.col);
        if (mineral_n_is_urea) {
            values[kUreaNItem] = values[kMineralNItem];
            values[kMineralNItem] = 0;
        }
        for (const PassComponent& component : components) {
            const TrialKeys keys = policy_mod_keys(
                tables, component.id, merged_classes(tables, component.classes, fixed));
            policy_calc(own, component.id, keys, values, r, rows);
        }
    };
    std::size_t calculations = 0;
    for (const PassComponent& component : components)
        calculations += evaluator.core.calculations(component.id).size();
    return evaluate_rows_on_workers(
        evaluator, row_count, policy_worker_count(run.worker_count),
        calculations * static_cast<std::size_t>(row_count), evaluate_row, run.progress,
        [&](int r) { run.progress.set_value(kProgressBar, progress_start + r); });
}

bool calc_policy_impact(PolicyRun& run) {
    if (run.running) return false;
    run.refusal.clear();
    run.refusal_stands = false;
    run.project.results_core_data.clear();
    if (refused_for_data_values(run)) return false;
    run.running = true;
    // The workers' rows are freed in their threads' arenas; without giving them back, each
    // calculation of a window's session would leave its high mark behind.
    struct Reset {
        bool& flag;
        ~Reset() {
            flag = false;
            give_back_free_memory();
        }
    } reset{run.running};
    BusyPointer busy(&run.progress);
    PolicyProject& project = run.project;
    const int variation_rows = project.FixedModsData.Rows() - 1;
    run.progress.set_max(kProgressBar, variation_rows > 0 ? 2 * variation_rows : 1);
    run.progress.set_value(kProgressBar, 0);
    run.progress.set_visible(kProgressBar, true);
    // One state of the core's names and class facts for the whole run, its result grids among it.
    std::shared_ptr<const CoreLookupTables> tables;
    try {
        RunCoreData core(run.state.core_db_path);
        refuse_differing_core_rows(core.database());
        // Taken before the rows are read: a core changed meanwhile then counts as another one.
        project.results_core_data = core_data_identity(core.database());
        tables = run.state.core_lookup_tables();
        PolicyEvaluator evaluator{core,
                                  *tables,
                                  run.state.gwp(),
                                  run.state.decimal_separator,
                                  clsEquation(run.state.decimal_char()),
                                  {},
                                  {}};
        load_core_data(core, project);
        // The last run's rows go before this run's are made: held through it, both runs' rows
        // would be in memory at once, the largest part of a session's peak.
        run.PolicyCalcsGrid_Baseline = PolicyCalcRows();
        run.PolicyCalcsGrid_Future = PolicyCalcRows();
        run.not_in_core = items_not_in_core(project, run.state.core_db_path);
        run.not_in_core << listed_components_left_out(project, core, *tables)
                        << numbers_future_other_classes(project, *tables);
        project.items_left_out = run.not_in_core;
        project.scenarios_without_items = scenarios_without_items(project);
        PolicyCalcRows baseline = generate_calc_combos(run, evaluator, 1, 0);
        PolicyCalcRows future =
            generate_calc_combos(run, evaluator, 2, std::max(variation_rows, 0));
        if (!totals_in_range(baseline, future, run.state.gwp())) {
            run.progress.set_visible(kProgressBar, false);
            refuse(run,
                   QStringLiteral("The totals of these data go beyond the range of numbers the "
                                  "program can calculate with (about 1.8E+308 at most), so no "
                                  "results were made. Please check the values on the Data page."),
                   msgbox::OKOnly + msgbox::Exclamation, kCannotProceedTitle, true);
            return false;
        }
        evaluator.problems << evaluator.missing_rows.problems(std::max(variation_rows, 0));
        project.calculations_left_out =
            left_out_notice(evaluator.problems, baseline.empty() && future.empty());
        run.PolicyCalcsGrid_Baseline = std::move(baseline);
        run.PolicyCalcsGrid_Future = std::move(future);
    } catch (const DatabaseError& e) {
        run.progress.set_visible(kProgressBar, false);
        refuse(run, QString::fromUtf8(e.what()), msgbox::OKOnly + msgbox::Critical,
               QStringLiteral("Calculation failed"), false);
        return false;
    }
    run.progress.set_visible(kProgressBar, false);
    if (!run.not_in_core.isEmpty())
        run.dialogs.MsgBox(kItemsNotInCoreText + run.not_in_core.join(QLatin1Char('\n')),
                           msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Missing data"));
    policy_calc_report1_hub(project, run.PolicyCalcsGrid_Baseline, run.PolicyCalcsGrid_Future,
                            run.state);
    policy_calc_report2_hub(project, run.PolicyCalcsGrid_Baseline, run.PolicyCalcsGrid_Future,
                            run.state, *tables);
    policy_calc_report3_hub(project, run.PolicyCalcsGrid_Baseline, run.PolicyCalcsGrid_Future,
                            run.state);
    if (!project.calculations_left_out.empty())
        run.dialogs.MsgBox(project.calculations_left_out.text(),
                           msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Missing data"));
    return true;
}

}  // namespace kestran
