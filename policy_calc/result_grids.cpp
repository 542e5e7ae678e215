#include "result_grids.h"

#include <unordered_map>

#include "number_text.h"
#include "one_field_lookups.h"
#include "policy_project.h"
#include "program_state.h"
#include "result_fold.h"

namespace kestran {
namespace {

// A figure as its cell reads back.
double as_written(double value) { return value_as_written(value).value_or(0.0); }

// Rounds a cell half to even, an empty cell counting 0; -0 shows as 0.
void round_cell(Grid& grid, int row, int col, int decimals, QChar separator) {
    QString text = grid.TextMatrix(row, col).trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const double value = parse_number(text).value_or(0.0);
    grid.setTextMatrix(row, col, format_number(round_half_even(value, decimals) + 0.0, separator));
}

QString percent_text(double value, int decimals, QChar separator) {
    return format_number(round_half_even(value, decimals) + 0.0, separator) + QLatin1Char('%');
}

// The entries of an impacts text as (category, score) in order; scores as their text reads.
std::vector<std::pair<long long, double>> impact_pairs(const QString& text) {
    std::vector<std::pair<long long, double>> pairs;
    if (text.isEmpty()) return pairs;
    for (const QString& entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        if (colon < 0) continue;
        QString score = entry.mid(colon + 1).trimmed();
        score.replace(QLatin1Char(','), QLatin1Char('.'));
        pairs.emplace_back(entry.left(colon).trimmed().toLongLong(),
                           parse_number(score).value_or(0.0));
    }
    return pairs;
}

double score_sum(const std::vector<std::pair<long long, double>>& pairs, long long category) {
    double sum = 0;
    for (const auto& [c, score] : pairs)
        if (c == category) sum += score;
    return sum;
}

// Future minus baseline per category: the baseline's categories first, then the future's own.
QString impact_change_text(const QString& baseline, const QString& future, QChar separator) {
    const auto base = impact_pairs(baseline);
    const auto fut = impact_pairs(future);
    std::vector<long long> categories;
    for (const auto& [c, score] : base) categories.push_back(c);
    for (const auto& [c, score] : fut)
        if (std::find(categories.begin(), categories.end(), c) == categories.end())
            categories.push_back(c);
    QString text;
    for (const long long c : categories) {
        if (!text.isEmpty()) text += QLatin1Char(';');
        text += QString::number(c) + QLatin1Char(':') +
                format_number(as_written(score_sum(fut, c)) - as_written(score_sum(base, c)),
                              separator);
    }
    return text;
}

void set_breakdown_header(Grid& grid, const QString& first) {
    grid.Clear();
    grid.setRows(1);
    grid.setCols(10);
    const QString headers[] = {first,
                               QStringLiteral("Baseline / Future"),
                               QStringLiteral("tCO2"),
                               QStringLiteral("tCH4"),
                               QStringLiteral("tN2O"),
                               QStringLiteral("tCO2e"),
                               QStringLiteral("tCO2 Sequestration"),
                               QStringLiteral("Sequestration years"),
                               QStringLiteral("Other impacts"),
                               QStringLiteral("Data quality")};
    for (int c = 0; c < 10; ++c) grid.setTextMatrix(0, c, headers[c]);
}

// A baseline and a future row of a breakdown grid.
void append_pair(Grid& grid, const QString& label, const PolicyFold& baseline,
                 const PolicyFold& future, QChar separator) {
    const int r = grid.Rows();
    grid.setRows(r + 2);
    grid.setTextMatrix(r, 0, label);
    grid.setTextMatrix(r, 1, QStringLiteral("B"));
    baseline.write(grid, r, 1, separator);
    grid.setTextMatrix(r + 1, 1, QStringLiteral("F"));
    future.write(grid, r + 1, 1, separator);
}

void round_breakdown(Grid& grid, QChar separator) {
    for (int r = 1; r < grid.Rows(); ++r) {
        for (int c = 2; c <= 6; ++c) round_cell(grid, r, c, 2, separator);
        round_cell(grid, r, 7, 0, separator);
    }
}

// " modifier: class" for every class of a row key, each once.
QString circumstance_label(const CoreLookupTables& tables, const QString& key) {
    QString label;
    if (key.size() < 2) return label;
    QStringList seen;
    for (const QString& piece : key.mid(1, key.size() - 2).split(QLatin1Char('-'))) {
        if (seen.contains(piece)) continue;
        seen << piece;
        const long long id = piece.trimmed().toLongLong();
        label += QLatin1Char(' ') +
                 get_modifier_name(tables, get_class_modifier_id(tables, QVariant(id))) +
                 QStringLiteral(": ") + get_class_name(tables, id);
    }
    return label;
}

}  // namespace

void policy_calc_report1_hub(PolicyProject& project, const PolicyCalcRows& baseline,
                             const PolicyCalcRows& future, const ProgramState& state) {
    const QChar sep = state.decimal_char();
    const Gwp gwp = state.gwp();
    Grid& grid = project.PolicyRep1Grid;
    grid.Clear();
    grid.setRows(3);
    grid.setCols(9);
    const char* const headers[] = {"tCO2",
                                   "tCH4",
                                   "tN2O",
                                   "tCO2e",
                                   "tCO2 Sequestration",
                                   "Sequestration years",
                                   "Other impacts",
                                   "Data quality"};
    for (int c = 1; c <= 8; ++c) grid.setTextMatrix(0, c, QString::fromLatin1(headers[c - 1]));
    grid.setTextMatrix(1, 0, QStringLiteral("Baseline"));
    grid.setTextMatrix(2, 0, QStringLiteral("Future"));

    DistinctReferences references;
    const PolicyFold base = fold_rows(baseline, gwp, 0, 0, &references);
    const PolicyFold fut = fold_rows(future, gwp, 0, 0, &references);
    base.write(grid, 1, 0, sep);
    fut.write(grid, 2, 0, sep);

    const double b[] = {as_written(base.co2), as_written(base.ch4), as_written(base.n2o),
                        as_written(base.co2e), as_written(base.sequestration)};
    const double f[] = {as_written(fut.co2), as_written(fut.ch4), as_written(fut.n2o),
                        as_written(fut.co2e), as_written(fut.sequestration)};
    double change[5];
    grid.setRows(4);
    grid.setTextMatrix(3, 0, QStringLiteral("Change"));
    for (int k = 0; k < 5; ++k) {
        change[k] = f[k] - b[k];
        grid.setTextMatrix(3, k + 1, format_number(change[k], sep));
    }
    grid.setTextMatrix(3, 7, impact_change_text(grid.TextMatrix(1, 7), grid.TextMatrix(2, 7), sep));
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 5; ++c) round_cell(grid, r, c, 2, sep);
        round_cell(grid, r, 6, 0, sep);
    }

    grid.setRows(5);
    grid.setTextMatrix(4, 0, QStringLiteral("% Change"));
    for (int k = 0; k < 5; ++k)
        if (b[k] > 0) grid.setTextMatrix(4, k + 1, percent_text(change[k] / b[k] * 100, 1, sep));

    const Grid& factors = project.MSFlexGrid3;
    for (int r = 1; r < factors.Rows(); ++r) {
        if (factors.TextMatrix(r, 0).isEmpty()) continue;
        const int row = grid.Rows();
        grid.setRows(row + 1);
        grid.setTextMatrix(row, 0, QStringLiteral("% of ") + factors.TextMatrix(r, 1));
        QString text = factors.TextMatrix(r, 2).trimmed();
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        const std::optional<double> value = parse_number(text);
        if (!value)
            grid.setTextMatrix(row, 4, kUnreadableFactorText.arg(factors.TextMatrix(r, 2)));
        else if (*value > 0)
            grid.setTextMatrix(row, 4, percent_text(change[3] / *value * 100, 2, sep));
    }

    references.fill(project.RefList);
}

void policy_calc_report2_hub(PolicyProject& project, const PolicyCalcRows& baseline,
                             const PolicyCalcRows& future, const ProgramState& state,
                             const CoreLookupTables& tables) {
    const QChar sep = state.decimal_char();
    const Gwp gwp = state.gwp();
    Grid& grid = project.PolicyRep2Grid;
    set_breakdown_header(grid, QStringLiteral("Circumstances"));
    const int variations = project.FixedModsData.Rows();
    // One pass over each scenario's rows, bucketed by variation row, in row order.
    std::vector<PolicyFold> base(static_cast<std::size_t>(std::max(variations, 1)));
    std::vector<PolicyFold> fut(base.size());
    const auto bucket = [&](const PolicyCalcRows& rows, std::vector<PolicyFold>& folds) {
        for (const PolicyCalcRow& row : rows)
            if (row.fixed_mod_row > 0 && row.fixed_mod_row < variations)
                folds[static_cast<std::size_t>(row.fixed_mod_row)].add(row, gwp);
    };
    bucket(baseline, base);
    bucket(future, fut);
    for (int i = 1; i < variations; ++i)
        append_pair(grid, circumstance_label(tables, project.FixedModsDataID.TextMatrix(i, 0)),
                    base[static_cast<std::size_t>(i)], fut[static_cast<std::size_t>(i)], sep);
    round_breakdown(grid, sep);
}

void policy_calc_report3_hub(PolicyProject& project, const PolicyCalcRows& baseline,
                             const PolicyCalcRows& future, const ProgramState& state) {
    const QChar sep = state.decimal_char();
    const Gwp gwp = state.gwp();
    Grid& grid = project.PolicyRep3Grid;
    set_breakdown_header(grid, QStringLiteral("Component"));
    std::unordered_map<long long, PolicyFold> base, fut;
    for (int i = 0; i < project.List5.ListCount(); ++i) {
        base.try_emplace(project.List5.ItemData(i));
        fut.try_emplace(project.List5.ItemData(i));
    }
    const auto bucket = [&](const PolicyCalcRows& rows, auto& folds) {
        for (const PolicyCalcRow& row : rows) {
            const auto found = folds.find(row.component_id);
            if (found != folds.end()) found->second.add(row, gwp);
        }
    };
    bucket(baseline, base);
    bucket(future, fut);
    for (int i = 0; i < project.List5.ListCount(); ++i) {
        const long long id = project.List5.ItemData(i);
        append_pair(grid, project.List5.List(i), base[id], fut[id], sep);
    }
    round_breakdown(grid, sep);
}

}  // namespace kestran
