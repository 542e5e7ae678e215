// The core database the build ships: its derived tables are what the rebuilds make of it, and
// its reference data hangs together the way the farm calculation reads it.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <set>

#include "admin_test_db.h"
#include "class_comp_tab.h"
#include "comp_mod_tables.h"
#include "emissions_processed.h"
#include "equation/equation_functions.h"
#include "settings_keys.h"
#include "shipped_core_db.h"

namespace kestran {
namespace {

using test::copy_of_shipped_core_db;
using test::rows_of;

const QStringList kFactorTables{QStringLiteral("Emissions"), QStringLiteral("Sequestration"),
                                QStringLiteral("Economic"), QStringLiteral("Other impacts"),
                                QStringLiteral("Energy")};

std::set<long long> ids_of(Database& db, const QString& table, const QString& field) {
    std::set<long long> ids;
    for (Recordset rs = db.OpenRecordset(Select(table)); !rs.Eof(); rs.MoveNext())
        ids.insert(rs.whole(field));
    return ids;
}

TEST(ShippedCoreDatabase, DerivedTablesEqualAFreshRebuild) {
    const std::map<QString, QStringList> derived{
        {QStringLiteral("Comp-Mod"), {QStringLiteral("Comp ID"), QStringLiteral("Mod ID")}},
        {QStringLiteral("Data-Comp-Calcs"),
         {QStringLiteral("Component ID"), QStringLiteral("Data ID")}},
        {QStringLiteral("Emissions_processed"),
         {QStringLiteral("Comp ID"), QStringLiteral("Fixed Mods"), QStringLiteral("CO2"),
          QStringLiteral("CH4"), QStringLiteral("N2O"), QStringLiteral("CO2e")}},
        {QStringLiteral("Emissions_processed_minmax"),
         {QStringLiteral("Comp ID"), QStringLiteral("Fixed Mods"), QStringLiteral("CO2 max"),
          QStringLiteral("CO2 min"), QStringLiteral("CH4 max"), QStringLiteral("CH4 min"),
          QStringLiteral("N2O max"), QStringLiteral("N2O min"), QStringLiteral("CO2e max"),
          QStringLiteral("CO2e min")}},
        {QStringLiteral("Class-Comp-Tab"),
         {QStringLiteral("Class ID"), QStringLiteral("Comp ID"), QStringLiteral("Table")}},
    };
    QTemporaryDir dir;
    Database db = copy_of_shipped_core_db(dir);
    std::map<QString, std::vector<QStringList>> shipped;
    for (const auto& [table, fields] : derived) {
        shipped[table] = rows_of(db, table, fields);
        EXPECT_FALSE(shipped[table].empty()) << table.toStdString();
    }
    rebuild_comp_mod_tables(db);
    rebuild_emissions_processed(db, settings::kGwpCh4.default_value.toInt(),
                                settings::kGwpN2o.default_value.toInt());
    rebuild_class_comp_tab(db);
    for (const auto& [table, fields] : derived)
        EXPECT_EQ(rows_of(db, table, fields), shipped[table]) << table.toStdString();
}

TEST(ShippedCoreDatabase, EveryFactorRowCitesReferencesThatExistAndSaysWhere) {
    QTemporaryDir dir;
    Database db = copy_of_shipped_core_db(dir);
    const std::set<long long> references =
        ids_of(db, QStringLiteral("References"), QStringLiteral("Ref ID"));
    for (const QString& table : kFactorTables)
        for (Recordset rs = db.OpenRecordset(Select(table)); !rs.Eof(); rs.MoveNext()) {
            const QString where = table + QLatin1Char(' ') +
                                  rs.text(QStringLiteral("Component ID")) + QLatin1Char(' ') +
                                  rs.text(QStringLiteral("Modifiers"));
            const QStringList refs =
                rs.text(QStringLiteral("Refs")).split(QStringLiteral(", "), Qt::SkipEmptyParts);
            EXPECT_FALSE(refs.isEmpty()) << where.toStdString();
            for (const QString& ref : refs)
                EXPECT_TRUE(references.count(ref.toLongLong())) << where.toStdString();
            EXPECT_FALSE(rs.text(QStringLiteral("Notes")).isEmpty()) << where.toStdString();
        }
}

// Every equation is its tokens joined in sequence, a data item as "~ID~", and every token's text
// is what its code stands for; a typed value is a number or a function the evaluator knows, with
// its "(".
TEST(ShippedCoreDatabase, EquationsAreTheirTokensJoined) {
    const std::map<long long, QString> operators{{1, "*"}, {2, "+"}, {3, "-"},
                                                 {4, "/"}, {5, "("}, {6, ")"}};
    const std::map<long long, QString> sources{
        {1, "CO2"},   {2, "CH4"},  {3, "N2O"}, {4, "Cseq"},    {5, "Potential Max"}, {6, "MJ"},
        {7, "Score"}, {8, "Cost"}, {9, "tCe"}, {10, "CS bio"}, {11, "PM bio"}};
    QTemporaryDir dir;
    Database db = copy_of_shipped_core_db(dir);
    std::map<long long, QString> items;
    for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("Data Items"))); !rs.Eof();
         rs.MoveNext())
        items[rs.whole(QStringLiteral("Data ID"))] = rs.text(QStringLiteral("Description"));
    for (Recordset calc = db.OpenRecordset(Select(QStringLiteral("Calculations"))); !calc.Eof();
         calc.MoveNext()) {
        const long long id = calc.whole(QStringLiteral("Calc ID"));
        std::map<long long, QString> joined_by_sequence;
        for (Recordset token =
                 db.OpenRecordset(Select(QStringLiteral("Calculations Details"))
                                      .where(Condition::eq(QStringLiteral("Calc ID"), id)));
             !token.Eof(); token.MoveNext()) {
            const long long type = token.whole(QStringLiteral("Type"));
            const long long code = token.whole(QStringLiteral("DP ID"));
            const QString text = token.text(QStringLiteral("Data-Process"));
            const QString expected_text = type == 1   ? items[code]
                                          : type == 2 ? operators.at(code)
                                          : type == 3 ? sources.at(code)
                                                      : text;
            EXPECT_EQ(text, expected_text) << "calculation " << id;
            if (type == 4) {
                const bool number =
                    QRegularExpression(QStringLiteral("^\\d+(\\.\\d+)?$")).match(text).hasMatch();
                const bool function =
                    text.endsWith(QLatin1Char('(')) &&
                    equation_function_named(QStringView(text).chopped(1)).has_value();
                EXPECT_TRUE(number || function) << text.toStdString();
            }
            joined_by_sequence[token.whole(QStringLiteral("Sequence"))] =
                type == 1 ? QStringLiteral("~%1~").arg(code) : text;
        }
        QString joined;
        for (const auto& [sequence, text] : joined_by_sequence) joined += text;
        EXPECT_EQ(joined, calc.text(QStringLiteral("Equation"))) << "calculation " << id;
    }
}

// The percentage pairs of the reduced-quantity analysis: (7, 45) and (27, 15) are the grazing
// components with the housed share, and (60, 52) does not occur.
TEST(ShippedCoreDatabase, PercentagePairsAreRealPercentagesOrAbsent) {
    QTemporaryDir dir;
    Database db = copy_of_shipped_core_db(dir);
    const auto pairs = rows_of(db, QStringLiteral("Data-Comp-Calcs"),
                               {QStringLiteral("Component ID"), QStringLiteral("Data ID")});
    const auto has_pair = [&](const char* component, const char* item) {
        return std::find(pairs.begin(), pairs.end(), QStringList{component, item}) != pairs.end();
    };
    EXPECT_TRUE(has_pair("7", "45"));
    EXPECT_TRUE(has_pair("27", "15"));
    EXPECT_FALSE(has_pair("60", "52"));
    for (long long item : {45, 15}) {
        Recordset rs = db.OpenRecordset(Select(QStringLiteral("Data Items"))
                                            .where(Condition::eq(QStringLiteral("Data ID"), item)));
        ASSERT_EQ(rs.RecordCount(), 1);
        EXPECT_EQ(rs.text(QStringLiteral("Units")), QStringLiteral("%"));
    }
}

// The classes each component's rows of a factor table use, as [Class-Comp-Tab] records them.
std::map<long long, std::set<long long>> keyed_classes(Database& db, const QString& table) {
    std::map<long long, std::set<long long>> classes;
    for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("Class-Comp-Tab"))
                                             .where(Condition::eq(QStringLiteral("Table"), table)));
         !rs.Eof(); rs.MoveNext())
        classes[rs.whole(QStringLiteral("Comp ID"))].insert(rs.whole(QStringLiteral("Class ID")));
    return classes;
}

std::map<long long, long long> modifier_of_class(Database& db) {
    std::map<long long, long long> modifier_of;
    for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("Modifier Classes"))); !rs.Eof();
         rs.MoveNext())
        modifier_of[rs.whole(QStringLiteral("Class ID"))] = rs.whole(QStringLiteral("Mod ID"));
    return modifier_of;
}

// A farm picks one class per modifier (a multi-select modifier also enters the key one class at
// a time); the classes a component's rows of a table use form its key for that table. Every key
// that can arise needs an [Emissions] or [Sequestration] row, or the calculations of that choice
// silently drop out. A calculation with a Mod Class reads the row of that class alone.
TEST(ShippedCoreDatabase, EveryKeyAFarmCanFormHasAFactorRow) {
    QTemporaryDir dir;
    Database db = copy_of_shipped_core_db(dir);
    const std::map<long long, long long> modifier_of = modifier_of_class(db);
    const std::map<long long, QString> table_of_type{{1, QStringLiteral("Emissions")},
                                                     {2, QStringLiteral("Sequestration")}};
    for (Recordset calc = db.OpenRecordset(Select(QStringLiteral("Calculations"))); !calc.Eof();
         calc.MoveNext()) {
        const auto table = table_of_type.find(calc.whole(QStringLiteral("Type")));
        if (table == table_of_type.end()) continue;
        const long long component = calc.whole(QStringLiteral("Component ID"));
        const long long mod_class = calc.whole(QStringLiteral("Mod Class"));
        const auto has_row = [&](const QString& key) {
            return db.OpenRecordset(
                         Select(table->second)
                             .where(Condition::eq(QStringLiteral("Component ID"), component))
                             .and_(Condition::eq(QStringLiteral("Modifiers"), key)))
                       .RecordCount() > 0;
        };
        if (mod_class != 0) {
            EXPECT_TRUE(has_row(QStringLiteral("-%1-").arg(mod_class))) << component;
            continue;
        }
        const std::set<long long> flagged = keyed_classes(db, table->second)[component];
        std::map<long long, std::vector<long long>> choices;  // per modifier: its flagged classes
        for (long long c : flagged) choices[modifier_of.at(c)].push_back(c);
        std::vector<std::vector<long long>> keys{{}};
        for (const auto& [modifier, classes] : choices) {
            std::vector<std::vector<long long>> next;
            for (const auto& key : keys) {
                bool has_unflagged_class = false;
                for (const auto& [c, m] : modifier_of)
                    has_unflagged_class |= m == modifier && !flagged.count(c);
                if (has_unflagged_class) next.push_back(key);
                for (long long c : classes) {
                    next.push_back(key);
                    next.back().push_back(c);
                }
            }
            keys = next;
        }
        for (auto key : keys) {
            std::sort(key.begin(), key.end());
            QString text;
            for (long long c : key) text += QStringLiteral("-%1").arg(c);
            if (!text.isEmpty()) text += QLatin1Char('-');
            EXPECT_TRUE(has_row(text))
                << table->second.toStdString() << " " << component << " " << text.toStdString();
        }
    }
}

// The search varies a modifier only when the rows the farm's calculation read carry one of its
// classes. So every class of a lever that a component's emission or sequestration rows use must
// stand in their keys, the usual practice too: a farm with an unkeyed class is offered nothing.
TEST(ShippedCoreDatabase, EveryClassOfALeverIsKeyed) {
    QTemporaryDir dir;
    Database db = copy_of_shipped_core_db(dir);
    const std::map<long long, long long> modifier_of = modifier_of_class(db);
    std::set<long long> levers;
    for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("Modifiers"))
                                             .where(Condition::eq(QStringLiteral("Mod Type"), 2)));
         !rs.Eof(); rs.MoveNext())
        levers.insert(rs.whole(QStringLiteral("Modifier ID")));
    for (const QString& table : {QStringLiteral("Emissions"), QStringLiteral("Sequestration")})
        for (const auto& [component, flagged] : keyed_classes(db, table)) {
            std::set<long long> keyed_levers;
            for (long long c : flagged)
                if (levers.count(modifier_of.at(c))) keyed_levers.insert(modifier_of.at(c));
            for (const auto& [c, m] : modifier_of) {
                if (keyed_levers.count(m)) {
                    EXPECT_TRUE(flagged.count(c)) << table.toStdString() << " " << component
                                                  << ": class " << c << " is not keyed";
                }
            }
        }
}

// The anchors of the sources: the defaults the data must carry unchanged.
TEST(ShippedCoreDatabase, AnchorValuesOfTheSources) {
    struct Anchor {
        long long component;
        const char* key;
        const char* field;
        double value;
    };
    const Anchor anchors[] = {
        {12, "-1-", "CH4", 0.117},                     // dairy cows, Table 10.11, Western Europe
        {14, "-1-", "CH4", 0.057},                     // other cattle, Table 10.11, Western Europe
        {16, "", "CH4", 0.008},                        // sheep, Table 10.10
        {18, "", "CH4", 0.0015},                       // swine, Table 10.10
        {24, "-9-33-", "N2O", 0.01 * 44 / 28 / 1000},  // EF1, Table 11.1
        {26, "", "N2O", 0.01 * 44 / 28 / 1000},        // EF1, Table 11.1
        {31, "", "CO2", 74100 * 0.832 * 43.0e-6 / 1000},  // diesel, Vol. 2 Table 3.3.1, per litre
        {36, "", "CH4", 0.0015},                          // swine, Table 10.10
        {41, "", "CH4", 10 * 0.832 * 43.0e-6 / 1000},     // gas oil, Vol. 2 Table 2.5, per litre
        {42, "", "CO2", 63100 * 0.550 * 47.3e-6 / 1000},  // LPG, Vol. 2 Table 2.5, per litre
        {43, "", "CO2", 56100 * 3.6e-6 / 1000},           // natural gas, Table 2.5, per kWh
        {44, "", "N2O", 2 * 0.745 * 44.3e-6 / 1000},      // petrol, Vol. 2 Table 3.3.1, per litre
        // Sheep at pasture: Nex 0.85 x 48.5 x 365 / 1000 (Tables 10.19, 10A-9) x (EF3PRP 0.01 +
        // 0.20 x 0.01 + 0.30 x 0.0075) x 44/28.
        {17, "", "N2O", 0.85 * 48.5 * 0.365 * 0.01425 * 44 / 28 / 1000},
        // Crop residue N: EF1 0.01 + FracLEACH 0.30 x EF5 0.0075.
        {39, "", "N2O", 0.01225 * 44 / 28 / 1000},
        // Indirect N2O under the inhibitor: FracGASF 0.136 x 0.01 + 0.30 x 0.0075, for mineral N
        // other than urea and for untreated urea N alike.
        {25, "-10-33-", "N2O", 0.00361 * 44 / 28 / 1000},
        {48, "-10-33-37-", "N2O", 0.00361 * 44 / 28 / 1000},
        // Urea N takes the IPCC factors of all synthetic fertiliser N: EF1, and FracGASF 0.10 x
        // EF4 0.01 + FracLEACH-(H) 0.30 x EF5 0.0075.
        {47, "-9-33-", "N2O", 0.01 * 44 / 28 / 1000},
        {25, "-9-33-", "N2O", (0.10 * 0.01 + 0.30 * 0.0075) * 44 / 28 / 1000},
        {48, "-9-33-37-", "N2O", (0.10 * 0.01 + 0.30 * 0.0075) * 44 / 28 / 1000},
        // Nitrate, 16% less (van Zijderveld et al. 2011), and 3 points more fat, 3 x 3.8% less
        // (Martin et al. 2010), on Table 10.11's 117 and 57 kg.
        {12, "-29-", "CH4", 0.117 * 0.84},
        {12, "-30-", "CH4", 0.117 * (1 - 3 * 0.038)},
        {14, "-29-", "CH4", 0.057 * 0.84},
        {14, "-30-", "CH4", 0.057 * (1 - 3 * 0.038)},
        // A rate 20% lower: 0.8 x EF1, and 0.8 x the indirect fractions under the inhibitor.
        {24, "-9-34-", "N2O", 0.8 * 0.01 * 44 / 28 / 1000},
        {25, "-10-34-", "N2O", 0.8 * 0.00361 * 44 / 28 / 1000},
        {48, "-10-34-37-", "N2O", 0.8 * 0.00361 * 44 / 28 / 1000},
        // Covers keep the uncrusted store's MCF 17% and EF3 0 and cut the volatilised fraction:
        // dairy rigid cover with less protein 105.12 x 0.40 x 0.20 x 0.66 x 0.01 x 44/28; pig
        // floating cover 9.3075 x 0.48 x 0.40 x 0.01 x 44/28.
        {13, "-28-32-", "N2O", 105.12 * 0.40 * 0.20 * 0.66 * 0.01 * 44 / 28 / 1000},
        {13, "-28-32-", "CH4", 5.1 * 365 * 0.24 * 0.67 * 0.17 / 1000},
        {19, "-27-31-35-", "N2O", 9.3075 * 0.48 * 0.40 * 0.01 * 44 / 28 / 1000},
        {37, "-27-32-35-", "N2O", 36.8577 * 0.48 * 0.20 * 0.01 * 44 / 28 / 1000},
        // Slurry acidified in the pig house keeps the store's methane and cuts the volatilised
        // fraction by 70% (Kai et al. 2008): finishing pigs under a crust with less protein
        // 9.3075 x (0.005 + 0.48 x 0.78 x 0.30 x 0.01) x 44/28; breeding pigs uncrusted 36.8577
        // x 0.48 x 0.30 x 0.01 x 44/28.
        {19, "-8-28-36-", "N2O", 9.3075 * (0.005 + 0.48 * 0.78 * 0.30 * 0.01) * 44 / 28 / 1000},
        {19, "-8-28-36-", "CH4", 0.3 * 365 * 0.45 * 0.67 * 0.10 / 1000},
        {37, "-7-27-36-", "N2O", 36.8577 * 0.48 * 0.30 * 0.01 * 44 / 28 / 1000},
        // Urea treated with a urease inhibitor volatilises 60% less (Schoof et al. 2025): FracGASF
        // 0.10 x 0.40, and under the nitrification inhibitor 0.136 x 0.40, at a rate 20% lower.
        {48, "-9-33-38-", "N2O", (0.10 * 0.40 * 0.01 + 0.30 * 0.0075) * 44 / 28 / 1000},
        {48, "-10-34-38-", "N2O", 0.8 * (0.136 * 0.40 * 0.01 + 0.30 * 0.0075) * 44 / 28 / 1000},
        // Solid manure incorporated within an hour: FracGASM 0.20 x 0.15 (Lupis et al. 2012).
        {46, "-40-", "N2O", (0.20 * 0.15 * 0.01 + 0.30 * 0.0075) * 44 / 28 / 1000},
        {46, "-39-", "N2O", (0.20 * 0.01 + 0.30 * 0.0075) * 44 / 28 / 1000},
    };
    QTemporaryDir dir;
    Database db = copy_of_shipped_core_db(dir);
    for (const Anchor& a : anchors) {
        Recordset rs = db.OpenRecordset(
            Select(QStringLiteral("Emissions"))
                .where(Condition::eq(QStringLiteral("Component ID"), a.component))
                .and_(Condition::eq(QStringLiteral("Modifiers"), QString::fromLatin1(a.key))));
        ASSERT_EQ(rs.RecordCount(), 1) << a.component;
        EXPECT_NEAR(rs.number(QString::fromLatin1(a.field)), a.value, a.value * 1e-5)
            << a.component;
    }
}

// Every ID a row points at exists where it points; 0 stands for "none" where the schema says so.
TEST(ShippedCoreDatabase, EveryReferenceBetweenTablesResolves) {
    struct Link {
        const char* table;
        const char* field;
        const char* parent_table;
        const char* parent_field;
        bool zero_is_none;
    };
    std::vector<Link> links{
        {"Components", "Component Category", "Component Categories", "Category ID", false},
        {"Enterprise Stucture", "Parent ID", "Typology", "Level ID", false},
        {"Enterprise Stucture", "Child ID", "Components", "Component ID", false},
        {"Component Structure", "Parent ID", "Components", "Component ID", false},
        {"Component Structure", "Child ID", "Components", "Component ID", false},
        {"Modifier Classes", "Mod ID", "Modifiers", "Modifier ID", false},
        {"Mod Class Economics", "Class ID", "Modifier Classes", "Class ID", false},
        {"Data Items", "Mod Class", "Modifier Classes", "Class ID", true},
        {"Data Items", "Enterprise ID", "Typology", "Level ID", true},
        {"Data-Comp Links", "Data ID", "Data Items", "Data ID", false},
        {"Data-Comp Links", "Component ID", "Components", "Component ID", false},
        {"Data-Comp-Calcs", "Data ID", "Data Items", "Data ID", false},
        {"Calculations", "Component ID", "Components", "Component ID", false},
        {"Calculations", "Mod Class", "Modifier Classes", "Class ID", true},
        {"Calculations", "Impact Cat", "Impact categories", "Cat ID", true},
        {"Calculations Details", "Calc ID", "Calculations", "Calc ID", false},
        {"Other impacts", "Impact category", "Impact categories", "Cat ID", false},
        {"Case Studies Mitigation", "CS ID", "Case Studies", "CS ID", false},
    };
    for (const char* table : {"Emissions", "Sequestration", "Other impacts", "Energy"}) {
        links.push_back({table, "Component ID", "Components", "Component ID", false});
        links.push_back({table, "Unit_ID", "Units", "Unit_ID", false});
    }
    QTemporaryDir dir;
    Database db = copy_of_shipped_core_db(dir);
    for (const Link& link : links) {
        const auto parents = ids_of(db, QString::fromLatin1(link.parent_table),
                                    QString::fromLatin1(link.parent_field));
        for (long long id :
             ids_of(db, QString::fromLatin1(link.table), QString::fromLatin1(link.field)))
            EXPECT_TRUE(parents.count(id) || (link.zero_is_none && id == 0))
                << link.table << "." << link.field << " = " << id;
    }
}

// The wizard needs a class under every modifier it shows, and a class's Mod Type is a copy of
// its modifier's.
TEST(ShippedCoreDatabase, EveryModifierHasClassesOfItsOwnType) {
    QTemporaryDir dir;
    Database db = copy_of_shipped_core_db(dir);
    std::map<long long, long long> modifier_type;
    for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("Modifiers"))); !rs.Eof();
         rs.MoveNext())
        modifier_type[rs.whole(QStringLiteral("Modifier ID"))] =
            rs.whole(QStringLiteral("Mod Type"));
    std::set<long long> with_classes;
    for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("Modifier Classes"))); !rs.Eof();
         rs.MoveNext()) {
        const long long modifier = rs.whole(QStringLiteral("Mod ID"));
        with_classes.insert(modifier);
        EXPECT_EQ(rs.whole(QStringLiteral("Mod Type")), modifier_type[modifier])
            << rs.whole(QStringLiteral("Class ID"));
    }
    for (const auto& [modifier, type] : modifier_type)
        EXPECT_TRUE(with_classes.count(modifier)) << modifier;
}

// An energy calculation multiplies one quantity by the energy content of its carrier, the MJ of
// the component's [Energy] row and of its [Emissions] row alike; every fuel and electricity
// component has one.
TEST(ShippedCoreDatabase, EnergyCalculationsUseTheirCarriersEnergyContent) {
    QTemporaryDir dir;
    Database db = copy_of_shipped_core_db(dir);
    std::set<long long> with_energy;
    for (Recordset calc =
             db.OpenRecordset(Select(QStringLiteral("Calculations"))
                                  .where(Condition::eq(QStringLiteral("Calc Type"), 5)));
         !calc.Eof(); calc.MoveNext()) {
        const long long component = calc.whole(QStringLiteral("Component ID"));
        with_energy.insert(component);
        const auto match = QRegularExpression(QStringLiteral("^~\\d+~\\*(\\d+(\\.\\d+)?)$"))
                               .match(calc.text(QStringLiteral("Equation")));
        ASSERT_TRUE(match.hasMatch()) << calc.text(QStringLiteral("Equation")).toStdString();
        const double mj = match.captured(1).toDouble();
        for (const QString& table : {QStringLiteral("Energy"), QStringLiteral("Emissions")}) {
            Recordset row = db.OpenRecordset(
                Select(table).where(Condition::eq(QStringLiteral("Component ID"), component)));
            ASSERT_EQ(row.RecordCount(), 1) << table.toStdString() << " " << component;
            EXPECT_EQ(row.number(QStringLiteral("MJ")), mj)
                << table.toStdString() << " " << component;
        }
    }
    Recordset fuels =
        db.OpenRecordset(Select(QStringLiteral("Components"))
                             .where(Condition::eq(QStringLiteral("Component Category"), 4))
                             .and_(Condition::eq(QStringLiteral("Type"), 2)));
    EXPECT_EQ(fuels.RecordCount(), 6);
    for (; !fuels.Eof(); fuels.MoveNext())
        EXPECT_TRUE(with_energy.count(fuels.whole(QStringLiteral("Component ID"))))
            << fuels.text(QStringLiteral("Component Name")).toStdString();
}

// A lever keyed on a component must change something there: among the rows of a factor table
// that differ only in that lever's class, some carry different values. A lever that changes
// nothing (a slurry crust on solid manure) offers options that are no options.
TEST(ShippedCoreDatabase, EveryLeverChangesTheRowsItIsKeyedOn) {
    const std::map<QString, QStringList> values{
        {QStringLiteral("Emissions"),
         {QStringLiteral("CO2"), QStringLiteral("CH4"), QStringLiteral("N2O"),
          QStringLiteral("CO2e")}},
        {QStringLiteral("Sequestration"),
         {QStringLiteral("Annual t CO2 eq"), QStringLiteral("Annual t CO2 eq (above)"),
          QStringLiteral("Potential Max"), QStringLiteral("Potential Max (above)")}},
        {QStringLiteral("Other impacts"), {QStringLiteral("PosNeg"), QStringLiteral("Score")}},
    };
    QTemporaryDir dir;
    Database db = copy_of_shipped_core_db(dir);
    const std::map<long long, long long> modifier_of = modifier_of_class(db);
    for (const auto& [table, fields] : values) {
        // per component and modifier: the rest of the key -> the distinct values of its rows
        std::map<std::pair<long long, long long>, std::map<QString, std::set<QStringList>>> groups;
        QStringList read{QStringLiteral("Component ID"), QStringLiteral("Modifiers")};
        read << fields;
        for (QStringList row : rows_of(db, table, read)) {
            const long long component = row.takeFirst().toLongLong();
            const QStringList key = row.takeFirst().split(QLatin1Char('-'), Qt::SkipEmptyParts);
            for (const QString& c : key) {
                QStringList rest = key;
                rest.removeOne(c);
                groups[{component, modifier_of.at(c.toLongLong())}][rest.join('-')].insert(row);
            }
        }
        for (const auto& [where, by_rest] : groups) {
            bool changes = false;
            for (const auto& [rest, distinct] : by_rest) changes |= distinct.size() > 1;
            EXPECT_TRUE(changes) << table.toStdString() << ": modifier " << where.second
                                 << " changes nothing on component " << where.first;
        }
    }
}

// Every class of a lever states its capital and annual cost scores (0 to 5) and says in at least
// one economic phrase what they stand for.
TEST(ShippedCoreDatabase, EveryClassOfALeverHasItsCostsExplained) {
    QTemporaryDir dir;
    Database db = copy_of_shipped_core_db(dir);
    std::set<long long> explained;
    for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("Mod Class Economics"))); !rs.Eof();
         rs.MoveNext())
        if (!rs.text(QStringLiteral("Economic info")).isEmpty())
            explained.insert(rs.whole(QStringLiteral("Class ID")));
    for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("Modifier Classes"))
                                             .where(Condition::eq(QStringLiteral("Mod Type"), 2)));
         !rs.Eof(); rs.MoveNext()) {
        const long long c = rs.whole(QStringLiteral("Class ID"));
        for (const QString& field :
             {QStringLiteral("Capital costs"), QStringLiteral("Annual costs")}) {
            const QString score = rs.text(field);
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-5]$")).match(score).hasMatch())
                << "class " << c << " " << field.toStdString() << " '" << score.toStdString()
                << "'";
        }
        EXPECT_TRUE(explained.count(c)) << "class " << c;
    }
}

}  // namespace
}  // namespace kestran
