#include "do_calc_old.h"

#include <optional>
#include <vector>

#include "assessment_run.h"
#include "component_calculation.h"
#include "data_quality.h"
#include "factor_lookup.h"
#include "get_data2.h"
#include "grid_titles.h"
#include "no_data.h"
#include "number_text.h"
#include "run_core_data.h"
#include "select.h"
#include "text_routines.h"

namespace kestran {
namespace {

// One token of a calculation's equation.
struct Token {
    long long sequence = 0;
    QString text;  // `Data-Process`
    long long dp_id = 0;
    int type = 0;  // 1 quantity, 2 operator, 3 factor, 4 literal text
};

// What a factor token (by its DP ID) looks up.
struct FactorSource {
    long long dp_id;
    const char* table;
    const char* field;
    bool only_while_unset;  // the value's kind is taken only while none is noted
};

constexpr FactorSource kFactorSources[] = {
    {1, "Emissions", "CO2", false},
    {2, "Emissions", "CH4", false},
    {3, "Emissions", "N2O", false},
    {9, "Emissions", "3GCO2e", false},
    {6, "Emissions", "MJ", false},
    {4, "Sequestration", "Annual t CO2 eq", true},
    {5, "Sequestration", "Potential Max", false},
    {7, "Other impacts", "Score", false},
    {8, "Economic", "Amount", false},
};

const FactorSource* factor_source(long long dp_id) {
    for (const FactorSource& source : kFactorSources)
        if (source.dp_id == dp_id) return &source;
    return nullptr;
}

// The tokens in sequence order 1, 2, ...; a missing step adds nothing.
std::vector<Token> tokens_of(Database& db, long long calc_id) {
    std::vector<Token> stored;
    const Select query = Select(QStringLiteral("Calculations Details"))
                             .where(Condition::eq(QStringLiteral("Calc ID"), calc_id));
    for (Recordset rs = db.OpenRecordset(query); !rs.Eof(); rs.MoveNext())
        stored.push_back({rs.whole(QStringLiteral("Sequence")),
                          rs.text(QStringLiteral("Data-Process")),
                          rs.whole(QStringLiteral("DP ID")),
                          static_cast<int>(rs.whole(QStringLiteral("Type")))});
    std::vector<Token> ordered;
    for (long long i = 1; i <= static_cast<long long>(stored.size()); ++i)
        for (const Token& token : stored)
            if (token.sequence == i) {
                ordered.push_back(token);
                break;
            }
    return ordered;
}

// The token's text in the equation; nothing when the calculation cannot be made (a factor
// without data, or a quantity outside the data items).
std::optional<QString> token_text(AssessmentRun& run, const CalculationRow& calc,
                                  const Token& token, NotedFactors& noted) {
    const QChar sep = run.state.decimal_char();
    switch (token.type) {
        case 4:
            return token.text;
        case 1:
            if (token.dp_id < 0 || token.dp_id >= ProgramState::kDataValueCount) {
                run.record_problem(QStringLiteral("Calculation %1: data item %2 is unknown")
                                       .arg(calc.calc_id)
                                       .arg(token.dp_id));
                return std::nullopt;
            }
            return equation_number_text(
                run.state.data_values[static_cast<std::size_t>(token.dp_id)], sep);
        case 2:
            return equation_token_text(run.state, 2, token.dp_id);
        case 3: {
            const FactorSource* source = factor_source(token.dp_id);
            if (!source) return QString();
            const QString table = QString::fromLatin1(source->table);
            const FactorLookup found = get_data2(
                run, table, calc.component_id, QString::fromLatin1(source->field), calc.mod_class,
                table == QLatin1String("Other impacts") ? calc.impact_cat : 0,
                run.ctx.scratch.List1);
            noted.note(found);
            if (!source->only_while_unset || noted.current_value_id == 0)
                noted.current_value_id = found.value_id;
            if (found.value == kNoData) return std::nullopt;
            return equation_number_text(found.value, sep);
        }
    }
    return QString();
}

}  // namespace

void do_calc_old(AssessmentRun& run, const QString& component_id) {
    RunContext& ctx = run.ctx;
    const QChar sep = run.state.decimal_char();
    const long long comp = component_id.toLongLong();
    for (const CalculationRow& calc : run.core->calculations(comp)) {
        if (calc.suspend == 1) continue;
        const std::vector<Token> tokens = tokens_of(run.core->database(), calc.calc_id);
        if (tokens.empty()) continue;
        // The modifiers of the last factor row read carry over to a calculation that reads none.
        NotedFactors noted;
        noted.factor_row_modifiers = ctx.trial.factor_row_modifiers;
        QString text;
        bool dropped = false;
        for (const Token& token : tokens) {
            noted.factor_row_quality = kNoValue;
            const std::optional<QString> piece = token_text(run, calc, token, noted);
            if (!piece) {
                dropped = true;
                break;
            }
            text += *piece;
            if (noted.factor_row_quality != kNoValue)
                noted.DQList.AddItem(format_number(noted.factor_row_quality));
        }
        ctx.trial.factor_row_modifiers = noted.factor_row_modifiers;
        if (dropped) continue;
        const double quality = mean_data_quality(noted.DQList);
        const std::optional<double> value = solve_recorded(run, text, calc);
        if (!value) continue;
        Grid& g = ctx.calc.FarmCalsGrid;
        const int r = append_row(g);
        g.setTextMatrix(r, CalcCol::CompId, component_id);
        g.setTextMatrix(r, CalcCol::CalcId, calc.calc_id_text);
        g.setTextMatrix(r, CalcCol::ParentText, ctx.trial.current_parent_text);
        g.setTextMatrix(r, CalcCol::ParentId, QString::number(ctx.trial.current_parent_id));
        if (!calc.impact_cat_text.isEmpty())
            g.setTextMatrix(r, CalcCol::ImpactCat, calc.impact_cat_text);
        g.setTextMatrix(r, CalcCol::Modifiers, ctx.trial.factor_row_modifiers);
        g.setTextMatrix(r, CalcCol::ValueId, QString::number(noted.current_value_id));
        g.setTextMatrix(r, CalcCol::Value, format_number(*value, sep));
        g.setTextMatrix(r, CalcCol::DataQuality, format_number(quality, sep));
    }
}

}  // namespace kestran
