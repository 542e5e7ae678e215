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
#include "number_in_dash_list.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "record_values.h"
#include "result_cells.h"
#include "run_workspace.h"
#include "text_routines.h"
#include "workspace_rows.h"

namespace kestran {
namespace {

// The figures whose range a class row shows, their kinds in the per-class lists, and the grid
// columns they go to.
enum Kind { kEmissions, kSequestration, kYears, kKindCount };
constexpr int kListKind[kKindCount] = {4, 5, 6};
constexpr int kRangeColumn[kKindCount] = {ModMitiCol::CO2e, ModMitiCol::Sequestration,
                                          ModMitiCol::Years};

// What the class summary reads of one row of `Mitigation Options`: the figures as their texts.
struct Option {
    long long component = 0;
    QString modifiers;
    std::array<QString, kKindCount> figures;
    QString impacts;
    QString quality;
};

// Hands every option to `visit` in stored order, one row at a time: a large farm has a hundred
// thousand options, too many to hold as a recordset beside the grids they came from.
template <typename Visit>
void read_stored_options(Database& db, Visit&& visit) {
    TableRows rows(db, QStringLiteral("Mitigation Options"),
                   {QStringLiteral("Comp ID"), QStringLiteral("Modifiers"), QStringLiteral("tCO2e"),
                    QStringLiteral("tCO2 seq"), QStringLiteral("Years"),
                    QStringLiteral("Other impacts"), QStringLiteral("Data quality")});
    Option option;
    while (rows.next()) {
        option.component = rows.whole(0);
        option.modifiers = rows.text(1);
        for (int k = 0; k < kKindCount; ++k) option.figures[k] = rows.text(k + 2);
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
            option.figures[k] = option_display.TextMatrix(r, kFigureColumn[k]);
        option.impacts = option_display.TextMatrix(r, ResultCol::OtherImpacts);
        option.quality = option_display.TextMatrix(r, ResultCol::DataQuality);
        visit(option);
    }
}

// One class's row as its options build it: each component's lowest and highest figures in the
// class's own pair of range lists, the components met in order, the first component's lowest
// impacts and each component's first data quality.
class ClassSummary {
  public:
    explicit ClassSummary(const QString& class_text) : class_text_(class_text) {}

    const QString& class_text() const { return class_text_; }
    bool empty() const { return component_ids_.isEmpty(); }

    void add(const Option& option, ListModel& pairs, QChar sep) {
        // A figure cell holds one number; years given as the smallest and the largest joined by
        // " to " count each end, the lower end first.
        for (int k = 0; k < kKindCount; ++k) {
            const QString& figure = option.figures[k];
            const qsizetype to = figure.indexOf(QStringLiteral(" to "));
            const QStringList ends =
                to < 0 ? QStringList{figure} : QStringList{figure.left(to), figure.mid(to + 4)};
            for (const QString& end : ends)
                min_max_lists(lowest_, highest_, kListKind[k], end, option.component, sep);
        }
        if (component_ids_.isEmpty() ||
            number_in_dash_list(static_cast<double>(option.component), component_ids_, sep) == 0) {
            if (!component_ids_.isEmpty()) component_ids_ += QLatin1Char('-');
            component_ids_ += QString::number(option.component);
            first_qualities_ << option.quality;
        }
        // Impacts come from the first component's options only.
        if (!component_ids_.contains(QLatin1Char('-')))
            merge_lowest_impacts(option.impacts, pairs, impacts_, sep);
    }

    const QString& component_ids() const { return component_ids_; }

    QString component_names(const CoreLookupTables& tables) const {
        QStringList names;
        for (const QString& id : component_ids_.split(QLatin1Char('-')))
            names << get_component_name(tables, id.toLongLong());
        return names.join(QLatin1Char('-'));
    }

    // The range of one figure into `column` of the display grid's current row.
    void write_range(Grid& display, Kind kind, QChar sep) const {
        max_min_text_from_list(display, kRangeColumn[kind], kListKind[kind], lowest_, highest_,
                               sep);
    }

    QString impacts_text() const { return impact_list_text(impacts_); }

    // The mean of the components' first data-quality figures, as an expression to be solved.
    QString quality_expression() const {
        return QLatin1Char('(') + first_qualities_.join(QLatin1Char('+')) + QStringLiteral(")/") +
               QString::number(first_qualities_.size());
    }

  private:
    QString class_text_;
    ValueKindLists lowest_;
    ValueKindLists highest_;
    QString component_ids_;
    QStringList first_qualities_;
    ListModel impacts_;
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
    const CoreLookupTables& tables = run.lookups();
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
            display.setRow(row);
            for (int kind = 0; kind < kKindCount; ++kind)
                summary.write_range(display, static_cast<Kind>(kind), sep);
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
            [&](auto&& visit) { read_stored_options(workspace.db(), visit); });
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
