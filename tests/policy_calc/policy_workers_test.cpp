#include "policy_workers.h"

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>
#include <thread>

#include "calc_policy_impact.h"
#include "database.h"
#include "policy_bench_project.h"
#include "policy_calc_fixture.h"
#include "policy_evaluation.h"
#include "run_core_data.h"

namespace kestran::test {
namespace {

// Rows as the grid shows them, every cell.
std::vector<QStringList> cells_of(const Grid& grid) {
    std::vector<QStringList> rows;
    for (int r = 0; r < grid.Rows(); ++r) rows.push_back(row_cells(grid, r));
    return rows;
}

// A progress display that notes which thread touched it.
class ThreadNotingProgress : public BarProgress {
  public:
    void set_value(const QString& bar, int value) override {
        note_thread();
        BarProgress::set_value(bar, value);
    }
    void let_events_run() override {
        note_thread();
        ++events_let_run;
        BarProgress::let_events_run();
    }
    void note_thread() {
        if (std::this_thread::get_id() != owner) ++calls_from_other_threads;
    }

    const std::thread::id owner = std::this_thread::get_id();
    int calls_from_other_threads = 0;
    int events_let_run = 0;
};

class PolicyWorkersTest : public PolicyCalcTest {
  protected:
    // What a run over rows 1..`row_count` on `workers` threads gave: each row's value tells its
    // row and place, rows give 0, 1 or 2 rows, and some name problems, several more than once.
    struct Outcome {
        std::vector<std::pair<int, double>> rows;
        QStringList problems;
        std::vector<int> progress;
        int events = 0;
        int calls_from_other_threads = 0;
    };

    Outcome run_rows(int row_count, int workers) {
        RunCoreData data(state.core_db_path);
        const auto tables = state.core_lookup_tables();
        PolicyEvaluator evaluator{data,          *tables, state.gwp(), state.decimal_separator,
                                  clsEquation(), {},      {}};
        ThreadNotingProgress shown;
        Outcome outcome;
        const RowEvaluation evaluate = [](PolicyEvaluator& own, int r, PolicyCalcRows& rows) {
            for (int k = 0; k < r % 3; ++k) {
                PolicyCalcRow row;
                row.fixed_mod_row = r;
                row.value = r * 10 + k;
                rows.push_back(row);
            }
            if (r % 5 == 0) {
                const QString name = QStringLiteral("problem %1").arg(r % 35 / 5);
                if (!own.problems.contains(name)) own.problems << name;
            }
        };
        const PolicyCalcRows rows =
            evaluate_rows_on_workers(evaluator, row_count, workers, 0, evaluate, shown, [&](int r) {
                shown.note_thread();
                outcome.progress.push_back(r);
            });
        for (const PolicyCalcRow& row : rows)
            outcome.rows.emplace_back(row.fixed_mod_row, row.value);
        outcome.problems = evaluator.problems;
        outcome.events = shown.events_let_run;
        outcome.calls_from_other_threads = shown.calls_from_other_threads;
        return outcome;
    }
};

TEST_F(PolicyWorkersTest, RowsAndProblemsComeInRowOrderWhateverTheWorkers) {
    const Outcome one = run_rows(1000, 1);
    ASSERT_EQ(one.rows.size(), 1000u);  // 334 rows give one, 333 give two
    EXPECT_EQ(one.problems.size(), 7);
    EXPECT_EQ(one.problems.front(), QStringLiteral("problem 1"));
    std::vector<int> every_row(1000);
    std::iota(every_row.begin(), every_row.end(), 1);
    for (const int workers : {2, 3, 8}) {
        SCOPED_TRACE(workers);
        const Outcome many = run_rows(1000, workers);
        EXPECT_EQ(many.rows, one.rows);
        EXPECT_EQ(many.problems, one.problems);
        EXPECT_EQ(many.progress, every_row);
        EXPECT_EQ(many.events, 1000);
        EXPECT_EQ(many.calls_from_other_threads, 0);
    }
}

TEST_F(PolicyWorkersTest, NoRowsGiveNothing) {
    for (const int workers : {1, 8}) {
        const Outcome none = run_rows(0, workers);
        EXPECT_TRUE(none.rows.empty());
        EXPECT_TRUE(none.progress.empty());
        EXPECT_EQ(none.events, 0);
    }
}

TEST_F(PolicyWorkersTest, AFailingRowEndsTheRunWithItsErrorOnTheCallingThread) {
    RunCoreData data(state.core_db_path);
    const auto tables = state.core_lookup_tables();
    PolicyEvaluator evaluator{data,          *tables, state.gwp(), state.decimal_separator,
                              clsEquation(), {},      {}};
    int rows_done = 0;
    EXPECT_THROW(evaluate_rows_on_workers(
                     evaluator, 2000, 8, 0,
                     [](PolicyEvaluator&, int r, PolicyCalcRows&) {
                         if (r == 777) throw std::runtime_error("no memory left");
                     },
                     progress, [&](int) { ++rows_done; }),
                 std::runtime_error);
    EXPECT_EQ(rows_done, 2000);
}

// The benchmark's generated project, cut short, with two calculations that cannot be solved for
// some of the rows' quantities (the square root of a negative number): which one is named first
// depends on the row where each first fails.
class GeneratedProjectTest : public ::testing::Test {
  protected:
    GeneratedProjectTest() {
        build_policy_bench_project(generated, 2000);
        Database db = Database::open(generated.state.core_db_path);
        db.execute(
            QStringLiteral("INSERT INTO [Calculations] VALUES "
                           "(1023, 102, 0, 1, 0, 'sqr(95-~2~)', '', 0, 0), "
                           "(1033, 103, 0, 1, 0, 'sqr(~3~-60)*CH4', '', 0, 3)"));
    }

    struct Results {
        std::vector<QStringList> baseline, future, total, by_circumstances, by_component;
        std::vector<std::string> references;
        std::vector<ScriptedDialogService::Asked> messages;
        std::vector<int> progress;
        int calls_from_other_threads = 0;
    };

    Results run_on(int workers) {
        PolicyProject project = generated.project;
        ScriptedDialogService dialogs;
        dialogs.answer_msgbox(msgbox::OK);
        ThreadNotingProgress shown;
        PolicyRun run(project, generated.state, shown, dialogs);
        run.worker_count = workers;
        EXPECT_TRUE(calc_policy_impact(run));
        const QChar separator = generated.state.decimal_char();
        return {cells_of(policy_calcs_grid(run.PolicyCalcsGrid_Baseline, separator)),
                cells_of(policy_calcs_grid(run.PolicyCalcsGrid_Future, separator)),
                cells_of(project.PolicyRep1Grid),
                cells_of(project.PolicyRep2Grid),
                cells_of(project.PolicyRep3Grid),
                texts(project.RefList),
                dialogs.asked(),
                shown.history[QStringLiteral("ProgressBar2")],
                shown.calls_from_other_threads};
    }

    GeneratedPolicyProject generated;
};

TEST_F(GeneratedProjectTest, OneAndEightWorkersGiveTheSameResults) {
    const Results one = run_on(1);
    // The header, thirty calculations a row, and the two new ones where they can be solved.
    ASSERT_GT(one.baseline.size(), 1u + 2000 * 30);
    ASSERT_LT(one.baseline.size(), 1u + 2000 * 32);
    ASSERT_EQ(one.messages.size(), 1u);
    EXPECT_EQ(one.messages[0].title, QStringLiteral("Missing data"));
    // Each with the evaluator's reason, as the farm run gives it.
    EXPECT_TRUE(one.messages[0].prompt.contains(
        QStringLiteral("calculation 1033: Invalid procedure call or argument\n")))
        << one.messages[0].prompt.toStdString();
    EXPECT_TRUE(one.messages[0].prompt.endsWith(
        QStringLiteral("calculation 1023: Invalid procedure call or argument")))
        << one.messages[0].prompt.toStdString();

    const Results eight = run_on(8);
    EXPECT_EQ(eight.baseline, one.baseline);
    EXPECT_EQ(eight.future, one.future);
    EXPECT_EQ(eight.total, one.total);
    EXPECT_EQ(eight.by_circumstances, one.by_circumstances);
    EXPECT_EQ(eight.by_component, one.by_component);
    EXPECT_EQ(eight.references, one.references);
    ASSERT_EQ(eight.messages.size(), 1u);
    EXPECT_EQ(eight.messages[0].prompt, one.messages[0].prompt);
    std::vector<int> steps(4001);
    std::iota(steps.begin(), steps.end(), 0);
    EXPECT_EQ(eight.progress, steps);
    EXPECT_EQ(eight.calls_from_other_threads, 0);
}

}  // namespace
}  // namespace kestran::test
