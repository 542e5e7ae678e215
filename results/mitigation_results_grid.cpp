#include "mitigation_results_grid.h"

#include <QHash>
#include <QStringList>
#include <QThreadPool>
#include <algorithm>
#include <deque>
#include <exception>
#include <future>
#include <memory>
#include <span>
#include <vector>

#include "assessment_run.h"
#include "calc_row_totals.h"
#include "calculation_problems.h"
#include "dash_list.h"
#include "grid_titles.h"
#include "number_text.h"
#include "result_cells.h"

namespace kestran {
namespace {

// What the records of one option add up to.
struct OptionSums {
    bool has_records = false;
    CalcRowTotals totals;
    double years = 0;  // an option's years are added up, not taken as a range
    ListModel impacts;
    QStringList modifier_keys;
    long long component_id = 0;  // of the option's last record
    QString class_list;
    // The records whose figures are too large to add up, in the order met; they are recorded as
    // problems when the option's row is written.
    std::vector<CalcRecord> too_large;
    // A record that could not be read: thrown when the option's row is reached, after the
    // problems met before it are recorded.
    std::exception_ptr failure;
};

// The rows of MitiCalcsGrid, the rows `Miti Calcs` has just been rewritten from, grouped by
// option 1..`options` and in grid order within each: each option sees its records in the order
// a query of the table for its number alone would return them. IDs read as the table stores
// them; records of other numbers belong to no option. A search writes hundreds of thousands of
// records, so the options are summed one at a time from this index rather than all at once.
class OptionRecords {
  public:
    OptionRecords(Grid& calcs, int options, QChar sep)
        : first_(static_cast<std::size_t>(options) + 2, 0) {
        std::vector<int> option_of(static_cast<std::size_t>(std::max(calcs.Rows(), 1)), 0);
        QString buffer;
        for (int r = 1; r < calcs.Rows(); ++r) {
            const long long id =
                cell_whole_id(calcs.TextView(r, CalcCol::MitigationId, buffer), sep);
            if (id < 1 || id > options) continue;
            option_of[static_cast<std::size_t>(r)] = static_cast<int>(id);
            ++first_[static_cast<std::size_t>(id) + 1];
        }
        for (std::size_t i = 1; i < first_.size(); ++i) first_[i] += first_[i - 1];
        rows_.resize(static_cast<std::size_t>(first_.back()));
        std::vector<int> next(first_.begin(), first_.end() - 1);
        for (int r = 1; r < calcs.Rows(); ++r)
            if (const int id = option_of[static_cast<std::size_t>(r)])
                rows_[static_cast<std::size_t>(next[static_cast<std::size_t>(id)]++)] = r;
    }

    std::span<const int> rows_of(int id) const {
        const auto at = static_cast<std::size_t>(id);
        return std::span<const int>(rows_).subspan(
            static_cast<std::size_t>(first_[at]),
            static_cast<std::size_t>(first_[at + 1] - first_[at]));
    }

  private:
    std::vector<int> first_;  // where each option's rows start in rows_
    std::vector<int> rows_;
};

// The search stores each record's value as a number, whose text is written out only to be
// read back here: the number as that text reads is taken straight from the cell. A value that
// reads as 0 (zero itself, one too large to be written, a cell of text) goes the text route.
double record_value(const Grid& calcs, int r, QChar sep, QString& buffer) {
    const double value = calcs.Number(r, CalcCol::Value);
    return value != 0 ? value : cell_number(calcs.TextView(r, CalcCol::Value, buffer), sep);
}

// Sums the records of one option into `option`, which starts empty. Cells are read as views
// through `buffer`, each used up before the next is read: a search writes hundreds of
// thousands of records, and a copy of every cell's text was a good part of summing them. Only
// reads the grid, so options are summed on several threads.
void sum_option(const Grid& calcs, const Gwp& gwp, QChar sep, std::span<const int> rows,
                OptionSums& option, QString& buffer) {
    const auto whole_id = [&](int r, int col) {
        return cell_whole_id(calcs.TextView(r, col, buffer), sep);
    };
    for (const int r : rows) {
        CalcRecord record;
        record.component_id = whole_id(r, CalcCol::CompId);
        record.calc_id = whole_id(r, CalcCol::CalcId);
        record.impact_cat = whole_id(r, CalcCol::ImpactCat);
        record.value_id = static_cast<int>(whole_id(r, CalcCol::ValueId));
        record.value = record_value(calcs, r, sep, buffer);
        record.quality = cell_value(calcs, r, CalcCol::DataQuality, sep, buffer);

        option.has_records = true;
        option.component_id = record.component_id;
        if (!option.totals.add(record, gwp) || !add_impact_score(record, option.impacts, sep))
            option.too_large.push_back(record);
        else if (record.value_id == kValueYears)
            option.years += record.value;
        // The class list takes each class once, so a key repeated record after record is
        // kept once.
        const QStringView modifiers = calcs.TextView(r, CalcCol::Modifiers, buffer);
        if (!modifiers.isEmpty() &&
            (option.modifier_keys.isEmpty() || option.modifier_keys.last() != modifiers))
            option.modifier_keys << modifiers.toString();
    }
}

// The class list of each distinct run of keys, worked out once: most options repeat the keys
// of others. A search whose options all differ would fill the memory with lists asked for
// once, so the lists kept are dropped whenever they reach a few thousand.
class ClassLists {
  public:
    QString of(const QStringList& modifier_keys) {
        const QString joined = modifier_keys.join(QLatin1Char(' '));
        auto it = lists_.constFind(joined);
        if (it != lists_.cend()) return *it;
        if (lists_.size() == kMaxKept) lists_.clear();
        return *lists_.insert(joined, class_list_of_keys(modifier_keys));
    }

  private:
    static constexpr qsizetype kMaxKept = 4096;
    QHash<QString, QString> lists_;
};

// Sums the options `first` to `last`, each with its class list, until one fails to be read.
std::vector<OptionSums> sum_options(const Grid& calcs, const OptionRecords& records, const Gwp& gwp,
                                    QChar sep, int first, int last) {
    std::vector<OptionSums> sums(static_cast<std::size_t>(last - first + 1));
    ClassLists class_lists;
    QString buffer;
    for (int id = first; id <= last; ++id) {
        OptionSums& option = sums[static_cast<std::size_t>(id - first)];
        try {
            sum_option(calcs, gwp, sep, records.rows_of(id), option, buffer);
        } catch (...) {
            option.failure = std::current_exception();
            break;
        }
        option.class_list = class_lists.of(option.modifier_keys);
    }
    return sums;
}

// The options' sums, worked out a block at a time by a few threads ahead of the calling thread,
// which takes them in option order to write their rows. The blocks go to the program's pool of
// threads, which outlive the run: a thread started for each block, with memory of its own to
// bring in, cost a good part of what the summing gained.
class SumsAhead {
  public:
    SumsAhead(const Grid& calcs, const OptionRecords& records, const Gwp& gwp, QChar sep,
              int options)
        : calcs_(calcs), records_(records), gwp_(gwp), sep_(sep), options_(options) {
        while (next_first_ <= options_ && ahead_.size() < kBlocksAhead) sum_next_block();
    }

    // The sums of option `id`, for 1 to the number of options in turn.
    const OptionSums& of(int id) {
        if ((id - 1) % kOptionsPerBlock == 0) {
            block_ = ahead_.front().sums.get();
            ahead_.pop_front();
            if (next_first_ <= options_) sum_next_block();
        }
        return block_[static_cast<std::size_t>((id - 1) % kOptionsPerBlock)];
    }

  private:
    using Block = std::vector<OptionSums>;
    // A block handed to the pool; waited for when dropped unfinished (a run failing), since
    // its summing reads the grid and the records.
    struct PendingBlock {
        explicit PendingBlock(std::future<Block> s) : sums(std::move(s)) {}
        ~PendingBlock() {
            if (sums.valid()) sums.wait();
        }
        std::future<Block> sums;
    };
    static constexpr int kOptionsPerBlock = 512;
    static constexpr std::size_t kBlocksAhead = 4;

    void sum_next_block() {
        const int first = next_first_;
        const int last = std::min(first + kOptionsPerBlock - 1, options_);
        auto task = std::make_shared<std::packaged_task<Block()>>(
            [this, first, last] { return sum_options(calcs_, records_, gwp_, sep_, first, last); });
        ahead_.emplace_back(task->get_future());
        next_first_ = last + 1;
        QThreadPool::globalInstance()->start([task] { (*task)(); });
    }

    const Grid& calcs_;
    const OptionRecords& records_;
    const Gwp gwp_;
    const QChar sep_;
    const int options_;
    int next_first_ = 1;
    Block block_;
    // Last, so that its blocks are waited for before anything they read goes.
    std::deque<PendingBlock> ahead_;
};

}  // namespace

void build_mitigation_results_grid(AssessmentRun& run) {
    RunContext& ctx = run.ctx;
    const QChar sep = run.state.decimal_char();
    const Gwp gwp = run.state.gwp();
    const int options = run.state.calc_count;
    run.progress.set_max(QStringLiteral("ProgressBar_Comp2"), options > 0 ? options : 1);
    Grid& calcs = ctx.calc.MitiCalcsGrid;
    const OptionRecords records(calcs, std::max(options, 0), sep);
    // The threads that sum the options only read the records, so their empty impact
    // categories are set to "0" first.
    {
        QString buffer;
        for (int id = 1; id <= options; ++id)
            for (const int r : records.rows_of(id))
                zero_if_empty(calcs, r, CalcCol::ImpactCat, buffer);
    }

    // One row per option; a run without options gets one empty row.
    Grid& display = ctx.miti.MitiGridDisplay;
    Grid& ids = ctx.miti.MitiGridID;
    const int rows = std::max(options, 1);
    display.setRows(1 + rows);
    ids.setRows(1 + rows);
    SumsAhead sums(calcs, records, gwp, sep, options);
    // Options are numbered without gaps, so only a run without options meets an option without
    // records: its row ends the grids, empty but for 0 in the rounded columns. The options
    // after it are still summed, for the figures too large to add up that they hold.
    bool ended = false;
    const OptionSums no_option;
    for (int id = 1; id <= rows; ++id) {
        const OptionSums& option = id <= options ? sums.of(id) : no_option;
        for (const CalcRecord& record : option.too_large) record_too_large(run, record);
        if (option.failure) std::rethrow_exception(option.failure);
        if (ended) continue;
        run.progress.let_events_run();
        if (!option.has_records) {
            display.setRows(id + 1);
            ids.setRows(id + 1);
            for (const int col : {ResultCol::MJ, ResultCol::CO2e, ResultCol::Sequestration,
                                  ResultCol::Years, ResultCol::Economics, ResultCol::DataQuality})
                display.setTextMatrix(id, col, QStringLiteral("0"));
            ended = true;
            continue;
        }
        const CalcRowTotals& t = option.totals;
        // Figures are held as numbers: their text is written when a cell is read.
        display.setNumber(id, ResultCol::CO2, t.co2, sep);
        display.setNumber(id, ResultCol::CH4, t.ch4, sep);
        display.setNumber(id, ResultCol::N2O, t.n2o, sep);
        display.setNumber(id, ResultCol::MJ, round_half_even(t.mj, 0), sep);
        display.setNumber(id, ResultCol::CO2e, round_half_even(t.co2e, 3), sep);
        display.setNumber(id, ResultCol::Sequestration, round_half_even(t.sequestration, 3), sep);
        display.setNumber(id, ResultCol::Years, round_half_even(option.years, 0), sep);
        display.setTextMatrix(id, ResultCol::OtherImpacts, impact_list_text(option.impacts));
        display.setNumber(id, ResultCol::Economics, round_half_even(t.economics, 0), sep);
        display.setNumber(id, ResultCol::DataQuality, round_half_even(t.quality_average(), 2), sep);
        ids.setTextMatrix(id, MitiIdCol::CompId, QString::number(option.component_id));
        ids.setTextMatrix(id, MitiIdCol::Modifiers, option.class_list);
        run.progress.set_value(QStringLiteral("ProgressBar_Comp2"), id);
    }
}

}  // namespace kestran
