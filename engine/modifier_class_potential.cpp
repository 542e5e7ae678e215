#include "modifier_class_potential.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>
#include <future>
#include <memory>
#include <utility>
#include <vector>

#include "assessment_run.h"
#include "calc_row_totals.h"
#include "class_range_lists.h"
#include "component_calculation.h"
#include "core_data_scope.h"
#include "database.h"
#include "grid_titles.h"
#include "lowest_impacts.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "record_values.h"
#include "result_cells.h"
#include "run_workspace.h"
#include "text_routines.h"
#include "workspace_rows.h"

namespace kestran {
namespace {

// The figures whose range a class row shows, and the grid columns they go to.
enum Kind { kEmissions, kSequestration, kYears, kKindCount };
constexpr int kRangeColumn[kKindCount] = {ModMitiCol::CO2e, ModMitiCol::Sequestration,
                                          ModMitiCol::Years};

struct Ends {
    double low = 0;
    double high = 0;
};

// What the class summary reads of one row of `Mitigation Options`.
struct Option {
    long long component = 0;
    QString modifiers;
    std::array<Ends, kKindCount> figures;
    QString impacts;
    QString quality;
};

// A figure cell holds one number; the years of an option whose calculations give several are
// written as the smallest and the largest joined by " to ", and each end counts for its side.
Ends figure_ends(const QString& text, QChar sep) {
    const qsizetype to = text.indexOf(QStringLiteral(" to "));
    if (to < 0) {
        const double v = cell_number(text, sep);
        return {v, v};
    }
    return {cell_number(text.left(to), sep), cell_number(text.mid(to + 4), sep)};
}

// Hands every option to `visit` in stored order, one row at a time: a large farm has a hundred
// thousand options, too many to hold as a recordset beside the grids they came from.
template <typename Visit>
void read_stored_options(Database& db, QChar sep, Visit&& visit) {
    TableRows rows(db, QStringLiteral("Mitigation Options"),
                   {QStringLiteral("Comp ID"), QStringLiteral("Modifiers"), QStringLiteral("tCO2e"),
                    QStringLiteral("tCO2 seq"), QStringLiteral("Years"),
                    QStringLiteral("Other impacts"), QStringLiteral("Data quality")});
    Option option;
    while (rows.next()) {
        option.component = rows.whole(0);
        option.modifiers = rows.text(1);
        for (int k = 0; k < kKindCount; ++k) option.figures[k] = figure_ends(rows.text(k + 2), sep);
        option.impacts = rows.text(5);
        option.quality = rows.text(6);
        visit(option);
    }
}

// Hands every option to `visit` from the grids `Mitigation Options` is written from, as the
// table would give them back: the component ID as stored, the figures' texts unchanged. The
// key's outer dashes are left off, which the split into classes passes over anyway.
template <typename Visit>
void read_held_options(const Grid& option_ids, const Grid& option_display, QChar sep,
                       Visit&& visit) {
    constexpr int kFigureColumn[kKindCount] = {ResultCol::CO2e, ResultCol::Sequestration,
                                               ResultCol::Years};
    Option option;
    for (int r = 1; r < option_ids.Rows(); ++r) {
        option.component = cell_whole_id(option_ids.TextMatrix(r, MitiIdCol::CompId), sep);
        option.modifiers = option_ids.TextMatrix(r, MitiIdCol::Modifiers);
        for (int k = 0; k < kKindCount; ++k)
            option.figures[k] = figure_ends(option_display.TextMatrix(r, kFigureColumn[k]), sep);
        option.impacts = option_display.TextMatrix(r, ResultCol::OtherImpacts);
        option.quality = option_display.TextMatrix(r, ResultCol::DataQuality);
        visit(option);
    }
}

// One component's lowest and highest figures among the options that hold the class. Each end
// remembers when it was last replaced: the range sums the ends in that order, as the lists that
// move a replaced entry to their end always have.
struct ComponentRange {
    long long id = 0;
    std::array<Ends, kKindCount> ends;
    std::array<unsigned long long, kKindCount> low_stamp{};
    std::array<unsigned long long, kKindCount> high_stamp{};
};

class ClassSummary {
  public:
    explicit ClassSummary(const QString& class_text) : class_text_(class_text) {}

    const QString& class_text() const { return class_text_; }
    bool empty() const { return components_.empty(); }

    void add(const Option& option, ListModel& pairs, QChar sep) {
        auto it = std::find_if(components_.begin(), components_.end(),
                               [&](const ComponentRange& c) { return c.id == option.component; });
        if (it == components_.end()) {
            ComponentRange range{option.component, option.figures, {}, {}};
            for (int k = 0; k < kKindCount; ++k) {
                range.low_stamp[k] = ++clock_;
                range.high_stamp[k] = ++clock_;
            }
            components_.push_back(range);
            first_qualities_ << option.quality;
        } else {
            for (int k = 0; k < kKindCount; ++k) {
                if (option.figures[k].low < it->ends[k].low) {
                    it->ends[k].low = option.figures[k].low;
                    it->low_stamp[k] = ++clock_;
                }
                if (option.figures[k].high > it->ends[k].high) {
                    it->ends[k].high = option.figures[k].high;
                    it->high_stamp[k] = ++clock_;
                }
            }
        }
        // Impacts come from the first component's options only.
        if (components_.size() == 1) merge_lowest_impacts(option.impacts, pairs, impacts_, sep);
    }

    QString component_ids() const {
        QStringList ids;
        for (const ComponentRange& c : components_) ids << QString::number(c.id);
        return ids.join(QLatin1Char('-'));
    }

    QString component_names(const CoreLookupTables& tables) const {
        QStringList names;
        for (const ComponentRange& c : components_) names << get_component_name(tables, c.id);
        return names.join(QLatin1Char('-'));
    }

    // The lowest sum over the components' lowest figures and the highest over their highest,
    // rounded to 2 decimals; one number when the unrounded sums are equal.
    QString range_text(Kind kind, QChar sep) const {
        const double low = sum_in_stamp_order(kind, &Ends::low, &ComponentRange::low_stamp);
        const double high = sum_in_stamp_order(kind, &Ends::high, &ComponentRange::high_stamp);
        return kestran::range_text(low, high, sep);
    }

    QString impacts_text() const { return impact_list_text(impacts_); }

    // The mean of the components' first data-quality figures, as an expression to be solved.
    QString quality_expression() const {
        return QLatin1Char('(') + first_qualities_.join(QLatin1Char('+')) + QStringLiteral(")/") +
               QString::number(first_qualities_.size());
    }

  private:
    double sum_in_stamp_order(
        Kind kind, double Ends::*end,
        std::array<unsigned long long, kKindCount> ComponentRange::*stamp) const {
        std::vector<std::pair<unsigned long long, double>> entries;
        for (const ComponentRange& c : components_)
            entries.emplace_back((c.*stamp)[kind], c.ends[kind].*end);
        std::sort(entries.begin(), entries.end());
        double sum = 0;
        for (const auto& entry : entries) sum += entry.second;
        return sum;
    }

    QString class_text_;
    std::vector<ComponentRange> components_;
    QStringList first_qualities_;
    ListModel impacts_;
    unsigned long long clock_ = 0;
};

QString class_label(const CoreLookupTables& tables, const QString& class_text) {
    return QLatin1Char(' ') + get_modifier_name(tables, get_class_modifier_id(tables, class_text)) +
           QStringLiteral(": ") + get_class_name(tables, loose_id(class_text));
}

QString class_economics(RunCoreData& core, long long class_id) {
    const RunCoreData::ClassCosts* costs = core.class_costs(class_id);
    QString text =
        costs ? class_costs_text(costs->capital, costs->annual, 0) + QLatin1Char('#') : QString();
    return text + core.class_economics(class_id);
}

// The evaluator works out the mean of the components' data quality. A figure it cannot read
// is recorded for the user and the mean shown as 0.
double average_quality(AssessmentRun& run, const ClassSummary& summary, const QString& label) {
    return solve_text(run, summary.quality_expression(),
                      [&] { return QStringLiteral("Data quality of %1").arg(label.trimmed()); })
        .value_or(0);
}

// The options `read_options` hands over, one at a time, to the visitor it is given, summed up
// for each class of `classes`. Reads nothing of the run and writes only `pairs`, the impacts'
// work list.
template <typename ReadOptions>
std::vector<ClassSummary> gather_class_summaries(const ListModel& classes, ListModel& pairs,
                                                 QChar sep, ReadOptions&& read_options) {
    std::vector<ClassSummary> summaries;
    summaries.reserve(static_cast<std::size_t>(classes.ListCount()));
    for (int k = 0; k < classes.ListCount(); ++k) summaries.emplace_back(classes.List(k));
    // Every option is read once and counted for each class its key holds: the IDs between its
    // dashes, so class 5 is not found in -15-. A class listed twice is summed twice.
    QHash<QString, std::vector<std::size_t>> summaries_of_class;
    for (std::size_t k = 0; k < summaries.size(); ++k)
        summaries_of_class[summaries[k].class_text()].push_back(k);
    std::vector<std::size_t> holding;
    QString class_key;
    read_options([&](const Option& option) {
        holding.clear();
        for (const QStringView id :
             QStringView(option.modifiers).split(QLatin1Char('-'), Qt::SkipEmptyParts)) {
            class_key.resize(id.size());
            std::copy(id.begin(), id.end(), class_key.begin());
            const auto found = summaries_of_class.constFind(class_key);
            if (found != summaries_of_class.constEnd())
                holding.insert(holding.end(), found->begin(), found->end());
        }
        std::sort(holding.begin(), holding.end());
        holding.erase(std::unique(holding.begin(), holding.end()), holding.end());
        for (std::size_t k : holding) summaries[k].add(option, pairs, sep);
    });
    return summaries;
}

// The class rows: one per class that some option holds.
void write_class_rows(AssessmentRun& run, const std::vector<ClassSummary>& summaries) {
    RunContext& ctx = run.ctx;
    const CoreLookupTables& tables = run.state.core_lookup_tables;
    const QChar sep = run.state.decimal_char();
    Grid& display = ctx.miti.ModMitiGridDisplay;
    Grid& ids = ctx.miti.ModMitiGridID;
    const int class_count = static_cast<int>(summaries.size());
    // A class listed twice is looked up once; the class tables are read once for the run.
    const CoreDataScope core_data(run, CoreDataScope::kShare);
    RunCoreData& core = *run.core;
    QHash<long long, QString> economics_of_class;
    const QString bar = QStringLiteral("ProgressBar_Rep1b");
    run.progress.set_max(bar, class_count - 1);
    for (int k = 0; k < class_count; ++k) {
        run.progress.let_events_run();
        const ClassSummary& summary = summaries[static_cast<std::size_t>(k)];
        if (!summary.empty()) {
            const QString& class_text = summary.class_text();
            const long long class_id = loose_id(class_text);
            const int row = append_row(display);
            append_row(ids);
            ids.setTextMatrix(row, ModMitiIdCol::ClassId, class_text);
            ids.setTextMatrix(row, ModMitiIdCol::ComponentIds, summary.component_ids());
            display.setTextMatrix(row, ModMitiCol::ClassName, class_label(tables, class_text));
            display.setTextMatrix(row, ModMitiCol::Components, summary.component_names(tables));
            for (int kind = 0; kind < kKindCount; ++kind)
                display.setTextMatrix(row, kRangeColumn[kind],
                                      summary.range_text(static_cast<Kind>(kind), sep));
            display.setTextMatrix(row, ModMitiCol::OtherImpacts, summary.impacts_text());
            auto economics = economics_of_class.constFind(class_id);
            if (economics == economics_of_class.cend())
                economics = economics_of_class.insert(class_id, class_economics(core, class_id));
            display.setTextMatrix(row, ModMitiCol::Economics, *economics);
            display.setTextMatrix(
                row, ModMitiCol::DataQuality,
                format_number(
                    average_quality(run, summary, display.TextMatrix(row, ModMitiCol::ClassName)),
                    sep));
        }
        run.progress.set_value(bar, k);
    }
}

// Empties the class grids to their headers; false when there are no classes to summarise.
bool set_up_class_grids(RunContext& ctx) {
    set_up_with_headers(ctx.miti.ModMitiGridDisplay, ModMitiCol::Count, titles::ModMitiGridDisplay);
    set_up_with_headers(ctx.miti.ModMitiGridID, ModMitiIdCol::Count);
    return ctx.modifiers.lstUniqueVMC.ListCount() > 0;
}

}  // namespace

void miti_mod_cross2(AssessmentRun& run) {
    RunContext& ctx = run.ctx;
    if (!set_up_class_grids(ctx)) return;
    const QChar sep = run.state.decimal_char();
    std::vector<ClassSummary> summaries;
    {
        WorkspaceScope workspace(run);
        summaries = gather_class_summaries(
            ctx.modifiers.lstUniqueVMC, ctx.impacts.Imp_List, sep,
            [&](auto&& visit) { read_stored_options(workspace.db(), sep, visit); });
    }
    write_class_rows(run, summaries);
}

void miti_mod_cross2(AssessmentRun& run, const Grid& option_ids, const Grid& option_display,
                     const std::function<void()>& meanwhile) {
    RunContext& ctx = run.ctx;
    if (!set_up_class_grids(ctx)) {
        meanwhile();
        return;
    }
    const QChar sep = run.state.decimal_char();
    // The grids are only read on both sides; a failure of `meanwhile` waits for the gathering
    // to end before it goes on its way.
    std::future<std::vector<ClassSummary>> gathered = std::async(std::launch::async, [&] {
        return gather_class_summaries(
            ctx.modifiers.lstUniqueVMC, ctx.impacts.Imp_List, sep,
            [&](auto&& visit) { read_held_options(option_ids, option_display, sep, visit); });
    });
    meanwhile();
    write_class_rows(run, gathered.get());
}

}  // namespace kestran
