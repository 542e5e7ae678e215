// The shared core fixture must stay consistent: its equations with their tokens and its derived
// tables with the factor rows they are derived from, so that tests built on it are not misled.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core_test_db.h"
#include "database.h"
#include "factor_tables.h"
#include "list_model.h"
#include "number_text.h"
#include "record_values.h"
#include "text_routines.h"

namespace kestran {
namespace {

// Marker for a missing gas value. A CO2 equal to it marks the whole row; in any other gas it
// counts as 0.
constexpr double kNoValue = -99999;
// The CH4 value is multiplied by this when building the expected CO2e.
constexpr double kCh4Weight = 25;
// The N2O value is multiplied by this when building the expected CO2e.
constexpr double kN2oWeight = 298;

class CoreFixture : public testing::Test {
  protected:
    // Declared before state and db so that it is constructed first; both of them are built on it.
    test::TempCoreDatabase fixture;
    ProgramState state = test::state_on(fixture);
    Database db = Database::open(fixture.path());

    // The IDs of Components rows whose Type is 2, in the order the recordset returns them.
    std::vector<long long> second_level_components() {
        std::vector<long long> ids;
        for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("Components"))
                                                 .where(Condition::eq(QStringLiteral("Type"), 2)));
             !rs.Eof(); rs.MoveNext())
            ids.push_back(rs.whole(QStringLiteral("Component ID")));
        return ids;
    }

    // The class IDs of a modifier key, as written.
    static std::vector<long long> classes_of(const QString& key) {
        // For example, "12-3" gives {12, 3}. Empty pieces are skipped, so "-12-3-" gives the same
        // result, and a piece that is not a number becomes 0.
        std::vector<long long> ids;
        for (const QString& piece : key.split(QLatin1Char('-'), Qt::SkipEmptyParts))
            ids.push_back(piece.toLongLong());
        return ids;
    }
};

// Tokens are ordered by Sequence through std::map; a repeated Sequence keeps the last row read.
// Type 1 tokens are written as ~code~ (code 7 gives "~7~"), while other types use their stored
// Data-Process text. The joined tokens must equal the stored equation.
TEST_F(CoreFixture, EquationsAreTheirTokensJoined) {
    for (Recordset calc = db.OpenRecordset(Select(QStringLiteral("Calculations"))); !calc.Eof();
         calc.MoveNext()) {
        const long long id = calc.whole(QStringLiteral("Calc ID"));
        std::map<long long, QString> tokens;
        for (Recordset t =
                 db.OpenRecordset(Select(QStringLiteral("Calculations Details"))
                                      .where(Condition::eq(QStringLiteral("Calc ID"), id)));
             !t.Eof(); t.MoveNext()) {
            const int kind = static_cast<int>(t.whole(QStringLiteral("Type")));
            const long long code = t.whole(QStringLiteral("DP ID"));
            const QString shown = t.text(QStringLiteral("Data-Process"));
            // Type 4 tokens are kept as stored and not checked against equation_token_text.
            if (kind != 4) {
                EXPECT_EQ(shown, equation_token_text(state, kind, code)) << "calculation " << id;
            }
            tokens[t.whole(QStringLiteral("Sequence"))] =
                kind == 1 ? QStringLiteral("~%1~").arg(code) : shown;
        }
        QString equation;
        for (const auto& [sequence, token] : tokens) equation += token;
        EXPECT_EQ(equation, calc.text(QStringLiteral("Equation"))) << "calculation " << id;
    }
}

TEST_F(CoreFixture, ClassCompTabHoldsEveryClassOfEveryFactorKey) {
    using Row = std::tuple<long long, long long, std::string>;  // class, component, table
    // This is a set, so each distinct class, component and table triple is expected once, however
    // many factor rows repeat it.
    std::set<Row> expected;
    for (const QString& table : factor_table_names())
        for (Recordset rs = db.OpenRecordset(Select(table)); !rs.Eof(); rs.MoveNext())
            for (long long cls : classes_of(rs.text(QStringLiteral("Modifiers"))))
                expected.insert(
                    {cls, rs.whole(QStringLiteral("Component ID")), table.toStdString()});
    // This is a multiset, so a duplicated stored row makes the comparison fail rather than being
    // absorbed.
    std::multiset<Row> stored;
    for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("Class-Comp-Tab"))); !rs.Eof();
         rs.MoveNext())
        stored.insert({rs.whole(QStringLiteral("Class ID")), rs.whole(QStringLiteral("Comp ID")),
                       rs.text(QStringLiteral("Table")).toStdString()});
    // The two are equal only if every expected triple is stored exactly once and nothing else is
    // stored; order does not matter.
    EXPECT_EQ(stored, std::multiset<Row>(expected.begin(), expected.end()));
}

// The expected Comp-Mod pairs map each class in a second-level component's factor keys to its
// modifier ID. The expected Data-Comp-Calcs pairs are the Type 1 detail codes of that component's
// calculations.
TEST_F(CoreFixture, CompModAndDataCompCalcsFollowTheSecondLevelComponents) {
    using Pair = std::pair<long long, long long>;
    std::set<Pair> modifiers;
    std::set<Pair> data_items;
    for (long long component : second_level_components()) {
        const Condition of_component = Condition::eq(QStringLiteral("Component ID"), component);
        // The class ID is used directly as a row index into class_mod_info.
        for (const QString& table : factor_table_names())
            for (Recordset rs = db.OpenRecordset(Select(table).where(of_component)); !rs.Eof();
                 rs.MoveNext())
                for (long long cls : classes_of(rs.text(QStringLiteral("Modifiers"))))
                    modifiers.insert(
                        {component,
                         state.core_lookup_tables()->class_mod_info[static_cast<std::size_t>(
                             cls)][CoreLookupTables::kModIdColumn]});
        for (Recordset calc =
                 db.OpenRecordset(Select(QStringLiteral("Calculations")).where(of_component));
             !calc.Eof(); calc.MoveNext())
            for (Recordset t = db.OpenRecordset(
                     Select(QStringLiteral("Calculations Details"))
                         .where(Condition::eq(QStringLiteral("Calc ID"),
                                              calc.whole(QStringLiteral("Calc ID"))))
                         .and_(Condition::eq(QStringLiteral("Type"), 1)));
                 !t.Eof(); t.MoveNext())
                data_items.insert({component, t.whole(QStringLiteral("DP ID"))});
    }
    // Reads two whole-number fields of a table into a multiset, so duplicate rows show up in the
    // comparison.
    const auto stored = [&](const char* table, const char* component_field,
                            const char* other_field) {
        std::multiset<Pair> rows;
        for (Recordset rs = db.OpenRecordset(Select(QString::fromUtf8(table))); !rs.Eof();
             rs.MoveNext())
            rows.insert({rs.whole(QString::fromUtf8(component_field)),
                         rs.whole(QString::fromUtf8(other_field))});
        return rows;
    };
    EXPECT_EQ(stored("Comp-Mod", "Comp ID", "Mod ID"),
              std::multiset<Pair>(modifiers.begin(), modifiers.end()));
    EXPECT_EQ(stored("Data-Comp-Calcs", "Component ID", "Data ID"),
              std::multiset<Pair>(data_items.begin(), data_items.end()));
}

// Builds one expected processed row for each Emissions row of each second-level component, in
// reading order. The stored table is then compared against these rows position by position.
TEST_F(CoreFixture, ProcessedEmissionsFollowTheEmissionRows) {
    struct Processed {
        long long component;
        QString fixed;
        double co2, ch4, n2o, co2e;
    };
    // A null field gives nullopt, which compares unequal to the marker.
    const auto value = [](const Recordset& rs, const char* field) -> std::optional<double> {
        if (rs.is_null(QString::fromUtf8(field))) return std::nullopt;
        return rs.number(QString::fromUtf8(field));
    };
    std::vector<Processed> expected;
    for (long long component : second_level_components()) {
        for (Recordset rs = db.OpenRecordset(
                 Select(QStringLiteral("Emissions"))
                     .where(Condition::eq(QStringLiteral("Component ID"), component)));
             !rs.Eof(); rs.MoveNext()) {
            ListModel fixed_classes;
            ListModel variable_classes;
            QString key = rs.text(QStringLiteral("Modifiers"));
            // The key's first and last characters are dropped, so "-3-5-" becomes "3-5". An empty
            // key is chopped by 0, because chopping an empty string is not allowed.
            split_modifier_list(*state.core_lookup_tables(), nullptr,
                                key.mid(1).chopped(key.isEmpty() ? 0 : 1), 1, fixed_classes,
                                variable_classes, 0);
            std::vector<long long> fixed;
            for (int i = 0; i < fixed_classes.ListCount(); ++i)
                fixed.push_back(fixed_classes.List(i).toLongLong());
            // The fixed classes are sorted numerically before joining, so {12, 3} becomes "3-12"
            // whatever order they had in the source.
            std::sort(fixed.begin(), fixed.end());
            QStringList fixed_key;
            for (long long cls : fixed) fixed_key << QString::number(cls);
            Processed row{component, fixed_key.join(QLatin1Char('-')), 0, 0, 0, 0};
            const auto co2 = value(rs, "CO2");
            // A null CO2 takes the else branch and counts as 0. Only an explicit marker copies the
            // marker into all four gases.
            if (co2 == kNoValue) {
                row.co2 = row.ch4 = row.n2o = row.co2e = kNoValue;
            } else {
                const auto usable = [](std::optional<double> v) {
                    return v && *v != kNoValue ? *v : 0.0;
                };
                row.co2 = usable(co2);
                row.ch4 = usable(value(rs, "CH4"));
                row.n2o = usable(value(rs, "N2O"));
                // For example, CO2 1, CH4 2 and N2O 0.5 give 1 + 50 + 149 = 200.
                row.co2e = row.co2 + row.ch4 * kCh4Weight + row.n2o * kN2oWeight;
                // The stored CO2e is used only when the combined value is exactly 0.
                if (row.co2e == 0) row.co2e = usable(value(rs, "CO2e"));
            }
            expected.push_back(row);
        }
    }
    Recordset stored = db.OpenRecordset(Select(QStringLiteral("Emissions_processed")));
    // The stored rows are walked in step with the expected ones, so the counts must match before
    // any row is read.
    ASSERT_EQ(stored.RecordCount(), static_cast<int>(expected.size()));
    for (const Processed& row : expected) {
        SCOPED_TRACE(testing::Message()
                     << "component " << row.component << ", key " << row.fixed.toStdString());
        EXPECT_EQ(stored.whole(QStringLiteral("Comp ID")), row.component);
        EXPECT_EQ(stored.text(QStringLiteral("Fixed Mods")), row.fixed);
        EXPECT_NEAR(stored.number(QStringLiteral("CO2")), row.co2, 1e-9);
        EXPECT_NEAR(stored.number(QStringLiteral("CH4")), row.ch4, 1e-9);
        EXPECT_NEAR(stored.number(QStringLiteral("N2O")), row.n2o, 1e-9);
        EXPECT_NEAR(stored.number(QStringLiteral("CO2e")), row.co2e, 1e-9);
        stored.MoveNext();
    }

    // Extremes per component and key over the usable rows: maxima from 0, minima from them.
    const QStringList gases{QStringLiteral("CO2"), QStringLiteral("CH4"), QStringLiteral("N2O"),
                            QStringLiteral("CO2e")};
    // Each vector holds 8 values: index 2g is the maximum and 2g+1 the minimum, for gases in the
    // order CO2, CH4, N2O, CO2e.
    std::map<std::pair<long long, QString>, std::vector<double>> extremes;  // max and min per gas
    for (const Processed& row : expected) {
        // The entry is added before marker rows are skipped. A key whose rows are all marked still
        // gets an entry of zeros and counts toward the expected row total.
        auto [it, added] =
            extremes.try_emplace({row.component, row.fixed}, std::vector<double>(8, 0.0));
        if (row.co2e == kNoValue) continue;
        const double values[] = {row.co2, row.ch4, row.n2o, row.co2e};
        // Maxima start at 0, so negative values never raise them; values of -2 and -5 leave the
        // maximum at 0.
        for (int g = 0; g < 4; ++g)
            it->second[static_cast<std::size_t>(2 * g)] = std::max(it->second[2 * g], values[g]);
    }
    for (auto& [key, limits] : extremes) {
        // Each minimum is seeded with its maximum and then lowered: values 3 and 7 give a maximum
        // of 7, and the minimum goes from 7 down to 3. A key with no usable rows keeps 0 for both.
        for (int g = 0; g < 4; ++g)
            limits[static_cast<std::size_t>(2 * g + 1)] = limits[static_cast<std::size_t>(2 * g)];
        for (const Processed& row : expected) {
            if (std::pair{row.component, row.fixed} != key || row.co2e == kNoValue) continue;
            const double values[] = {row.co2, row.ch4, row.n2o, row.co2e};
            for (int g = 0; g < 4; ++g)
                limits[static_cast<std::size_t>(2 * g + 1)] =
                    std::min(limits[2 * g + 1], values[g]);
        }
    }
    Recordset minmax = db.OpenRecordset(Select(QStringLiteral("Emissions_processed_minmax")));
    // There must be exactly one stored row per component and fixed key.
    EXPECT_EQ(minmax.RecordCount(), static_cast<int>(extremes.size()));
    for (; !minmax.Eof(); minmax.MoveNext()) {
        const std::pair key{minmax.whole(QStringLiteral("Comp ID")),
                            minmax.text(QStringLiteral("Fixed Mods"))};
        SCOPED_TRACE(testing::Message()
                     << "component " << key.first << ", key " << key.second.toStdString());
        // Stops on an unknown key, so the extremes[key] lookups below never insert a new entry.
        ASSERT_TRUE(extremes.count(key));
        for (int g = 0; g < 4; ++g) {
            EXPECT_NEAR(minmax.number(gases[g] + QStringLiteral(" max")),
                        extremes[key][static_cast<std::size_t>(2 * g)], 1e-9);
            EXPECT_NEAR(minmax.number(gases[g] + QStringLiteral(" min")),
                        extremes[key][static_cast<std::size_t>(2 * g + 1)], 1e-9);
        }
    }
}

}  // namespace
}  // namespace kestran
