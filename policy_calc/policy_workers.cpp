#include "policy_workers.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "policy_evaluation.h"
#include "resident_capacity.h"
#include "run_progress.h"

namespace kestran {
namespace {

// A run of consecutive rows one worker evaluates at a time, with what it gave. Workers take
// blocks in row order, so the rows the calling thread waits for are the ones being worked on.
struct Block {
    int first = 0;
    int last = 0;
    PolicyCalcRows rows;
    QStringList problems;
    MissingFactorRows missing_rows;
};

// Blocks small enough that the workers finish close together, large enough that taking one
// costs nothing beside its rows.
std::vector<Block> blocks_of(int row_count, int workers) {
    const int size = std::clamp(row_count / (workers * 16), 1, 128);
    std::vector<Block> blocks;
    for (int first = 1; first <= row_count; first += size)
        blocks.push_back({first, std::min(first + size - 1, row_count), {}, {}, {}});
    return blocks;
}

void add_problems(QStringList& into, const QStringList& found) {
    for (const QString& name : found)
        if (!into.contains(name)) into << name;
}

}  // namespace

int policy_worker_count(int requested) {
    return requested > 0 ? requested : std::max(1, QThread::idealThreadCount());
}

PolicyCalcRows evaluate_rows_on_workers(PolicyEvaluator& evaluator, int row_count, int workers,
                                        std::size_t most_rows, const RowEvaluation& evaluate_row,
                                        RunProgress& progress,
                                        const std::function<void(int row)>& row_done) {
    PolicyCalcRows rows;
    rows.reserve(most_rows);
    ResidentAhead<PolicyCalcRow> resident(rows);
    if (workers <= 1 || row_count <= 1) {
        const std::size_t most_per_row =
            row_count > 0 ? most_rows / static_cast<std::size_t>(row_count) : 0;
        for (int r = 1; r <= row_count; ++r) {
            progress.let_events_run();
            resident.before_adding(most_per_row);
            evaluate_row(evaluator, r, rows);
            row_done(r);
        }
        return rows;
    }

    std::vector<Block> blocks = blocks_of(row_count, workers);
    // One flag per block, set once its rows are evaluated (or given up after a failure), so that
    // the calling thread can follow the rows in order, woken once a block rather than once a row.
    std::vector<std::atomic<int>> finished(blocks.size());
    std::atomic<std::size_t> next_block{0};
    std::atomic<bool> failed{false};
    std::mutex failure_mutex;
    std::exception_ptr failure;
    const std::size_t thread_count =
        std::min<std::size_t>(static_cast<std::size_t>(workers), blocks.size());
    std::vector<PolicyEvaluator> evaluators;
    evaluators.reserve(thread_count);
    const QChar separator = evaluator.decimal_separator.isEmpty()
                                ? QLatin1Char('.')
                                : evaluator.decimal_separator.at(0);
    for (std::size_t w = 0; w < thread_count; ++w)
        evaluators.push_back({evaluator.core,
                              evaluator.tables,
                              evaluator.gwp,
                              evaluator.decimal_separator,
                              clsEquation(separator),
                              {},
                              {}});
    const auto work = [&](PolicyEvaluator& own) {
        for (std::size_t b = next_block++; b < blocks.size(); b = next_block++) {
            Block& block = blocks[b];
            try {
                for (int r = block.first;
                     r <= block.last && !failed.load(std::memory_order_relaxed); ++r)
                    evaluate_row(own, r, block.rows);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(failure_mutex);
                if (!failure) failure = std::current_exception();
                failed = true;
            }
            block.problems = std::move(own.problems);
            own.problems.clear();
            block.missing_rows = std::exchange(own.missing_rows, {});
            // Also after a failure, so that the calling thread's wait ends.
            finished[b].store(1, std::memory_order_release);
            finished[b].notify_one();
        }
    };
    {
        std::vector<std::jthread> threads;
        threads.reserve(thread_count);
        for (PolicyEvaluator& own : evaluators) threads.emplace_back(work, std::ref(own));
        // Each block is merged as soon as it is finished, while the workers go on, and let go, so
        // that the pass's rows are held about once, not twice, and workers reuse the memory.
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            Block& block = blocks[b];
            for (int r = block.first; r <= block.last; ++r) {
                progress.let_events_run();
                if (r == block.first) finished[b].wait(0, std::memory_order_acquire);
                row_done(r);
            }
            resident.before_adding(block.rows.size());
            std::move(block.rows.begin(), block.rows.end(), std::back_inserter(rows));
            PolicyCalcRows().swap(block.rows);
            add_problems(evaluator.problems, block.problems);
            evaluator.missing_rows.add(block.missing_rows);
        }
    }
    if (failure) std::rethrow_exception(failure);
    return rows;
}

}  // namespace kestran
