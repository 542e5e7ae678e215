// One calculation, one figure: the farm run counts a calculation by its Calc Type with only its
// own factor row's values put in, the policy run by its factor names. Each equation is run as the
// user meets it, through the headless tool (farm and policy) and the policy run's evaluation, and
// its figures are checked against arithmetic worked by hand.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <map>

#include "bench_tool_run.h"
#include "build_paths.h"
#include "core_test_db.h"
#include "database.h"
#include "lookup_tables.h"
#include "number_text.h"
#include "policy_evaluation.h"
#include "qt_print.h"
#include "run_core_data.h"
#include "user_database_files.h"

namespace kestran {
namespace {

const QString kCoreDb =
    kestran::build_paths::program_dir() + QStringLiteral("/dbases/kestran1.mdb");

using test::ToolRun;

ToolRun run_farm(const QString& core, const QString& workspace, const QString& farm) {
    return test::run_bench_tool({}, {QStringLiteral("--core"), core, QStringLiteral("--workspace"),
                                     workspace, QStringLiteral("--no-mitigation"), farm});
}

void set_calculation(const QString& core, long long calc_id, const char* equation, int type,
                     int calc_type) {
    Database::open(core).execute(
        QStringLiteral("UPDATE [Calculations] SET [Equation] = ?, [Type] = ?, [Calc Type] = ? "
                       "WHERE [Calc ID] = ?"),
        {QString::fromLatin1(equation), type, calc_type, calc_id});
}

// The dairy farm's enteric methane (calculation 1 of the shipped core) and the worked policy
// project's (calculation 17 of its core) written as another equation, type and Calc Type.
// Figures by hand: the farm's 429.3810226 t CO2e hold 100 cows x 0.117 t CH4 x 25 = 292.5 of
// enteric methane, 136.8810226 without it. The policy project's baseline is 100 cows without an
// additive (11.7 t CH4, 292.5 t CO2e) and 10,000 kg N x 0.00000974286 t N2O (0.0974286 t N2O,
// x 298 = 29.0337228 t CO2e); its future 40 cows without (4.68 t CH4) and 60 with 3-NOP
// (x 0.0819 = 4.914 t CH4), 9.594 t CH4 or 239.85 t CO2e, and 8,000 kg N (23.22697824 t CO2e).
struct EquationCase {
    const char* equation;
    int type;
    int calc_type;
    const char* farm_total;       // TOTAL t CO2e
    const char* policy_baseline;  // the start of the Baseline line: t CO2, CH4, N2O, CO2e
    const char* policy_future;
    const char* named;  // how both runs name the calculation they leave out; none when kept
};

const EquationCase kEquationCases[] = {
    // Kept: max(100, 2) = 100 cows, the shipped figure; in the policy project max(40, 2) = 40
    // and max(60, 2) = 60, and the second circumstance's empty baseline, 0 cows, gives
    // max(0, 2) = 2: 2 x 0.0819 = 0.1638 t CH4 more, 11.8638 (x 25 = 296.595, + 29.0337228).
    {"max(~1~,2)*CH4", 1, 3, "429.3810226", "Baseline\t0\t11.86\t0.1\t325.63\t",
     "Future\t0\t9.59\t0.08\t263.08\t", nullptr},
    // 100 mod 7 = 2: 0.234 t CH4, 5.85 t CO2e; 40 mod 7 = 5 and 60 mod 7 = 4: 5 x 0.117 +
    // 4 x 0.0819 = 0.9126 t CH4, 22.815 t CO2e (+ 23.22697824 = 46.04197824).
    {"(~1~ mod 7)*CH4", 1, 3, "142.7310226", "Baseline\t0\t0.23\t0.1\t34.88\t",
     "Future\t0\t0.91\t0.08\t46.04\t", nullptr},
    // Kept as written, signs and all: -100 x 0.117 = -11.7 t CH4, -292.5 t CO2e on the farm
    // (429.3810226 - 2 x 292.5); in the policy project -11.7 t CH4 (-292.5 + 29.0337228 t CO2e)
    // and -4.68 - 4.914 = -9.594 t CH4 (-239.85 + 23.22697824).
    {"-~1~*CH4", 1, 3, "-155.6189774", "Baseline\t0\t-11.7\t0.1\t-263.47\t",
     "Future\t0\t-9.59\t0.08\t-216.62\t", nullptr},
    // Energy (MJ): a total the CO2e of neither run holds.
    {"~1~*35.776", 1, 5, "136.8810226", "Baseline\t0\t0\t0.1\t29.03\t",
     "Future\t0\t0\t0.08\t23.23\t", nullptr},
    // Left out of both and named: 826.29 and 4,031.56 t CO2e before.
    {"~1~*CH4+~1~*N2O", 1, 3, "136.8810226", "Baseline\t0\t0\t0.1\t29.03\t",
     "Future\t0\t0\t0.08\t23.23\t",
     "is counted differently by the farm and the policy calculation: the farm calculation "
     "counts it as CH4 (its Calc Type), the policy calculation as N2O (by its factors, the last "
     "of them counting)"},
    // 145 t CH4 in the farm run and nothing in the policy run before.
    {"~1~", 1, 3, "136.8810226", "Baseline\t0\t0\t0.1\t29.03\t", "Future\t0\t0\t0.08\t23.23\t",
     "is counted differently by the farm and the policy calculation: the farm calculation "
     "counts it as CH4 (its Calc Type), the policy calculation in no total (it takes no factor)"},
    {"~1~*CH4", 1, 4, "136.8810226", "Baseline\t0\t0\t0.1\t29.03\t", "Future\t0\t0\t0.08\t23.23\t",
     "the farm calculation counts it as N2O (its Calc Type), the policy calculation as CH4"},
    {"~1~*Cseq", 1, 7, "136.8810226", "Baseline\t0\t0\t0.1\t29.03\t", "Future\t0\t0\t0.08\t23.23\t",
     "the farm calculation gives an emissions calculation only CO2, CH4, N2O, tCe from its "
     "factor row, not \"Cseq\", which the policy calculation looks up"},
    {"~1~*CH4", 5, 3, "136.8810226", "Baseline\t0\t0\t0.1\t29.03\t", "Future\t0\t0\t0.08\t23.23\t",
     "the farm calculation counts it as 0 (it evaluates no energy calculation), the policy "
     "calculation as CH4"},
    // 0 in both before, without a word.
    {"~0~*CH4", 1, 3, "136.8810226", "Baseline\t0\t0\t0.1\t29.03\t", "Future\t0\t0\t0.08\t23.23\t",
     "cannot be evaluated: \"~0~\" names no data item of the core database"},
    {"~999~*CH4", 1, 3, "136.8810226", "Baseline\t0\t0\t0.1\t29.03\t",
     "Future\t0\t0\t0.08\t23.23\t",
     "cannot be evaluated: \"~999~\" names no data item (data items are numbered 0 to 600)"},
    {"max(~1~,,2)*CH4", 1, 3, "136.8810226", "Baseline\t0\t0\t0.1\t29.03\t",
     "Future\t0\t0\t0.08\t23.23\t",
     "cannot be evaluated: a function's brackets hold a comma with no value before or after "
     "it, so the function would take other values than those written"},
    {"2 3*~1~*CH4", 1, 3, "136.8810226", "Baseline\t0\t0\t0.1\t29.03\t",
     "Future\t0\t0\t0.08\t23.23\t",
     "cannot be evaluated: two numbers or names stand apart with only a space between them"},
    // The evaluator reads 1e-400 as 1 x e - 400: 100 x 0.117 x 2.718281828 - 400 = -368.196 t
    // CH4 on the farm before, -9,204.9 t CO2e.
    {"~1~*CH4*1e-400", 1, 3, "136.8810226", "Baseline\t0\t0\t0.1\t29.03\t",
     "Future\t0\t0\t0.08\t23.23\t",
     "cannot be evaluated: \"1e\" is a value followed by \"e\" with no operator between them, "
     "which the evaluator reads as the value times the constant e"},
    // 1e-5 read as 1 x e - 5: 100 x 0.117 x 2.718281828 - 5 = 26.804 t CH4, not 0.000117; 1E5
    // as 1 x a name "e5".
    {"~1~*CH4*1e-5", 1, 3, "136.8810226", "Baseline\t0\t0\t0.1\t29.03\t",
     "Future\t0\t0\t0.08\t23.23\t", "cannot be evaluated: \"1e\" is a value followed by \"e\""},
    {"~1~*CH4*1E5", 1, 3, "136.8810226", "Baseline\t0\t0\t0.1\t29.03\t",
     "Future\t0\t0\t0.08\t23.23\t",
     "cannot be evaluated: \"e5\" is neither a data item, a database source nor a number"},
};

// The worked policy project run on its core with calculation 17 written as the equation.
ToolRun run_worked_policy(const char* equation, int type, int calc_type) {
    const test::TempCoreDatabase policy_core(QStringLiteral("policy_calc_fixture.sql"));
    set_calculation(policy_core.path(), 17, equation, type, calc_type);
    const QString project = policy_core.file_path(QStringLiteral("worked.kpp"));
    create_policy_project_db(project);
    Database::open(project).exec_script(
        test::source_text(QStringLiteral("tests/fixtures/policy_calc_project.sql")));
    return test::run_bench_tool(
        {}, {QStringLiteral("--core"), policy_core.path(), QStringLiteral("--policy"), project});
}

TEST(CalculationWeighing, AnEquationGivesOneFigureInBothRunsOrIsLeftOutOfBothAndNamed) {
    for (const EquationCase& c : kEquationCases) {
        SCOPED_TRACE(testing::Message()
                     << c.equation << " type " << c.type << " Calc Type " << c.calc_type);
        QTemporaryDir dir;
        const QString core = dir.filePath(QStringLiteral("core.mdb"));
        ASSERT_TRUE(QFile::copy(kCoreDb, core));
        set_calculation(core, 1, c.equation, c.type, c.calc_type);
        const ToolRun farm =
            run_farm(core, dir.filePath(QStringLiteral("ws.mdb")), test::save_dairy_farm(dir));
        ASSERT_GE(farm.output.size(), 2) << farm.errors.toStdString();
        EXPECT_EQ(farm.output[1], QStringLiteral("TOTAL\t%1\t0").arg(c.farm_total));

        const ToolRun policy = run_worked_policy(c.equation, c.type, c.calc_type);
        ASSERT_EQ(policy.output.size(), 8) << policy.errors.toStdString();
        EXPECT_TRUE(policy.output[1].startsWith(QString::fromLatin1(c.policy_baseline)))
            << policy.output[1].toStdString();
        EXPECT_TRUE(policy.output[2].startsWith(QString::fromLatin1(c.policy_future)))
            << policy.output[2].toStdString();

        if (!c.named) {
            EXPECT_EQ(policy.exit_code, 0) << policy.errors.toStdString();
            EXPECT_FALSE(farm.errors.contains(QStringLiteral("left out")))
                << farm.errors.toStdString();
            continue;
        }
        EXPECT_EQ(policy.exit_code, 3);
        const QString words = QString::fromLatin1(c.named);
        const auto names = [&](const QString& errors, const char* calculation) {
            for (const QString& line : errors.split(u'\n'))
                if (line.contains(QString::fromLatin1(calculation)) &&
                    line.contains(QStringLiteral("the equation \"%1\" ").arg(c.equation)) &&
                    line.contains(words) && line.endsWith(QStringLiteral("; left out")))
                    return true;
            return false;
        };
        EXPECT_TRUE(names(farm.errors, "Dairy cows: enteric fermentation, calculation 1: "))
            << farm.errors.toStdString();
        EXPECT_TRUE(names(policy.errors, "Dairy cows: enteric fermentation, calculation 17: "))
            << policy.errors.toStdString();
    }
}

// A division by zero comes of the values, not of the equation: where one gives a calculation 0,
// both runs name it, and the tool's status says that something was counted as 0. The farm's 100
// cows give ~1~/(~1~-100)*CH4 100/0: 0 in place of its 292.5 t CO2e. In the policy project the
// baseline's 100 cows give 100/0: 0, and its empty second circumstance 0/-100 x 0.0819 = 0 t
// CH4; the future's 40 cows without an additive 40/-60 x 0.117 = -0.078 and 60 with 3-NOP
// 60/-40 x 0.0819 = -0.12285, -0.20085 t CH4, x 25 = -5.02125 t CO2e beside 23.22697824 of N2O.
TEST(CalculationWeighing, ADivisionByZeroIsNamedByBothRuns) {
    const char* equation = "~1~/(~1~-100)*CH4";
    QTemporaryDir dir;
    const QString core = dir.filePath(QStringLiteral("core.mdb"));
    ASSERT_TRUE(QFile::copy(kCoreDb, core));
    set_calculation(core, 1, equation, 1, 3);
    const ToolRun farm =
        run_farm(core, dir.filePath(QStringLiteral("ws.mdb")), test::save_dairy_farm(dir));
    ASSERT_GE(farm.output.size(), 2) << farm.errors.toStdString();
    EXPECT_EQ(farm.output[1], QStringLiteral("TOTAL\t136.8810226\t0"));
    EXPECT_EQ(farm.exit_code, 3);
    EXPECT_TRUE(farm.errors.contains(QStringLiteral(
        "Dairy cows: enteric fermentation, calculation 1: gave 0 (Division by zero)")))
        << farm.errors.toStdString();

    const ToolRun policy = run_worked_policy(equation, 1, 3);
    ASSERT_EQ(policy.output.size(), 8) << policy.errors.toStdString();
    EXPECT_TRUE(policy.output[1].startsWith(QStringLiteral("Baseline\t0\t0\t0.1\t29.03\t")))
        << policy.output[1].toStdString();
    EXPECT_TRUE(policy.output[2].startsWith(QStringLiteral("Future\t0\t-0.2\t0.08\t18.21\t")))
        << policy.output[2].toStdString();
    EXPECT_EQ(policy.exit_code, 3);
    EXPECT_TRUE(policy.errors.contains(QStringLiteral(
        "Dairy cows: enteric fermentation, calculation 17: gave 0 (Division by zero)")))
        << policy.errors.toStdString();
}

// A farm on `core` that ticks every enterprise, every component under every parent, the first
// class of each modifier (every class of one that takes several) and the quantity 10 + ID of each
// data item.
QString save_whole_farm(const QTemporaryDir& dir, const QString& core_path) {
    const QString path = dir.filePath(QStringLiteral("whole.kmd"));
    create_farm_save_db(path);
    Database farm = Database::open(path);
    Database core = Database::open_for_reading(core_path);
    const auto tick = [&](const QString& code) {
        farm.execute(QStringLiteral("INSERT INTO [XSave Items] VALUES (?)"), {code});
    };
    for (Recordset rs = core.OpenRecordset(
             Select(QStringLiteral("Typology"))
                 .where(Condition::eq(QStringLiteral("Level"), "Enterprise (EID)")));
         !rs.Eof(); rs.MoveNext())
        tick(QStringLiteral("E%1").arg(rs.whole(QStringLiteral("Level ID"))));
    for (Recordset rs = core.OpenRecordset(
             Select(QStringLiteral("Components")).where(Condition::eq(QStringLiteral("Type"), 1)));
         !rs.Eof(); rs.MoveNext())
        tick(QStringLiteral("C%1").arg(rs.whole(QStringLiteral("Component ID"))));
    for (Recordset rs = core.OpenRecordset(Select(QStringLiteral("Component Structure")));
         !rs.Eof(); rs.MoveNext())
        tick(QStringLiteral("S%1").arg(rs.whole(QStringLiteral("Child ID"))));
    for (Recordset m = core.OpenRecordset(Select(QStringLiteral("Modifiers"))); !m.Eof();
         m.MoveNext()) {
        const long long modifier = m.whole(QStringLiteral("Modifier ID"));
        const bool several = m.whole(QStringLiteral("Classes Type")) == 1;
        tick(QStringLiteral("M%1").arg(modifier));
        for (Recordset c =
                 core.OpenRecordset(Select(QStringLiteral("Modifier Classes"))
                                        .where(Condition::eq(QStringLiteral("Mod ID"), modifier)));
             !c.Eof(); c.MoveNext()) {
            tick(QStringLiteral("N%1").arg(c.whole(QStringLiteral("Class ID"))));
            if (!several) break;
        }
    }
    for (Recordset rs = core.OpenRecordset(Select(QStringLiteral("Data Items"))); !rs.Eof();
         rs.MoveNext()) {
        const long long id = rs.whole(QStringLiteral("Data ID"));
        farm.execute(QStringLiteral("INSERT INTO [XSave Data] VALUES (?, ?)"), {id, 10 + id});
    }
    return path;
}

// The shipped calculations' figures for the whole farm, worked by hand from the factor rows of
// data/core (the first row of the key the farm forms) and the quantities 10 + ID, by calculation
// and key: t of the gas, t CO2e, t CO2 a year, years, a score or MJ. For example calculation 1,
// 11 cows x 0.117 t CH4 = 1.287; 2, 11 cows x 55 % housed x 0.050885964 t CH4 = 0.3078600822;
// 63, 24 l of diesel x 35.776 MJ = 858.624; 36, the hedgerows' 30 years (PM bio / CS bio).
const std::map<std::pair<long long, QString>, double> kShippedFigures{
    {{1, "-1-"}, 1.287},
    {{2, "-7-27-"}, 0.3078600822},
    {{3, "-7-27-"}, 0.0039975617},
    {{72, "-7-27-"}, 0},
    {{38, "-27-"}, 0.0362188332},
    {{39, "-27-"}, 0.0079951355},
    {{73, "-27-"}, 0},
    {{4, ""}, 0.0148167954},
    {{5, ""}, 0.019828809},
    {{6, "-1-"}, 0.684},
    {{7, "-27-"}, 0.006866964},
    {{8, "-27-"}, 0.0022656645},
    {{74, "-27-"}, 0},
    {{9, ""}, 0.010300446},
    {{10, ""}, 0.01735022025},
    {{11, ""}, 0.104},
    {{12, ""}, 0.00247},
    {{37, ""}, 0.004380324},
    {{13, ""}, 0.021},
    {{14, "-7-27-35-"}, 0.078573915},
    {{15, "-7-27-35-"}, 0.0009828714},
    {{75, "-7-27-35-"}, 0},
    {{40, "-27-"}, 0.00924399},
    {{41, "-27-"}, 0.001945272},
    {{76, "-27-"}, 0},
    {{42, ""}, 0.054},
    {{43, "-7-27-35-"}, 0.309805722},
    {{44, "-7-27-35-"}, 0.010008432},
    {{77, "-7-27-35-"}, 0},
    {{45, "-27-"}, 0.036447732},
    {{46, "-27-"}, 0.019808388},
    {{78, "-27-"}, 0},
    {{16, "-19-"}, 0.00045},
    {{47, "-19-"}, 9.663525e-05},
    {{17, ""}, 0.00032},
    {{48, ""}, 4.542688e-05},
    {{18, "-11-14-"}, 0},
    {{19, "-11-14-"}, 0},
    {{20, "-14-"}, 0},
    {{49, ""}, 0.430587498264},
    {{50, ""}, 0.424965313696},
    {{21, "-16-"}, 0},
    {{22, "-16-"}, 0},
    {{23, "-9-33-"}, 0.0002985717},
    {{24, "-9-33-"}, 0},
    {{25, "-9-33-"}, 9.703566e-05},
    {{26, ""}, 0.000314286},
    {{27, "-24-"}, 0.0001335714},
    {{69, "-24-"}, 0},
    {{70, ""}, 0.0007071435},
    {{71, "-39-"}, 0.00030053565},
    {{80, "-39-"}, 0},
    {{28, ""}, 15.399993},
    {{29, "-21-"}, 9.68},
    {{30, "-22-"}, 10.963341},
    {{81, "-9-33-"}, 0.0007228578},
    {{82, "-9-33-"}, 0},
    {{79, "-37-"}, 0},
    {{83, "-9-33-37-"}, 0.00023492844},
    {{31, ""}, 0.0636240384},
    {{32, ""}, 3.5632896e-06},
    {{33, ""}, 2.45566464e-05},
    {{63, ""}, 858.624},
    {{34, ""}, 0.00538382},
    {{64, ""}, 93.6},
    {{51, ""}, 0.0980870592},
    {{52, ""}, 1.323712e-05},
    {{53, ""}, 7.942272e-07},
    {{65, ""}, 1323.712},
    {{54, ""}, 0.062378767},
    {{55, ""}, 4.94285e-06},
    {{56, ""}, 9.8857e-08},
    {{66, ""}, 988.57},
    {{57, ""}, 0.00787644},
    {{58, ""}, 7.02e-07},
    {{59, ""}, 1.404e-08},
    {{67, ""}, 140.4},
    {{60, ""}, 0.091485702},
    {{61, ""}, 0.0001056112},
    {{62, ""}, 2.64028e-06},
    {{68, ""}, 1320.14},
    {{35, ""}, 207.9},
    {{36, ""}, 30},
};

struct FarmCalc {
    long long component = 0;
    long long calc = 0;
    QString modifiers;
    int value_id = 0;
    double value = 0;
};

std::vector<FarmCalc> farm_calcs(const QString& workspace) {
    std::vector<FarmCalc> rows;
    Database ws = Database::open_for_reading(workspace);
    for (Recordset rs = ws.OpenRecordset(Select(QStringLiteral("Farm Calcs"))); !rs.Eof();
         rs.MoveNext())
        rows.push_back({rs.whole(QStringLiteral("Comp ID")), rs.whole(QStringLiteral("Calc ID")),
                        rs.text(QStringLiteral("Modifiers")),
                        static_cast<int>(rs.whole(QStringLiteral("Value ID"))),
                        parse_number(rs.text(QStringLiteral("Calc Value"))).value_or(-1e300)});
    return rows;
}

// The kinds of figure the policy totals show; the farm's energy figure (5) is in none of them.
int shown_kind(int kind) { return kind == 5 || kind == 10 ? 0 : kind; }

// Every calculation of the shipped core, for a farm that ticks every component: the farm run
// (headless tool) and the policy run's evaluation under the same factor row give each the same
// figure, in the same total, and that figure is the one worked by hand.
TEST(CalculationWeighing, EveryShippedCalculationGivesOneFigureInBothRuns) {
    QTemporaryDir dir;
    const QString workspace = dir.filePath(QStringLiteral("ws.mdb"));
    const ToolRun farm = run_farm(kCoreDb, workspace, save_whole_farm(dir, kCoreDb));
    ASSERT_GE(farm.output.size(), 2) << farm.errors.toStdString();
    EXPECT_FALSE(farm.errors.contains(QStringLiteral("left out"))) << farm.errors.toStdString();

    ProgramState state;
    state.core_db_path = kCoreDb;
    state.ch4_gwp = 25;
    state.n2o_gwp = 298;
    RunCoreData core(kCoreDb);
    const auto tables = state.core_lookup_tables();
    PolicyEvaluator evaluator{
        core, *tables, state.gwp(), QStringLiteral("."), clsEquation(QLatin1Char('.')), {}, {}};
    PolicyDataValues values{};
    for (const DataItemRow& item : core.data_items())
        values[static_cast<std::size_t>(item.data_id)] = 10.0 + item.data_id;

    std::map<long long, int> rows_of_calc;
    for (const FarmCalc& f : farm_calcs(workspace)) {
        SCOPED_TRACE(testing::Message() << "calculation " << f.calc << " under \""
                                        << f.modifiers.toStdString() << "\"");
        ++rows_of_calc[f.calc];
        PolicyCalcRows rows;
        policy_calc(evaluator, f.component, TrialKeys{f.modifiers, f.modifiers, f.modifiers},
                    values, 1, rows);
        const auto policy = std::find_if(
            rows.begin(), rows.end(), [&](const PolicyCalcRow& r) { return r.calc_id == f.calc; });
        ASSERT_NE(policy, rows.end());
        EXPECT_DOUBLE_EQ(policy->value, f.value);
        EXPECT_EQ(shown_kind(policy->value_id), shown_kind(f.value_id));
        const auto hand = kShippedFigures.find({f.calc, f.modifiers});
        if (hand == kShippedFigures.end()) {
            ADD_FAILURE() << "no figure by hand: {{" << f.calc << ", \""
                          << f.modifiers.toStdString() << "\"}, "
                          << format_number(f.value).toStdString() << "}";
            continue;
        }
        EXPECT_NEAR(f.value, hand->second, 1e-9 * std::max(1.0, std::abs(hand->second)));
    }
    EXPECT_TRUE(evaluator.problems.isEmpty()) << evaluator.problems.join(u'\n').toStdString();
    int calculations = 0;
    for (Recordset rs = core.database().OpenRecordset(Select(QStringLiteral("Calculations")));
         !rs.Eof(); rs.MoveNext(), ++calculations)
        EXPECT_GT(rows_of_calc[rs.whole(QStringLiteral("Calc ID"))], 0)
            << "calculation " << rs.whole(QStringLiteral("Calc ID"));
    EXPECT_EQ(calculations, 83);
}

}  // namespace
}  // namespace kestran
