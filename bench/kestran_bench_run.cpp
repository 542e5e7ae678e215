// Runs one farm assessment headless on a core database and prints its results:
//   kestran_bench_run --core CORE.mdb --workspace WS.mdb [--no-mitigation] FARM.kmd
// or one policy project's calculation, printing its total grid (PolicyRep1Grid) one row a line,
// cells tab-separated, then "seconds" with the run's wall time (below):
//   kestran_bench_run --core CORE.mdb --policy PROJECT.kpp
// One tab-separated line per parent component (name, tCO2e, tCO2 seq), then "TOTAL" with the
// farm totals, "options" with the number of mitigation options and "seconds" with the wall time.
// The seconds are the wall time of the check of the core's rows stored twice, which the tool makes
// before it reads the file (so that such a core is refused first) and the run then finds made,
// together with the calculation's; the reading of the file between them is not counted.
// Messages go to standard error; a question goes there with the answer the run took, the one a
// user who asked for the figures would give (Yes to building a policy project's circumstances,
// however many). A run that stops (a file refused, "Cannot proceed", a question it has no such
// answer to, a failed write, a farm that gives no quantity for any ticked component) prints its
// reason on standard error and exits with status 1, having replaced no file but the workspace.
// The run's problems (calculations left out, with the reason) go to standard error too, as do
// the ticked items and data items of the file (or of the policy project and its scenarios) that
// the core database lacks, the typed values a policy project keeps aside, a policy scenario whose
// farm ticks no item (it totals 0; the run's status is not changed by it), and what was moved to
// read a file saved in an earlier form.
// A farm or policy run whose totals leave something out (a calculation, or an item the core
// database lacks, a data item the farm asks a quantity for that the file gives none for, each
// named on standard error, calculations as the policy window's results pages name them) still
// prints them and exits with status 3, so a caller tells it from a clean run.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "asked_data_items.h"
#include "assess_hub.h"
#include "assessment_run.h"
#include "builder_commands.h"
#include "calculation_problems.h"
#include "core_database_ready.h"
#include "core_table_keys.h"
#include "database.h"
#include "dialog_service.h"
#include "file_management.h"
#include "lookup_tables.h"
#include "norm_factors.h"
#include "number_text.h"
#include "policy_calc_entry_points.h"
#include "printing_dialogs.h"
#include "project_file_load.h"
#include "run_workspace.h"
#include "saved_farm.h"
#include "scenario_reading.h"
#include "settings_keys.h"
#include "typed_values_carry.h"
#include "variation_limits.h"

namespace {

// The wall time of what a run does with the core, made of the parts timed.
class RunTime {
  public:
    void start_part() { part_.start(); }
    void end_part() { nsecs_ += part_.nsecsElapsed(); }
    // The "seconds" row, with "." whatever the user's locale, as the totals are printed: the C
    // library's printf would write the locale's mark ("0,023" under de_DE).
    void print() const {
        std::printf("seconds\t%s\n", qPrintable(QString::number(nsecs_ / 1e9, 'f', 3)));
    }

  private:
    QElapsedTimer part_;
    qint64 nsecs_ = 0;
};

// The status of a run that printed its totals without some calculations or items.
constexpr int kLeftOutStatus = 3;

// Counts the calculations named on standard error; `of_what` says which figures lack them.
void say_left_out(const QStringList& calculations, const char* of_what) {
    std::fprintf(stderr, "kestran_bench_run: calculations left out of %s: %lld\n", of_what,
                 static_cast<long long>(calculations.size()));
}

int usage() {
    std::fprintf(
        stderr,
        "usage: kestran_bench_run --core CORE.mdb --workspace WS.mdb [--no-mitigation] FARM.kmd\n"
        "       kestran_bench_run --core CORE.mdb --policy PROJECT.kpp\n");
    return 2;
}

// The questions a run asks on the way to its figures, answered as the user who asked for them
// would: the circumstances of a policy project's scenarios are built, however many they are.
std::vector<kestran::FiguresAnswer> figures_answers() {
    using namespace kestran;
    return {{kCombinationsTitle, kManyRowsQuestion, msgbox::Yes}};
}

// The policy project's calculation on the core database; its total grid and the seconds.
int run_policy(kestran::ProgramState& state, const QString& project_path, RunTime& time) {
    using namespace kestran;
    PrintingDialogs dialogs(figures_answers());
    SettingsStore settings;
    PolicyProject project;
    state.policy_project_path = project_path;
    const NormFactorLoader from_settings = [&](Grid& grid) {
        load_norm_factors_from_settings(grid, settings, state.decimal_separator);
    };
    // Read as the policy window reads it, so that both calculate the same grids: the stored
    // type's handling compares the scenarios and rebuilds a data grid laid out for others.
    SilentProgress progress;
    ScenarioBuilderServices services;
    services.generate_fixed_mod_variations = [&](PolicyProject& p) {
        generate_fixed_mod_variations(p, state, dialogs, progress);
    };
    services.annual_cost = [&](long long class_id) {
        return get_class_annual_cost(state, class_id);
    };
    services.show_html_policy = [](PolicyProject&) {};
    if (!read_policy_project(project, project_path, state, dialogs, from_settings, services) ||
        !get_baseline_data(project, state, dialogs, 1) ||
        !get_future_data(project, state, dialogs, 1)) {
        std::fprintf(stderr, "kestran_bench_run: the policy project cannot be read\n");
        return 1;
    }
    PolicyRun run(project, state, progress, dialogs);
    time.start_part();
    if (!calc_policy_impact(run)) {
        std::fprintf(stderr, "kestran_bench_run: the calculation stopped without results\n");
        return 1;
    }
    time.end_part();
    const Grid& total = project.PolicyRep1Grid;
    for (int r = 0; r < total.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < total.Cols(); ++c) cells << total.TextMatrix(r, c);
        std::printf("%s\n", qPrintable(cells.join(QLatin1Char('\t'))));
    }
    time.print();
    for (const QString& scenario : project.scenarios_without_items)
        std::fprintf(stderr, "kestran_bench_run: %s\n", qPrintable(scenario));
    const QString kept_aside = kept_aside_notice(project.SetAsideValues);
    if (!kept_aside.isEmpty()) std::fprintf(stderr, "kestran_bench_run: %s\n", qPrintable(kept_aside));
    // The run's "Missing data" messages have named them on standard error, with their count.
    return project.calculations_left_out.empty() && run.not_in_core.isEmpty() &&
                   kept_aside.isEmpty()
               ? 0
               : kLeftOutStatus;
}

}  // namespace

int main(int argc, char** argv) {
    // The run saves its options in the settings store: keep them away from the user's own.
    QTemporaryDir settings_home;
    setenv("XDG_CONFIG_HOME", settings_home.path().toUtf8().constData(), 1);
    QCoreApplication app(argc, argv);
    QString core_path, workspace_path, farm_path, policy_path;
    bool no_mitigation = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--core") && i + 1 < args.size())
            core_path = args[++i];
        else if (args[i] == QLatin1String("--workspace") && i + 1 < args.size())
            workspace_path = args[++i];
        else if (args[i] == QLatin1String("--policy") && i + 1 < args.size())
            policy_path = args[++i];
        else if (args[i] == QLatin1String("--no-mitigation"))
            no_mitigation = true;
        else if (!args[i].startsWith(QLatin1String("--")) && farm_path.isEmpty())
            farm_path = args[i];
        else
            return usage();
    }
    // Every file is named by its location in what the run says, whichever folder it ran from.
    for (QString* path : {&core_path, &workspace_path, &farm_path, &policy_path})
        *path = kestran::absolute_file_path(*path);
    if (!policy_path.isEmpty()) {
        if (core_path.isEmpty() || !workspace_path.isEmpty() || !farm_path.isEmpty())
            return usage();
    } else if (core_path.isEmpty() || workspace_path.isEmpty() || farm_path.isEmpty()) {
        return usage();
    }

    using namespace kestran;
    try {
        ProgramState state;
        state.core_db_path = core_path;
        state.workspace_db_path = workspace_path;
        state.decimal_separator = QStringLiteral(".");
        state.ch4_gwp = settings::kGwpCh4.default_value.toInt();
        state.n2o_gwp = settings::kGwpN2o.default_value.toInt();
        // As the program's start does: an administration Save cut short is undone first, and a
        // damaged core refused before anything reads it.
        ready_core_database(core_path);
        // Refused before any file is read, in the words each run refuses it with: a project's
        // reading builds its circumstances from the core, and would call the project damaged.
        RunTime time;
        time.start_part();
        {
            Database core = Database::open_for_reading(core_path);
            refuse_differing_core_rows(core);
        }
        time.end_part();
        if (!policy_path.isEmpty()) return run_policy(state, policy_path, time);

        InMemorySelection selection;
        const SavedFarmNotes notes = load_saved_farm(farm_path, state, selection);
        if (!notes.moved.isEmpty())
            std::fprintf(stderr, "kestran_bench_run: %s\n", qPrintable(notes.moved));
        for (const QString& unknown : notes.unknown)
            std::fprintf(stderr, "kestran_bench_run: %s\n", qPrintable(unknown));
        if (!notes.stop.isEmpty()) {
            std::fprintf(stderr, "kestran_bench_run: %s\n", qPrintable(notes.stop));
            return 1;
        }
        if (notes.no_quantities) {
            std::fprintf(stderr,
                         "kestran_bench_run: The file \"%s\" gives no quantity for any ticked "
                         "component, so there is nothing to compute\n",
                         qPrintable(farm_path));
            return 1;
        }
        if (!notes.no_quantity_given.isEmpty())
            std::fprintf(stderr, "kestran_bench_run: %s\n%s\n", qPrintable(kNoQuantityGivenText),
                         qPrintable(notes.no_quantity_given.join(QLatin1Char('\n'))));
        selection.check7 = no_mitigation ? 1 : 0;
        // Held from before the workspace is made until the results are printed, so a second
        // run on the same workspace waits or is refused, never reading this run's tables.
        RunWorkspace workspace(workspace_path, RunWorkspace::Opening::Fresh,
                               {core_path, farm_path});

        RunContext ctx;
        SilentProgress progress;
        PrintingDialogs dialogs(figures_answers());
        SettingsStore settings;
        AssessmentRun run{state, ctx, selection, progress, dialogs, settings, nullptr, {}};
        run.workspace = &workspace;
        time.start_part();
        if (!assess_hub(run)) {
            // A run that calculates nothing leaves what it met unreported: that is the reason.
            report_calculation_problems(run);
            std::fprintf(stderr, "kestran_bench_run: the run stopped without results\n");
            return 1;
        }
        time.end_part();

        const Grid& parents = ctx.comp.ParentGridDisplay;
        for (int r = 1; r + 1 < parents.Rows(); ++r)
            std::printf("%s\t%s\t%s\n", qPrintable(parents.TextMatrix(r, 0)),
                        qPrintable(parents.TextMatrix(r, 6)), qPrintable(parents.TextMatrix(r, 7)));
        std::printf("TOTAL\t%s\t%s\n", qPrintable(format_number(state.current_total_emissions)),
                    qPrintable(format_number(state.current_total_sequestration)));
        std::printf("options\t%s\n", qPrintable(format_number(state.calc_count)));
        time.print();
        // The mitigation search's trials count too: the options' figures lack them.
        if (!run.reported_problems.isEmpty()) say_left_out(run.reported_problems, "these results");
        if (!run.reported_problems.isEmpty() || !notes.unknown.isEmpty() ||
            !notes.no_quantity_given.isEmpty())
            return kLeftOutStatus;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestran_bench_run: %s\n", e.what());
        return 1;
    }
    return 0;
}
