#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "asked_data_items.h"
#include "bench_tool_run.h"
#include "build_paths.h"
#include "calculation_deleted_in_editor.h"
#include "component_level_cases.h"
#include "core_test_db.h"
#include "damaged_files.h"
#include "database.h"
#include "fixed_mod_variations.h"
#include "killed_writer.h"
#include "linked_folder.h"
#include "missing_factor_rows_cases.h"
#include "odd_item_codes.h"
#include "older_core_layouts.h"
#include "passed_over_characters.h"
#include "qt_print.h"
#include "repeated_core_rows.h"
#include "sqlite_file_check.h"
#include "user_c_locale.h"
#include "user_database_files.h"

namespace kestran {
namespace {

using test::farm_ticking;
using test::save_dairy_farm;
using test::ToolRun;

QStringList run_tool(const QStringList& arguments) {
    const ToolRun run = test::run_bench_tool(QStringLiteral("."), arguments);
    EXPECT_EQ(run.exit_code, 0) << run.errors.toStdString();
    return run.output;
}

// The worked project of the policy calculation tests beside `core`, with `extra` run on it.
QString worked_project(const test::TempCoreDatabase& core, const QString& extra = QString()) {
    const QString project = core.file_path(QStringLiteral("worked.kpp"));
    create_policy_project_db(project);
    Database::open(project).exec_script(
        test::source_text(QStringLiteral("tests/fixtures/policy_calc_project.sql")) + extra);
    return project;
}

// The tool's policy run of `project` on `core`.
ToolRun run_policy(const test::TempCoreDatabase& core, const QString& project) {
    return test::run_bench_tool(QStringLiteral("."), {QStringLiteral("--core"), core.path(),
                                                      QStringLiteral("--policy"), project});
}

// The policy run's Baseline, Future and Change lines start as given.
void expect_policy_totals(const ToolRun& run, const char* baseline, const char* future,
                          const char* difference) {
    ASSERT_EQ(run.output.size(), 8) << run.errors.toStdString();
    EXPECT_TRUE(run.output[1].startsWith(QLatin1String(baseline))) << run.output[1].toStdString();
    EXPECT_TRUE(run.output[2].startsWith(QLatin1String(future))) << run.output[2].toStdString();
    EXPECT_TRUE(run.output[3].startsWith(QLatin1String(difference)))
        << run.output[3].toStdString();
}

const QString kCoreDb =
    kestran::build_paths::program_dir() + QStringLiteral("/dbases/kestran1.mdb");

// The tool's arguments for one farm on the shipped core database.
enum class Search { Off, On };
QStringList farm_arguments(const QString& workspace, const QString& farm,
                           Search search = Search::Off, const QString& core = kCoreDb) {
    QStringList arguments{QStringLiteral("--core"), core, QStringLiteral("--workspace"), workspace};
    if (search == Search::Off) arguments << QStringLiteral("--no-mitigation");
    return arguments << farm;
}

QByteArray file_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void write_file(const QString& path, const QByteArray& content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// Every file given by a path relative to the folder the tool runs in is read there, and named by
// its location in what the run says: the farm, the core and the workspace, and a project.
TEST(KestranBenchRun, FilesGivenByRelativePathsAreNamedByTheirLocation) {
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(kCoreDb, dir.filePath(QStringLiteral("core.mdb"))));
    save_dairy_farm(dir, 100, QStringLiteral("Rel_farm.kmd"));
    const ToolRun run = test::run_bench_tool(
        dir.path(), farm_arguments(QStringLiteral("ws.mdb"), QStringLiteral("Rel_farm.kmd"),
                                   Search::Off, QStringLiteral("core.mdb")));
    EXPECT_EQ(run.exit_code, 0) << run.errors.toStdString();
    EXPECT_EQ(run.output.value(1), QStringLiteral("TOTAL\t429.3810226\t0"));

    for (const QStringList& arguments :
         {farm_arguments(QStringLiteral("ws.mdb"), QStringLiteral("Gone.kmd"), Search::Off,
                         QStringLiteral("core.mdb")),
          QStringList{QStringLiteral("--core"), QStringLiteral("core.mdb"),
                      QStringLiteral("--policy"), QStringLiteral("Gone.kpp")}}) {
        const ToolRun refused = test::run_bench_tool(dir.path(), arguments);
        EXPECT_EQ(refused.exit_code, 1);
        EXPECT_TRUE(
            refused.errors.contains(QStringLiteral("\"%1\"").arg(dir.filePath(arguments.last()))))
            << refused.errors.toStdString();
    }
}

// A farm given by a path with ".." after a link to a folder elsewhere is the farm the system
// opens there, beside the folder the link leads to, whether the path is relative or absolute:
// with ".." taken out as text the tool ran the farm of that name beside the link, with no word.
TEST(KestranBenchRun, AFarmGivenThroughALinkedFolderIsTheFarmTheSystemOpensThere) {
    QTemporaryDir dir;
    const test::LinkedFolder folders(dir.path());
    save_dairy_farm(dir, 100, QStringLiteral("here/x.kmd"));
    save_dairy_farm(dir, 200, QStringLiteral("other/x.kmd"));
    const auto total = [&](const QString& farm) {
        const ToolRun run =
            test::run_bench_tool(folders.here, farm_arguments(QStringLiteral("ws.mdb"), farm));
        EXPECT_EQ(run.exit_code, 0) << run.errors.toStdString();
        return run.output.value(1);
    };
    const QString there = total(folders.there(QStringLiteral("x.kmd")));
    EXPECT_NE(there, total(QStringLiteral("x.kmd")));
    EXPECT_EQ(total(test::LinkedFolder::through_link(QStringLiteral("x.kmd"))), there);
    EXPECT_EQ(total(folders.here + QStringLiteral("/lnk/../x.kmd")), there);

    // A farm missing there is named there.
    const ToolRun refused = test::run_bench_tool(
        folders.here, farm_arguments(QStringLiteral("ws.mdb"),
                                     test::LinkedFolder::through_link(QStringLiteral("Gone.kmd"))));
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_TRUE(refused.errors.contains(
        QStringLiteral("\"%1\"").arg(folders.there(QStringLiteral("Gone.kmd")))))
        << refused.errors.toStdString();
}

// The worked project as saved, and with its dairy cows listed again in the baseline: a
// component listed twice is still counted once.
TEST(KestranBenchRun, PrintsAPolicyProjectsTotalGrid) {
    for (const QString extra : {QString(), QStringLiteral("INSERT INTO [XSave Items Baseline] "
                                                          "VALUES ('S12');")}) {
        SCOPED_TRACE(qPrintable(extra));
        const test::TempCoreDatabase core(QStringLiteral("policy_calc_fixture.sql"));
        const QString project = worked_project(core, extra);
        const QStringList out =
            run_tool({QStringLiteral("--core"), core.path(), QStringLiteral("--policy"), project});
        ASSERT_EQ(out.size(), 8);
        // The worked project's figures, worked out by hand in the policy calculation tests.
        EXPECT_EQ(out[0],
                  "\ttCO2\ttCH4\ttN2O\ttCO2e\ttCO2 Sequestration\tSequestration years\t"
                  "Other impacts\tData quality");
        EXPECT_EQ(out[1], "Baseline\t0\t11.7\t0.1\t321.53\t0\t0\t2:-7.14\t3.33");
        EXPECT_EQ(out[2], "Future\t0\t9.59\t0.08\t263.08\t0\t0\t2:-7.14\t3.33");
        EXPECT_EQ(out[3], "Change\t0\t-2.11\t-0.02\t-58.46\t0\t0\t2:0\t");
        EXPECT_EQ(out[4], "% Change\t\t-18%\t-20%\t-18.2%\t\t\t\t");
        EXPECT_EQ(out[5], "% of agriculture EU27\t\t\t\t0%\t\t\t\t");
        EXPECT_EQ(out[6], "% of Region\t\t\t\t-1.17%\t\t\t\t");
        EXPECT_TRUE(out[7].startsWith(QStringLiteral("seconds\t")));
    }
}

// The worked project with its first circumstance's baseline cows stored as a text that is no
// number, or as a negative one: counted as nothing, it would give a baseline of 0 t CH4 (or
// less) for the 11.7 of 100 cows. Opening names the cell and the run stops without totals.
TEST(KestranBenchRun, APolicyDataCellThatIsNoNumberOrNegativeStopsTheRunAndIsNamed) {
    const test::TempCoreDatabase core(QStringLiteral("policy_calc_fixture.sql"));
    const QString project = worked_project(core);
    const QString cell = QStringLiteral(
        "for \"Dairy cows (Baseline)\" in row 1 (Methane-inhibiting feed additive: No additive)");
    for (const char* text : {"1 000", "abc", "NaN", "inf", "100%", "1.5.5", "0x10", "100abc"}) {
        SCOPED_TRACE(text);
        Database::open(project).execute(
            QStringLiteral("UPDATE [Policy Grids] SET GData = ? WHERE GID = 1 AND GRow = 1 AND "
                           "GCol = 1"),
            {QString::fromLatin1(text)});
        const ToolRun run = run_policy(core, project);
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_TRUE(run.output.isEmpty()) << run.output.join(u'|').toStdString();
        const QString said = QStringLiteral("The value \"%1\" %2 is not a number")
                                 .arg(QString::fromLatin1(text), cell);
        // Named once on opening, once more when the calculation refuses to start.
        EXPECT_EQ(run.errors.count(said), 2) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("Cannot proceed: ") + said));
    }
    Database::open(project).execute(
        QStringLiteral("UPDATE [Policy Grids] SET GData = '-5' WHERE GID = 1 AND GRow = 1 AND "
                       "GCol = 1"));
    const ToolRun negative = run_policy(core, project);
    EXPECT_EQ(negative.exit_code, 1);
    EXPECT_TRUE(negative.output.isEmpty());
    EXPECT_TRUE(
        negative.errors.contains(QStringLiteral("The value \"-5\" %1 is negative").arg(cell)))
        << negative.errors.toStdString();
}

// The worked project damaged so that its totals would leave its values out or take them for
// another circumstance: without its general row every total would be 0; a third column keyed
// "B1" would count baseline cows twice; a further row keyed "-1-" gives "No additive" twice; a
// key naming no class of the core (or none at all) would give the 100 untreated cows of row 1
// the factor of the scenario's own class, 3-NOP's in the future. The run refuses each, naming
// how, prints no totals and leaves the file as it was.
TEST(KestranBenchRun, APolicyProjectThatContradictsItselfIsRefusedNamingHow) {
    const QString first_key = QStringLiteral(
        "UPDATE [Policy Grids] SET GData = '%1' WHERE GID = 2 AND GRow = 1 AND GCol = 0;");
    const struct {
        const char* name;
        QString sql;
        const char* said;
    } cases[] = {
        {"no general row", QStringLiteral("DELETE FROM [General];"),
         "is damaged: its General table holds no row, so it stores no project type, yet its data "
         "grid has the data columns that only a project type builds. It was not opened."},
        {"a data column's id twice",
         QStringLiteral("INSERT INTO [Policy Grids] VALUES (1, 0, 5, 'Dairy cows (Baseline)'),"
                        " (1, 1, 5, '5'), (1, 2, 5, '5'), (2, 0, 5, 'B1'), (2, 1, 5, ''),"
                        " (2, 2, 5, '');"),
         "is damaged: in its data grid, columns 2, 6 have the same data item id \"B1\""},
        {"a circumstance in a further row",
         QStringLiteral("INSERT INTO [Policy Grids] VALUES (1, 3, 0, 'No additive'),"
                        " (1, 3, 1, '50'), (1, 3, 2, '50'), (1, 3, 3, ''), (1, 3, 4, ''),"
                        " (2, 3, 0, '-1-'), (2, 3, 1, ''), (2, 3, 2, ''), (2, 3, 3, ''),"
                        " (2, 3, 4, '');"),
         "is damaged: its data grid gives rows 1, 3 the same circumstance"},
        {"a key naming a class the core lacks", first_key.arg("-99-"),
         "is damaged: its data grid keys row 1 \"-99-\", which names no class of the core "
         "database, so which circumstance the row's values belong to is not certain"},
        {"a key that is no number", first_key.arg("abc"),
         "is damaged: its data grid keys row 1 \"abc\", which names no class"},
        {"a blank key", first_key.arg(""), "is damaged: its data grid gives row 1 no key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::TempCoreDatabase core(QStringLiteral("policy_calc_fixture.sql"));
        const QString project = worked_project(core, c.sql);
        const QByteArray before = file_bytes(project);
        const ToolRun run = run_policy(core, project);
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_TRUE(run.output.isEmpty()) << run.output.join(u'|').toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("The file \"%1\" ").arg(project) +
                                        QLatin1String(c.said)))
            << run.errors.toStdString();
        EXPECT_EQ(file_bytes(project), before);
    }
}

// Equations a core database edited elsewhere can hold, which the evaluator cannot read as
// written: "~1~CH4" would put in 100 cows and 0.117 t CH4 as 1000.117, a lone "(" would give 0.
struct UnreadableEquation {
    const char* equation;
    const char* fault;
    // For a value the evaluator would multiply by the constant e: the value and its "e", which
    // the words quote.
    const char* times_e = nullptr;
};
constexpr UnreadableEquation kUnreadableEquations[] = {
    {"~1~CH4",
     "a data item, database source or value stands right beside another with no operator between "
     "them, so their figures would run together into one number"},
    {"(", "its brackets do not pair up (1 \"(\" and 0 \")\")"},
    // max(100, 2, 3) * CH4 took 3 for its value and lost the "* CH4"; the stray comma made the
    // 2.5 stand in for the methane.
    {"max(~1~,2,3)*CH4",
     "a function holds more than two values, and it takes only the first and the last: the "
     "values between would be left out"},
    {"~1~*CH4 ,2.5",
     "a comma stands outside a function's brackets, where it separates nothing and one of the "
     "values beside it would be left out"},
    // The evaluator has no exponent notation: a value followed by "e" is multiplied by the
    // constant e, blanks passed over. 1 e-400 is 1 x e - 400: 100 cows x 0.117 x 2.718281828 -
    // 400 = -368.196 t CH4 on the dairy farm, counted before; 100 x 0.117E-3 is 31.804 - 3 =
    // 28.804 t CH4 (856.98 t CO2e for 136.88), 100E-3 x 0.117 is 271.828 - 0.351 = 271.477.
    {"~1~*CH4*1 e-400", nullptr, "1 e"},
    {"~1~*CH4E-3", nullptr, "CH4E"},
    {"~1~E-3*CH4", nullptr, "~1~E"},
    {"~1~*CH4*1e+-400", nullptr, "1e"},
    {"~1~*CH4*1e--5", nullptr, "1e"},
    {"~1~*CH4*1e+(-5)", nullptr, "1e"},
    {"~1~*CH4*1e-(5)", nullptr, "1e"},
};

// An equation of the table and the words a run names its fault with.
struct NamedEquation {
    QString equation;
    QString fault;
};

// The table, and the enteric methane written with each pasted character the evaluator passes
// over after its factor 1: 1е-05 with a Cyrillic "е" would read 1-05, 100 x 0.117 x 1 - 5 =
// 6.7 t CH4; the character is the tenth of the equation.
std::vector<NamedEquation> unreadable_equations() {
    std::vector<NamedEquation> out;
    for (const UnreadableEquation& bad : kUnreadableEquations)
        out.push_back(
            {QString::fromLatin1(bad.equation),
             bad.times_e
                 ? QStringLiteral("\"%1\" is a value followed by \"e\" with no operator between "
                                  "them, which the evaluator reads as the value times the constant "
                                  "e: it has no exponent notation (\"1e-5\" reads 1 times e minus "
                                  "5); write numbers in plain digits, and \"*e\" where the "
                                  "constant is meant")
                       .arg(QString::fromLatin1(bad.times_e))
                 : QString::fromLatin1(bad.fault)});
    for (const test::PassedOverCharacter& c : test::pasted_characters())
        out.push_back({QStringLiteral("~1~*CH4*1") + c.text + QStringLiteral("-05"),
                       test::passed_over_words(c, 10)});
    return out;
}

// The policy run leaves such a calculation out and names it, as it names the others it cannot
// evaluate: the enteric methane of 100 and of 82 cows (11.7 and 9.59 t CH4, 292.5 and 239.85 t
// CO2e at 25) goes from both scenarios, and the worked totals keep their nitrous oxide alone:
// 321.53 - 292.5 = 29.03 and 263.08 - 239.85 = 23.23 t CO2e. The status (3) tells such totals
// from those of a clean run (0).
TEST(KestranBenchRun, APolicyCalculationWhoseEquationCannotBeReadIsLeftOutAndNamed) {
    for (const NamedEquation& bad : unreadable_equations()) {
        SCOPED_TRACE(bad.equation.toStdString());
        const test::TempCoreDatabase core(QStringLiteral("policy_calc_fixture.sql"));
        Database::open(core.path())
            .execute(
                QStringLiteral("UPDATE [Calculations] SET [Equation] = ? WHERE [Calc ID] = 17"),
                {bad.equation});
        const QString project = worked_project(core);
        const ToolRun run = run_policy(core, project);
        EXPECT_EQ(run.exit_code, 3) << run.errors.toStdString();
        ASSERT_EQ(run.output.size(), 8);
        EXPECT_TRUE(run.output[1].startsWith(QStringLiteral("Baseline\t0\t0\t0.1\t29.03\t")))
            << run.output[1].toStdString();
        EXPECT_TRUE(run.output[2].startsWith(QStringLiteral("Future\t0\t0\t0.08\t23.23\t")))
            << run.output[2].toStdString();
        EXPECT_TRUE(run.errors.contains(
            QStringLiteral("left out, or gave 0:\n\nDairy cows: enteric fermentation, calculation "
                           "17: the equation \"%1\" cannot be evaluated: %2; left out\n")
                .arg(bad.equation, bad.fault)))
            << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral(
            "Missing data: 1 calculation was left out of these totals or counted as 0.\n\n")))
            << run.errors.toStdString();
    }
}

// A core whose enteric methane's row is stored twice, as a hand edit or a merged update leaves
// it: the same calculation, counted once by the farm run, its search and the policy run. Counted
// twice the dairy farm would give 429.3810226 + 292.5 = 721.8810226 t CO2e, the worked project
// 321.53 + 292.5 = 614.03 and 263.08 + 239.85 = 502.93.
TEST(KestranBenchRun, ACalculationsRowStoredTwiceIsCountedOnce) {
    const QString repeated = QStringLiteral(
        "INSERT INTO [Calculations] SELECT * FROM [Calculations] WHERE [Calc ID] = ?");
    QTemporaryDir dir;
    const QString core = dir.filePath(QStringLiteral("core.mdb"));
    ASSERT_TRUE(QFile::copy(kCoreDb, core));
    Database::open(core).execute(repeated, {1});
    const QString farm = save_dairy_farm(dir);
    for (const Search search : {Search::Off, Search::On}) {
        QStringList arguments =
            farm_arguments(dir.filePath(QStringLiteral("ws.mdb")), farm, search, core);
        const ToolRun run = test::run_bench_tool(dir.path(), arguments);
        EXPECT_EQ(run.exit_code, 0) << run.errors.toStdString();
        ASSERT_EQ(run.output.size(), 4);
        EXPECT_EQ(run.output[1], "TOTAL\t429.3810226\t0");
    }
    const test::TempCoreDatabase policy_core(QStringLiteral("policy_calc_fixture.sql"));
    Database::open(policy_core.path()).execute(repeated, {17});
    const ToolRun run = run_policy(policy_core, worked_project(policy_core));
    EXPECT_EQ(run.exit_code, 0) << run.errors.toStdString();
    ASSERT_EQ(run.output.size(), 8);
    EXPECT_EQ(run.output[1], "Baseline\t0\t11.7\t0.1\t321.53\t0\t0\t2:-7.14\t3.33");
    EXPECT_EQ(run.output[2], "Future\t0\t9.59\t0.08\t263.08\t0\t0\t2:-7.14\t3.33");
}

// One row of each core table the farm run reads by key stored a second time (the rows and figures
// of test::kDairyFarmRepeatedRows): stored as it stood it counts once, with the search and
// without, at status 0; stored otherwise it stops the run (status 1) naming the table and the key.
// The search's options count once too: the enteric fermentation's 4 feed additives, the housed
// slurry's 4 store covers x 2 protein levels and the pasture's one key, 4 + 8 + 1 = 13, each
// stored once; "No additive" stored twice had given its option "12 -1-" twice, 14.
// The options a run stored in its workspace, as "component key".
QStringList stored_options(const QString& workspace) {
    QStringList options;
    Database db = Database::open_for_reading(workspace);
    for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("Mitigation Options"))); !rs.Eof();
         rs.MoveNext())
        options << rs.text(QStringLiteral("Comp ID")) + u' ' + rs.text(QStringLiteral("Modifiers"));
    return options;
}

TEST(KestranBenchRun, ACoreRowStoredTwiceCountsOnceAndOneThatDiffersStopsTheFarmRun) {
    for (const test::RepeatedCoreRow& c : test::kDairyFarmRepeatedRows) {
        for (const bool differing : {false, true}) {
            SCOPED_TRACE(test::repeated_row_case(c, differing));
            QTemporaryDir dir;
            const QString core = dir.filePath(QStringLiteral("core.mdb"));
            ASSERT_TRUE(QFile::copy(kCoreDb, core));
            QFile::setPermissions(core, QFile::ReadOwner | QFile::WriteOwner);
            test::repeat_core_row(core, c, differing);
            const QString farm = save_dairy_farm(dir);
            for (const Search search : {Search::Off, Search::On}) {
                const ToolRun run = test::run_bench_tool(
                    dir.path(),
                    farm_arguments(dir.filePath(QStringLiteral("ws.mdb")), farm, search, core));
                if (!differing) {
                    EXPECT_EQ(run.exit_code, 0) << run.errors.toStdString();
                    ASSERT_EQ(run.output.size(), 4) << run.errors.toStdString();
                    EXPECT_EQ(run.output[1], "TOTAL\t429.3810226\t0");
                    if (search == Search::Off) continue;
                    const QStringList options =
                        stored_options(dir.filePath(QStringLiteral("ws.mdb")));
                    EXPECT_EQ(run.output[2], "options\t13") << options.join(u'|').toStdString();
                    EXPECT_EQ(QSet<QString>(options.begin(), options.end()).size(),
                              options.size())
                        << options.join(u'|').toStdString();
                    continue;
                }
                EXPECT_EQ(run.exit_code, 1);
                EXPECT_TRUE(run.output.isEmpty()) << run.output.join(u'|').toStdString();
                EXPECT_TRUE(run.errors.contains(test::differing_rows_named(c)))
                    << run.errors.toStdString();
            }
        }
    }
}

// The farm run leaves it out and names it too: the dairy farm's 429.3810226 t CO2e less its
// enteric methane, 100 cows x 0.117 t CH4 x 25 = 292.5, is 136.8810226. Its status is that of
// the policy run with a calculation left out.
TEST(KestranBenchRun, AFarmCalculationWhoseEquationCannotBeReadIsLeftOutAndNamed) {
    for (const NamedEquation& bad : unreadable_equations()) {
        SCOPED_TRACE(bad.equation.toStdString());
        QTemporaryDir dir;
        const QString core = dir.filePath(QStringLiteral("core.mdb"));
        ASSERT_TRUE(QFile::copy(kCoreDb, core));
        Database::open(core).execute(
            QStringLiteral("UPDATE [Calculations] SET [Equation] = ? WHERE [Calc ID] = 1"),
            {bad.equation});
        const QString farm = save_dairy_farm(dir);
        for (const Search search : {Search::Off, Search::On}) {
            QStringList arguments =
                farm_arguments(dir.filePath(QStringLiteral("ws.mdb")), farm, search, core);
            const ToolRun run = test::run_bench_tool(dir.path(), arguments);
            EXPECT_EQ(run.exit_code, 3) << run.errors.toStdString();
            ASSERT_EQ(run.output.size(), 4);
            EXPECT_EQ(run.output[1], "TOTAL\t136.8810226\t0");
            EXPECT_TRUE(run.errors.contains(
                QStringLiteral("Dairy cows: enteric fermentation, calculation 1: the equation "
                               "\"%1\" cannot be "
                               "evaluated: %2; left out")
                    .arg(bad.equation, bad.fault)))
                << run.errors.toStdString();
        }
    }
}

// With no calculation the run can read, every total is 0 for want of results: the run names each
// calculation left out, says why the totals are 0, and exits with the status of a run with
// calculations left out (3), not that of a clean run.
TEST(KestranBenchRun, APolicyRunWithEveryCalculationLeftOutSaysWhyItsTotalsAre0) {
    const test::TempCoreDatabase core(QStringLiteral("policy_calc_fixture.sql"));
    core.exec(QStringLiteral("UPDATE [Calculations] SET [Equation] = '~1*CH4';"));
    const QString project = worked_project(core);
    const ToolRun run = run_policy(core, project);
    EXPECT_EQ(run.exit_code, 3) << run.errors.toStdString();
    ASSERT_EQ(run.output.size(), 8);
    EXPECT_TRUE(run.output[1].startsWith(QStringLiteral("Baseline\t0\t0\t0\t0\t")))
        << run.output[1].toStdString();
    for (const char* named : {"calculation 17", "calculation 23", "calculation 24",
                              "No calculation could be evaluated, so every total is 0"})
        EXPECT_TRUE(run.errors.contains(QLatin1String(named))) << named;
}

// Factor values a core database edited elsewhere can hold in a methane field, and what each run
// says of a calculation that takes one: no figure is made from a value that cannot be read.
struct UnreadableFactor {
    const char* label;
    const char* stored;  // as an SQL literal
    const char* reason;  // the end of what is said
};
constexpr UnreadableFactor kUnreadableFactors[] = {
    {"NULL", "NULL", "is empty; left out"},
    {"the empty text", "''", "is empty; left out"},
    {"blanks", "'  '", "is empty; left out"},
    {"NaN", "'NaN'", "holds no number it can read; left out"},
    {"text", "'abc'", "holds no number it can read; left out"},
    {"a comma", "'1,5'", "holds no number it can read; left out"},
    {"1e309 as text", "'1e309'", "holds no number it can read; left out"},
    {"an infinity", "1e999", "holds no number it can read; left out"},
    {"a binary value", "x'00ff'", "holds no number it can read; left out"},
    {"the bytes of a number", "x'302e313137'", nullptr},  // "0.117": read as its number
};

// The worked policy project with its "No additive" methane factor (0.117 t a cow) replaced:
// the baseline's 100 cows are left out of both scenarios' enteric methane, and only the future's
// 60 cows on 3-NOP count, 60 x 0.0819 = 4.914 t CH4, 122.85 t CO2e at 25, beside the nitrous
// oxide of 29.03 and 23.23 t CO2e. 1e308 a cow is a number, but 100 x 1e308 overflows: that
// figure is 0, and named, as the farm run names it.
TEST(KestranBenchRun, APolicyCalculationWhoseFactorCannotBeReadIsLeftOutAndNamed) {
    std::vector<UnreadableFactor> cases(std::begin(kUnreadableFactors),
                                        std::end(kUnreadableFactors));
    cases.push_back({"1e308", "1e308", nullptr});
    for (const UnreadableFactor& bad : cases) {
        SCOPED_TRACE(bad.label);
        const test::TempCoreDatabase core(QStringLiteral("policy_calc_fixture.sql"));
        Database::open(core.path())
            .execute(QStringLiteral("UPDATE [Emissions] SET [CH4] = %1 WHERE [Component ID] = 12 "
                                    "AND [Modifiers] = '-1-'")
                         .arg(QString::fromLatin1(bad.stored)));
        const QString project = worked_project(core);
        const ToolRun run = run_policy(core, project);
        ASSERT_EQ(run.output.size(), 8) << run.errors.toStdString();
        const QString what = QStringLiteral("Dairy cows: enteric fermentation, calculation 17: ");
        if (QLatin1String(bad.label) == QLatin1String("the bytes of a number")) {
            EXPECT_EQ(run.output[1], "Baseline\t0\t11.7\t0.1\t321.53\t0\t0\t2:-7.14\t3.33");
            EXPECT_FALSE(run.errors.contains(what)) << run.errors.toStdString();
            EXPECT_EQ(run.exit_code, 0);
            continue;
        }
        // Totals that leave a calculation out, or count one as 0, are not a clean run's.
        EXPECT_EQ(run.exit_code, 3) << run.errors.toStdString();
        EXPECT_TRUE(run.output[1].startsWith(QStringLiteral("Baseline\t0\t0\t0.1\t29.03\t")))
            << run.output[1].toStdString();
        EXPECT_TRUE(run.output[2].startsWith(QStringLiteral("Future\t0\t4.91\t0.08\t146.08\t")))
            << run.output[2].toStdString();
        const QString reason =
            bad.reason ? QStringLiteral("its factor \"CH4\" in the Emissions row for \"-1-\" ") +
                             QString::fromLatin1(bad.reason)
                       : QStringLiteral("gave 0 (Overflow)");
        const QString said = what + reason;
        EXPECT_TRUE(run.errors.contains(QStringLiteral("left out, or gave 0:\n\n") + said + '\n'))
            << run.errors.toStdString();
    }
}

// The dairy farm saved beside a copy of the core whose enteric methane factor rows of
// calculation 1 (the farm's own 0.117 row, or every other one) hold `stored`, an SQL literal.
enum class FactorRows { TheFarms, TheOthers };
struct DairyFarmOnCore {
    DairyFarmOnCore(const QTemporaryDir& dir, const char* stored, FactorRows rows)
        : folder(dir.path()), core(dir.filePath(QStringLiteral("core.mdb"))) {
        EXPECT_TRUE(QFile::copy(kCoreDb, core));
        Database::open(core).execute(
            QStringLiteral("UPDATE [Emissions] SET [CH4] = %1 WHERE [CH4] %2 0.117 AND "
                           "[Component ID] = (SELECT [Component ID] FROM [Calculations] WHERE "
                           "[Calc ID] = 1)")
                .arg(QString::fromLatin1(stored),
                     rows == FactorRows::TheFarms ? QStringLiteral("=") : QStringLiteral("<>")));
        farm = save_dairy_farm(dir);
    }
    ToolRun run(Search search) const {
        QStringList arguments =
            farm_arguments(QDir(folder).filePath(QStringLiteral("ws.mdb")), farm, search, core);
        return test::run_bench_tool(folder, arguments);
    }
    QString folder;
    QString core;
    QString farm;
};

// The farm run, with and without the mitigation search, says the same of the dairy farm's
// enteric methane factor and leaves that calculation out: 429.3810226 - 292.5 = 136.8810226 t
// CO2e, as for the overflowing 1e308 a cow, which gives 0 and is named.
TEST(KestranBenchRun, AFarmCalculationWhoseFactorCannotBeReadIsLeftOutAndNamed) {
    std::vector<UnreadableFactor> cases(std::begin(kUnreadableFactors),
                                        std::end(kUnreadableFactors));
    cases.push_back({"1e308", "1e308", nullptr});
    for (const UnreadableFactor& bad : cases) {
        SCOPED_TRACE(bad.label);
        QTemporaryDir dir;
        const DairyFarmOnCore farm(dir, bad.stored, FactorRows::TheFarms);
        for (const Search search : {Search::Off, Search::On}) {
            const ToolRun run = farm.run(search);
            ASSERT_EQ(run.output.size(), 4) << run.errors.toStdString();
            const QString what =
                QStringLiteral("Dairy cows: enteric fermentation, calculation 1: ");
            if (QLatin1String(bad.label) == QLatin1String("the bytes of a number")) {
                EXPECT_EQ(run.exit_code, 0) << run.errors.toStdString();
                EXPECT_EQ(run.output[1], "TOTAL\t429.3810226\t0");
                EXPECT_FALSE(run.errors.contains(what)) << run.errors.toStdString();
                continue;
            }
            EXPECT_EQ(run.exit_code, 3) << run.errors.toStdString();
            EXPECT_EQ(run.output[1], "TOTAL\t136.8810226\t0");
            const QString said =
                bad.reason ? what + QStringLiteral("its factor \"CH4\" in the Emissions row for ")
                           : what + QStringLiteral("gave 0 (Overflow)");
            EXPECT_TRUE(run.errors.contains(said)) << run.errors.toStdString();
            if (bad.reason) {
                EXPECT_TRUE(run.errors.contains(QString::fromLatin1(bad.reason) + '\n'))
                    << run.errors.toStdString();
            }
        }
    }
}

// The mitigation search meets factor rows the farm's own classes never read: every other enteric
// methane row of the dairy cows made unreadable leaves the farm's total as it was, 429.3810226,
// while the search names what it could not try, and the status says that the options' figures
// lack it. Without the search nothing is said and the run is clean.
TEST(KestranBenchRun, TheMitigationSearchNamesAFactorItCannotRead) {
    for (const UnreadableFactor& bad : {kUnreadableFactors[0], kUnreadableFactors[4]}) {
        SCOPED_TRACE(bad.label);
        QTemporaryDir dir;
        const DairyFarmOnCore farm(dir, bad.stored, FactorRows::TheOthers);
        for (const Search search : {Search::Off, Search::On}) {
            const ToolRun run = farm.run(search);
            EXPECT_EQ(run.exit_code, search == Search::On ? 3 : 0) << run.errors.toStdString();
            ASSERT_EQ(run.output.size(), 4) << run.errors.toStdString();
            EXPECT_EQ(run.output[1], "TOTAL\t429.3810226\t0");
            const QString said = QStringLiteral(
                "Dairy cows: enteric fermentation, calculation 1: its factor \"CH4\" in the "
                "Emissions row for ");
            EXPECT_EQ(run.errors.contains(said), search == Search::On) << run.errors.toStdString();
            if (search == Search::On) {
                EXPECT_TRUE(run.errors.contains(QString::fromLatin1(bad.reason) + '\n'))
                    << run.errors.toStdString();
            }
        }
    }
}

// A policy project whose scenarios were saved with urea treated with a urease inhibitor while all
// fertiliser N was taken as urea: its data grid's 10000 kg of fertiliser N is read as urea N, as
// a farm run reads the same tables, and totals 10000 x (direct 0.0000157143 + indirect with the
// inhibitor 0.00000416429) t N2O = 0.198786 t x 298 = 59.24 t CO2e in both scenarios (read the
// old way, as untreated mineral N: 0.2082144 t x 298 = 62.05). The user is told once, though
// both scenarios are of that form. Scenarios of today's form, with urea N of their own, are read
// as they stand and nothing is said.
TEST(KestranBenchRun, APolicyProjectOfTheEarlierTreatedUreaFormTotalsItsNAsUrea) {
    const QString scenario_items = QStringLiteral(
        "('E6'), ('C9'), ('S24'), ('S25'), ('M5'), ('N9'), ('M13'), ('N33'), "
        "('M15'), ('N38')");
    const struct {
        const char* form;
        QString extra;
        const char* baseline;
        int told;
    } cases[] = {
        {"earlier", QString(), "Baseline\t0\t0\t0.2\t59.24", 1},
        // Urea N given beside it in the scenarios: the file's form is today's, and the grid's
        // N is mineral N.
        {"today's",
         QStringLiteral("INSERT INTO [XSave Data Baseline] VALUES (36, 0);"
                        "INSERT INTO [XSave Data Future] VALUES (36, 0);"),
         "Baseline\t0\t0\t0.21\t62.05", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        QTemporaryDir dir;
        const QString project = dir.filePath(QStringLiteral("urea.kpp"));
        create_policy_project_db(project);
        Database::open(project).exec_script(
            QStringLiteral(
                "INSERT INTO [General] VALUES ('3', '', '');"
                "INSERT INTO [Components] VALUES ('Mineral fertiliser N: direct N2O', 24), "
                "('Mineral fertiliser N: indirect N2O', 25);"
                "INSERT INTO [Norm Factors] VALUES (1, 'Region', 5000);"
                "INSERT INTO [Policy Grids] VALUES (1, 0, 0, ''), (1, 0, 1, 'N (Baseline)'), "
                "(1, 0, 2, 'N (Future)'), (1, 1, 0, ''), (1, 1, 1, '10000'), (1, 1, 2, '10000'), "
                "(2, 0, 0, ''), (2, 0, 1, 'B9'), (2, 0, 2, 'F9'), (2, 1, 0, ''), (2, 1, 1, ''), "
                "(2, 1, 2, '');"
                "INSERT INTO [XSave Farm Baseline] VALUES ('Home Farm');"
                "INSERT INTO [XSave Farm Future] VALUES ('Home Farm');"
                "INSERT INTO [XSave Items Baseline] VALUES %1;"
                "INSERT INTO [XSave Items Future] VALUES %1;"
                "INSERT INTO [XSave Data Baseline] VALUES (9, 10000);"
                "INSERT INTO [XSave Data Future] VALUES (9, 10000);")
                .arg(scenario_items) +
            c.extra);
        const ToolRun run = test::run_bench_tool(
            dir.path(), {QStringLiteral("--core"), kCoreDb, QStringLiteral("--policy"), project});
        EXPECT_EQ(run.exit_code, 0) << run.errors.toStdString();
        EXPECT_EQ(run.errors.count(QStringLiteral("Scenario saved by an earlier version: ")),
                  c.told)
            << run.errors.toStdString();
        if (c.told) {
            EXPECT_TRUE(
                run.errors.contains(QStringLiteral("Its 10000 kg N of mineral fertiliser N")))
                << run.errors.toStdString();
        }
        const QStringList& out = run.output;
        ASSERT_GE(out.size(), 3);
        const QString baseline = QString::fromUtf8(c.baseline);
        EXPECT_TRUE(out[1].startsWith(baseline)) << out[1].toStdString();
        EXPECT_TRUE(out[2].startsWith(QStringLiteral("Future") + baseline.mid(8)))
            << out[2].toStdString();
    }
}

// The tool's environment for a user whose locale is `name` ("de_DE.UTF-8"), with this build's
// own locales.
QProcessEnvironment user_locale(const char* name) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LOCPATH"), build_paths::test_locale_dir());
    environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(name));
    return environment;
}

// Every figure the tool prints has "." as its mark, the run's seconds too, under a locale whose
// decimal mark is ",".
TEST(KestranBenchRun, PrintsTheParentRowsTheTotalsTheOptionsAndTheTime) {
    QTemporaryDir dir;
    const QString farm = save_dairy_farm(dir);
    const QString workspace = dir.filePath(QStringLiteral("ws.mdb"));

    for (const char* locale : {"C", test::kCommaLocales[0], test::kCommaLocales[1]}) {
        SCOPED_TRACE(locale);
        const test::ToolRun run = test::run_bench_tool(
            QStringLiteral("."), farm_arguments(workspace, farm), user_locale(locale));
        EXPECT_EQ(run.exit_code, 0) << run.errors.toStdString();
        const QStringList& off = run.output;
        ASSERT_EQ(off.size(), 4);
        // worked out by hand in the reference farm tests
        EXPECT_EQ(off[0], "Dairy cows\t429.38\t0");
        EXPECT_EQ(off[1], "TOTAL\t429.3810226\t0");
        EXPECT_EQ(off[2], "options\t0");
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^seconds\t[0-9]+\\.[0-9]{3}$"))
                        .match(off[3])
                        .hasMatch())
            << off[3].toStdString();
    }
    // The policy run's seconds too.
    const test::TempCoreDatabase core(QStringLiteral("policy_calc_fixture.sql"));
    const test::ToolRun policy = test::run_bench_tool(
        QStringLiteral("."),
        {QStringLiteral("--core"), core.path(), QStringLiteral("--policy"), worked_project(core)},
        user_locale(test::kCommaLocales[0]));
    ASSERT_EQ(policy.output.size(), 8) << policy.errors.toStdString();
    EXPECT_EQ(policy.output[1], "Baseline\t0\t11.7\t0.1\t321.53\t0\t0\t2:-7.14\t3.33");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^seconds\t[0-9]+\\.[0-9]{3}$"))
                    .match(policy.output[7])
                    .hasMatch())
        << policy.output[7].toStdString();

    const QStringList on = run_tool(farm_arguments(workspace, farm, Search::On));
    ASSERT_EQ(on.size(), 4);
    // 4 feed supplements, 4 covers by 2 crude protein contents, 1 pasture
    EXPECT_EQ(on[2], "options\t13");
}

// An administration Save cut short in the core (its writer killed inside its transaction, every
// CH4 factor at 1 in the file and the journal that undoes it beside it) and a run cut short in the
// workspace: the tool finishes the undo of both, as the program's start does, and runs on the core
// as it was before the Save: the dairy farm's 429.3810226 of the reference farm tests, where its
// 100 cows at 1 t CH4 a head would have given 100 x 1 x 25 = 2500 for their 292.5. The core is
// byte for byte as before and no journal is left. Before, the tool refused the core, "a change to
// it was cut short". A farm file cut short likewise: cut_short_farm_test.cpp.
TEST(KestranBenchRun, AChangeCutShortInTheCoreIsUndone) {
    QTemporaryDir dir;
    const QString core = dir.filePath(QStringLiteral("core.mdb"));
    ASSERT_TRUE(QFile::copy(kCoreDb, core));
    QFile::setPermissions(core, QFile::ReadOwner | QFile::WriteOwner);
    const QString workspace = dir.filePath(QStringLiteral("ws.mdb"));
    create_workspace_db(workspace);
    const QString farm = save_dairy_farm(dir);
    const QByteArray core_before = test::read_all(core);
    test::cut_short_by_a_killed_writer(core, QStringLiteral("UPDATE [Emissions] SET [CH4] = 1"));
    test::cut_short_by_a_killed_writer(
        workspace, QStringLiteral("INSERT INTO [Farm Results] ([Comp ID]) VALUES (1)"));

    const ToolRun run =
        test::run_bench_tool(dir.path(), farm_arguments(workspace, farm, Search::Off, core));
    EXPECT_EQ(run.exit_code, 0) << run.errors.toStdString();
    ASSERT_EQ(run.output.size(), 4) << run.errors.toStdString();
    EXPECT_EQ(run.output[1], "TOTAL\t429.3810226\t0");
    EXPECT_EQ(test::read_all(core), core_before);
    for (const QString& file : {core, workspace})
        EXPECT_FALSE(QFile::exists(file + QStringLiteral("-journal"))) << file.toStdString();
}

// Another program holding the core's write lock past the wait (a writer stopped inside its
// transaction): the tool stops at status 1 naming the core as in use, as the program's start
// does, the undo of a change cut short being the one wait for the lock (`finish_cut_short_change`,
// whose waits the start's test counts); the writer's change and journal are left to it.
TEST(KestranBenchRun, ACoreHeldByAnotherProgramIsToldAsInUse) {
    QTemporaryDir dir;
    const QString core = dir.filePath(QStringLiteral("core.mdb"));
    ASSERT_TRUE(QFile::copy(kCoreDb, core));
    QFile::setPermissions(core, QFile::ReadOwner | QFile::WriteOwner);
    const QString farm = save_dairy_farm(dir);
    const test::WriterAtWork writer(core, QStringLiteral("UPDATE [Emissions] SET [CH4] = 1"));
    const QByteArray held = test::read_all(core);

    const ToolRun run = test::run_bench_tool(
        dir.path(),
        farm_arguments(dir.filePath(QStringLiteral("ws.mdb")), farm, Search::Off, core));
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(run.output.isEmpty()) << run.output.join(u'|').toStdString();
    EXPECT_TRUE(run.errors.contains(file_in_use_text(core))) << run.errors.toStdString();
    EXPECT_EQ(test::read_all(core), held);
    EXPECT_TRUE(QFile::exists(core + QStringLiteral("-journal")));
}

// The shipped core with a damaged page in its components, which still reads without an error,
// and the shipped core of an older layout, sound by SQLite but without a table or field the runs
// read: a farm run and a policy run each stop at status 1 before anything reads the core, naming
// it and the fault (the table and the field the core lacks, in the words the copier and the
// program's start refuse it with), with no workspace made and the farm and the core as they were.
TEST(KestranBenchRun, ACoreThatFailsTheIntegrityCheckIsRefusedBeforeAnythingReadsIt) {
    struct Refused {
        std::string name;
        std::function<void(const QString&)> spoil;
        std::function<QString(const QString&)> reason;
    };
    std::vector<Refused> cores{
        {"a damaged page",
         [](const QString& core) {
             test::damage_page_holding(core, "Dairy cows: enteric fermentation");
         },
         [](const QString& core) { return kDamagedFileText.arg(core, kFailsIntegrityCheckReason); }}};
    for (const test::OlderCoreLayout& c : test::kOlderCoreLayouts)
        if (test::refused(c))
            cores.push_back(
                {c.name,
                 [&c](const QString& core) {
                     Database::open(core).execute(QString::fromLatin1(c.change));
                 },
                 [&c](const QString&) { return test::older_layout_refusal(c); }});
    for (const Refused& refused : cores) {
        SCOPED_TRACE(refused.name);
        QTemporaryDir dir;
        const QString core = dir.filePath(QStringLiteral("core.mdb"));
        ASSERT_TRUE(QFile::copy(kCoreDb, core));
        QFile::setPermissions(core, QFile::ReadOwner | QFile::WriteOwner);
        refused.spoil(core);
        const QString farm = save_dairy_farm(dir);
        const QByteArray farm_before = test::read_all(farm);
        const QByteArray core_before = test::read_all(core);
        const QString workspace = dir.filePath(QStringLiteral("ws.mdb"));
        const QString said =
            QStringLiteral("kestran_bench_run: The core database \"%1\" cannot be read: %2")
                .arg(core, refused.reason(core));
        for (const QStringList& arguments :
             {farm_arguments(workspace, farm, Search::Off, core),
              QStringList{QStringLiteral("--core"), core, QStringLiteral("--policy"),
                          dir.filePath(QStringLiteral("project.kpp"))}}) {
            SCOPED_TRACE(arguments.join(u' ').toStdString());
            const ToolRun run = test::run_bench_tool(dir.path(), arguments);
            EXPECT_EQ(run.exit_code, 1);
            EXPECT_TRUE(run.output.isEmpty()) << run.output.join(u'|').toStdString();
            EXPECT_EQ(run.errors.trimmed(), said);
        }
        EXPECT_FALSE(QFile::exists(workspace));
        EXPECT_EQ(test::read_all(farm), farm_before);
        EXPECT_EQ(test::read_all(core), core_before);
    }
}

// The runs read nothing of the core beyond its layout (`core_layout`): a core holding the tables
// and fields of the layout alone, every other table and field dropped, gives the reference dairy
// farm with its mitigation search, and the worked policy project, the figures, options and status
// the full core gives. A run reading a field beyond the layout would stop on such a core with
// "Item not found in this collection", the layout check passing a core that every run fails on.
TEST(KestranBenchRun, TheRunsReadNothingOfTheCoreBeyondItsLayout) {
    QTemporaryDir dir;
    const QString reduced = dir.filePath(QStringLiteral("kestran1.mdb"));
    ASSERT_TRUE(QFile::copy(kCoreDb, reduced));
    QFile::setPermissions(reduced, QFile::ReadOwner | QFile::WriteOwner);
    test::reduce_to_core_layout(reduced);
    const QString farm = save_dairy_farm(dir);
    const test::TempCoreDatabase policy_core(QStringLiteral("policy_calc_fixture.sql"));
    const QString project = worked_project(policy_core);
    const auto figures = [](const ToolRun& run) {
        EXPECT_EQ(run.exit_code, 0) << run.errors.toStdString();
        QStringList lines = run.output;
        lines.removeLast();  // the seconds
        return lines;
    };
    const QStringList farm_in_full = figures(test::run_bench_tool(
        dir.path(), farm_arguments(dir.filePath(QStringLiteral("ws.mdb")), farm, Search::On)));
    const QStringList policy_in_full = figures(run_policy(policy_core, project));
    ASSERT_EQ(farm_in_full.value(2), "options\t13");
    ASSERT_EQ(policy_in_full.value(1), "Baseline\t0\t11.7\t0.1\t321.53\t0\t0\t2:-7.14\t3.33");

    test::reduce_to_core_layout(policy_core.path());
    EXPECT_EQ(figures(test::run_bench_tool(
                  dir.path(), farm_arguments(dir.filePath(QStringLiteral("ws.mdb")), farm,
                                             Search::On, reduced))),
              farm_in_full);
    EXPECT_EQ(figures(run_policy(policy_core, project)), policy_in_full);
}

// The dairy farm's ticked items with the data rows given, from SQL text.
constexpr const char* kFarmTables =
    "CREATE TABLE [XSave Data] ([Data Item ID] LONG INTEGER, [User Data] DOUBLE);"
    "CREATE TABLE [XSave Items] ([Numbers] TEXT(255));"
    "INSERT INTO [XSave Items] VALUES ('E1'), ('C1'), ('S12'), ('S13'), ('S7'), ('M1'), ('N1');";

struct BadFarm {
    const char* name;
    const char* sql;  // run on a new file after kFarmTables, or alone where `alone`
    bool alone;
    const char* message;  // expected on standard error after the file's name
};

// Each bad farm file stops the run before it calculates: status 1, one message naming the file
// and the fault, no workspace made, and neither the core database nor the farm file changed.
TEST(KestranBenchRun, ABadFarmFileStopsTheRunBeforeAnythingIsWritten) {
    const BadFarm cases[] = {
        {"missing table", "CREATE TABLE [XSave Items] ([Numbers]);", true,
         "cannot be used: it has no table \"XSave Data\""},
        {"view",
         "CREATE TABLE t (a, b); CREATE VIEW [XSave Data] AS SELECT a AS [Data Item ID], "
         "b AS [User Data] FROM t;",
         true, "cannot be used: \"XSave Data\" is a view, not a table"},
        {"recursive view",
         "CREATE VIEW [XSave Data] AS WITH RECURSIVE n(x) AS (SELECT 1 UNION SELECT x + 1 FROM n) "
         "SELECT x AS [Data Item ID], x AS [User Data] FROM n;",
         true, "cannot be used: \"XSave Data\" is a view, not a table"},
        {"wrong columns", "CREATE TABLE [XSave Data] ([Data Item ID], [Quantity]);", true,
         "cannot be used: the table \"XSave Data\" has no field \"User Data\""},
        {"no items table", "CREATE TABLE [XSave Data] ([Data Item ID], [User Data]);", true,
         "cannot be used: it has no table \"XSave Items\""},
        {"text quantity", "INSERT INTO [XSave Data] VALUES (1, 'many');", false,
         "the quantity of data item 1 (Dairy cows) is \"many\", which is no number"},
        {"null quantity", "INSERT INTO [XSave Data] VALUES (1, NULL);", false,
         "the quantity of data item 1 (Dairy cows) is empty, which is no number"},
        {"blob quantity", "INSERT INTO [XSave Data] VALUES (1, x'313030');", false,
         "the quantity of data item 1 (Dairy cows) is a binary value, which is no number"},
        {"NaN quantity", "INSERT INTO [XSave Data] VALUES (1, 'NaN');", false,
         "the quantity of data item 1 (Dairy cows) is \"NaN\", which is no number"},
        // Numbers larger in size than a double holds are named as such, not as no numbers.
        {"infinite quantity", "INSERT INTO [XSave Data] VALUES (1, 1e999);", false,
         "the quantity of data item 1 (Dairy cows) is Infinity, too large for the program to "
         "calculate with (about 1.8E+308 at most)"},
        {"minus infinite quantity", "INSERT INTO [XSave Data] VALUES (1, -1e999);", false,
         "the quantity of data item 1 (Dairy cows) is -Infinity, too large for the program to "
         "calculate with (about 1.8E+308 at most)"},
        // Stays text in a DOUBLE field: number text with the other decimal mark.
        {"1,5e309 as text", "INSERT INTO [XSave Data] VALUES (1, '1,5e309');", false,
         "the quantity of data item 1 (Dairy cows) is \"1,5e309\", too large for the program to "
         "calculate with (about 1.8E+308 at most)"},
        // Text in a DOUBLE field is no quantity the program wrote, and is read only as the
        // program writes numbers: "1,000" may be a thousand or one, and neither is taken.
        {"1,000 as text", "INSERT INTO [XSave Data] VALUES (1, '1,000');", false,
         "the quantity of data item 1 (Dairy cows) is \"1,000\", which reads as two numbers: "
         "it may be 1 or 1000, which the program writes \"1\" and \"1000\""},
        {"8,000 as text", "INSERT INTO [XSave Data] VALUES (1, '8,000');", false,
         "the quantity of data item 1 (Dairy cows) is \"8,000\", which reads as two numbers: "
         "it may be 8 or 8000, which the program writes \"8\" and \"8000\""},
        {"100,500 as text", "INSERT INTO [XSave Data] VALUES (1, '100,500');", false,
         "the quantity of data item 1 (Dairy cows) is \"100,500\", which reads as two numbers: "
         "it may be 100.5 or 100500, which the program writes \"100.5\" and \"100500\""},
        // A field of no type keeps any text as it is: "21.600" stays text there.
        {"21.600 in a field of no type",
         "CREATE TABLE [XSave Data] ([Data Item ID] LONG INTEGER, [User Data]);"
         "CREATE TABLE [XSave Items] ([Numbers] TEXT(255));"
         "INSERT INTO [XSave Items] VALUES ('E1'), ('C1'), ('S12'), ('S13'), ('S7'), ('M1'), "
         "('N1');"
         "INSERT INTO [XSave Data] VALUES (1, '21.600');",
         true,
         "the quantity of data item 1 (Dairy cows) is \"21.600\", which reads as two numbers: "
         "it may be 21.6 or 21600, which the program writes \"21.6\" and "
         "\"21600\""},
        {"1e308 head", "INSERT INTO [XSave Data] VALUES (1, 1e308);", false,
         "the quantity of data item 1 (Dairy cows) is 1E+308, more than the largest quantity "
         "taken (1000000000000)"},
        {"text ID", "INSERT INTO [XSave Data] VALUES ('one', 100);", false,
         "the data item ID \"one\" is no whole number"},
        {"fractional ID", "INSERT INTO [XSave Data] VALUES (1.5, 100);", false,
         "the data item ID 1.5 is no whole number"},
        {"ID beyond 64 bits", "INSERT INTO [XSave Data] VALUES (1e300, 100);", false,
         "the data item ID 1E+300 is too large for a data item ID"},
        {"NUL in the quantity", "INSERT INTO [XSave Data] VALUES (1, 'ab' || char(0) || 'c');",
         false,
         "the quantity of data item 1 (Dairy cows) is a text holding control characters, which "
         "is no number"},
        {"without row IDs",
         "CREATE TABLE [XSave Data] ([Data Item ID] PRIMARY KEY, [User Data]) WITHOUT ROWID;"
         "CREATE TABLE [XSave Items] ([Numbers]);",
         true,
         "cannot be used: the table \"XSave Data\" is made without row IDs, by which its rows "
         "are read in order"},
        {"duplicate ID", "INSERT INTO [XSave Data] VALUES (1, 100), (45, 50), (1, 50);", false,
         "data item 1 (Dairy cows) is given twice"},
        {"negative count", "INSERT INTO [XSave Data] VALUES (1, -100);", false,
         "the quantity of data item 1 (Dairy cows) is -100; a quantity cannot be negative"},
        // A share an earlier version or an edit by hand left, which the wizard opens to correct.
        {"120 %", "INSERT INTO [XSave Data] VALUES (1, 100), (45, 120);", false,
         "the quantity of data item 45 (Dairy cows housed) is 120; a percentage lies between 0 "
         "and 100"},
        {"500 %", "INSERT INTO [XSave Data] VALUES (1, 100), (45, 500);", false,
         "the quantity of data item 45 (Dairy cows housed) is 500; a percentage lies between 0 "
         "and 100"},
        {"-50 %", "INSERT INTO [XSave Data] VALUES (1, 100), (45, -50);", false,
         "the quantity of data item 45 (Dairy cows housed) is -50; a quantity cannot be negative"},
    };
    QTemporaryDir dir;
    const QByteArray core_before = file_bytes(kCoreDb);
    const QString workspace = dir.filePath(QStringLiteral("ws.mdb"));
    const auto check = [&](const char* what, const QString& farm, const QString& message) {
        const QByteArray farm_before = file_bytes(farm);
        const ToolRun run = test::run_bench_tool(dir.path(), farm_arguments(workspace, farm));
        EXPECT_EQ(run.exit_code, 1) << what;
        EXPECT_TRUE(run.output.isEmpty()) << what;
        EXPECT_EQ(run.errors.trimmed(), QStringLiteral("kestran_bench_run: ") + message) << what;
        EXPECT_EQ(file_bytes(farm), farm_before) << what;
        EXPECT_FALSE(QFile::exists(workspace)) << what;
    };
    for (const BadFarm& c : cases) {
        const QString farm = dir.filePath(QString::fromUtf8(c.name) + QStringLiteral(".kmd"));
        Database::create(farm).exec_script((c.alone ? QString() : QString::fromUtf8(kFarmTables)) +
                                           QString::fromUtf8(c.sql));
        check(c.name, farm,
              QStringLiteral("The file \"%1\" ").arg(farm) +
                  (QString::fromUtf8(c.message).startsWith(QLatin1String("cannot"))
                       ? QString()
                       : QStringLiteral("cannot be used: ")) +
                  QString::fromUtf8(c.message));
    }

    const QString zero = dir.filePath(QStringLiteral("zero.kmd"));
    write_file(zero, QByteArray());
    check(
        "zero bytes", zero,
        QStringLiteral("The file \"%1\" cannot be used: it has no table \"XSave Data\"").arg(zero));
    const QString text = dir.filePath(QStringLiteral("text.kmd"));
    write_file(text, QByteArray("Dairy cows: 100\nHoused: 50 %\n").repeated(40));
    check("text", text,
          QStringLiteral("Cannot open the database in \"%1\": file is not a database").arg(text));
    const QString truncated = dir.filePath(QStringLiteral("truncated.kmd"));
    const QString whole = save_dairy_farm(dir);
    write_file(truncated, file_bytes(whole).left(2 * 4096));
    check("truncated", truncated,
          QStringLiteral("Cannot open the database in \"%1\": database disk image is malformed")
              .arg(truncated));
    EXPECT_EQ(file_bytes(kCoreDb), core_before);
}

// A farm file with a damaged page still reads, one of its items lost and another in its place:
// the tool refuses it as the window does, in the same words naming the file, before anything is
// written. The same farm whole runs.
TEST(KestranBenchRun, AFarmFileWithADamagedPageIsRefusedNamingIt) {
    QTemporaryDir dir;
    const QString workspace = dir.filePath(QStringLiteral("ws.mdb"));
    const QString farm = save_dairy_farm(dir);
    const ToolRun whole = test::run_bench_tool(dir.path(), farm_arguments(workspace, farm));
    EXPECT_EQ(whole.exit_code, 0) << whole.errors.toStdString();
    ASSERT_TRUE(QFile::remove(workspace));
    test::damage_page_holding(farm, "S12");
    const QByteArray damaged = file_bytes(farm);
    const ToolRun run = test::run_bench_tool(dir.path(), farm_arguments(workspace, farm));
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(run.output.isEmpty()) << run.output.join(u'|').toStdString();
    EXPECT_EQ(run.errors.trimmed(), QStringLiteral("kestran_bench_run: ") +
                                        kDamagedFileText.arg(farm, kFailsIntegrityCheckReason));
    EXPECT_EQ(file_bytes(farm), damaged);
    EXPECT_FALSE(QFile::exists(workspace));
}

TEST(KestranBenchRun, QuantitiesAtTheirBoundsAndNumberTextAreTaken) {
    QTemporaryDir dir;
    const QString farm = dir.filePath(QStringLiteral("bounds.kmd"));
    Database::create(farm).exec_script(
        QString::fromUtf8(kFarmTables) +
        QStringLiteral("INSERT INTO [XSave Items] VALUES ('M4'), ('N7'), ('M12'), ('N27');"
                       "INSERT INTO [XSave Data] VALUES (1, '100'), (45, 100), (2, 0);"));
    const ToolRun run = test::run_bench_tool(
        dir.path(), farm_arguments(dir.filePath(QStringLiteral("ws.mdb")), farm));
    EXPECT_EQ(run.exit_code, 0) << run.errors.toStdString();
    EXPECT_EQ(run.output.size(), 4);
}

// The dairy farm, with a ticked class the core database has no longer, on a copy of the core
// that lacks the housed slurry's factor rows for the farm's key "-7-27-" (slurry store without
// crust, usual crude protein): the slurry's calculations are left out, each named on standard
// error with the key looked up, and so is the class. The total lacks the housed slurry, 50 x
// (0.050885964 x 25 + 0.000660754 x 298) = 73.4526896: 429.3810226 - 73.4526896 = 355.928333.
// A farm saved before the core data keyed the housed slurry on the crude protein of the diet
// ticks no class of that modifier: the wizard stops there, and the tool refuses it in its words.
TEST(KestranBenchRun, CalculationsWithoutAFactorRowAndUnknownClassesAreNamed) {
    QTemporaryDir dir;
    const QString core = dir.filePath(QStringLiteral("core.mdb"));
    ASSERT_TRUE(QFile::copy(kCoreDb, core));
    Database::open(core).exec_script(QStringLiteral(
        "DELETE FROM [Emissions] WHERE [Component ID] = 13 AND [Modifiers] = '-7-27-';"
        "DELETE FROM [Other impacts] WHERE [Component ID] = 13 AND [Modifiers] = '-7-27-';"));
    const auto run_on_core = [&](const QString& farm) {
        QStringList arguments =
            farm_arguments(dir.filePath(QStringLiteral("ws.mdb")), farm, Search::Off, core);
        return test::run_bench_tool(dir.path(), arguments);
    };
    const QString farm = dir.filePath(QStringLiteral("dairy.kmd"));
    farm_ticking(farm,
                 {"E1", "C1", "S12", "S13", "S7", "M1", "N1", "M4", "N7", "M12", "N27", "N999"})
        .execute(QStringLiteral("INSERT INTO [XSave Data] VALUES (1, 100), (45, 50)"));
    const ToolRun run = run_on_core(farm);
    EXPECT_EQ(run.exit_code, 3) << run.errors.toStdString();
    ASSERT_EQ(run.output.size(), 4);
    EXPECT_EQ(run.output[1], "TOTAL\t355.928333\t0");
    EXPECT_EQ(run.errors,
              "kestran_bench_run: the ticked class code \"N999\" names no class of the core "
              "database; it is not used\n"
              "Missing data: 3 calculations were left out of these totals or counted as 0.\n\n"
              "These calculations could not be evaluated as written and were left out, or gave "
              "0:\n\n"
              "Dairy cows: housed slurry, calculation 2: no Emissions row for the modifier key "
              "\"-7-27-\", left out\n"
              "Dairy cows: housed slurry, calculation 3: no Emissions row for the modifier key "
              "\"-7-27-\", left out\n"
              "Dairy cows: housed slurry, calculation 72: no Other impacts row for the modifier "
              "key \"-7-27-\" and impact category 2, left out\n"
              "kestran_bench_run: calculations left out of these results: 3\n");

    const QString older = dir.filePath(QStringLiteral("older.kmd"));
    farm_ticking(older, {"E1", "C1", "S12", "S13", "S7", "M1", "N1", "M4", "N7"})
        .execute(QStringLiteral("INSERT INTO [XSave Data] VALUES (1, 100), (45, 50)"));
    const ToolRun refused = run_on_core(older);
    EXPECT_EQ(refused.exit_code, 1) << refused.errors.toStdString();
    EXPECT_TRUE(refused.output.isEmpty());
    EXPECT_EQ(refused.errors,
              "kestran_bench_run: Please select an item under Dietary crude protein.\n");
}

// Data items the core database lacks are named and their quantities left unused, and the status
// says that the figures leave something out; a farm that gives no quantity for any ticked
// component has nothing to compute and stops.
TEST(KestranBenchRun, UnknownDataItemsAreNamedAndAFarmWithoutQuantitiesStops) {
    QTemporaryDir dir;
    const QString farm = save_dairy_farm(dir);
    Database::open(farm).execute(
        QStringLiteral("INSERT INTO [XSave Data] VALUES (601, 5), (99999, 1), (4294967297, 2), "
                       "(9223372036854775807, 3)"));
    const QString workspace = dir.filePath(QStringLiteral("ws.mdb"));
    const ToolRun known = test::run_bench_tool(dir.path(), farm_arguments(workspace, farm));
    EXPECT_EQ(known.exit_code, 3);
    ASSERT_EQ(known.output.size(), 4);
    EXPECT_EQ(known.output[1], "TOTAL\t429.3810226\t0");
    EXPECT_EQ(known.errors,
              "kestran_bench_run: data item 601 is not in the core database; its quantity (5) is "
              "not used\n"
              "kestran_bench_run: data item 99999 is not in the core database; its quantity (1) "
              "is not used\n"
              "kestran_bench_run: data item 4294967297 is not in the core database; its quantity "
              "(2) is not used\n"
              "kestran_bench_run: data item 9223372036854775807 is not in the core database; its "
              "quantity (3) is not used\n");

    QFile::remove(workspace);
    const QString empty = save_dairy_farm(dir, 100, QStringLiteral("empty.kmd"));
    Database::open(empty).execute(QStringLiteral("DELETE FROM [XSave Data]"));
    const ToolRun nothing = test::run_bench_tool(dir.path(), farm_arguments(workspace, empty));
    EXPECT_EQ(nothing.exit_code, 1);
    EXPECT_TRUE(nothing.output.isEmpty());
    EXPECT_EQ(nothing.errors.trimmed(),
              QStringLiteral("kestran_bench_run: The file \"%1\" gives no quantity for any "
                             "ticked component, so there is nothing to compute")
                  .arg(empty));
    EXPECT_FALSE(QFile::exists(workspace));
}

// The dairy farm of 100 cows whose file lacks the row of a data item its ticked components ask a
// quantity for (the wizard writes one for each line of its quantities grid): the tool names it
// below the words the wizard says of it, takes it as 0 as the wizard does, and exits with the
// status of totals that leave something out. Without the share housed (0 %): enteric 100 x 0.117
// x 25 = 292.5, housed slurry 100 x 0 / 100 x ... = 0, at pasture 100 x (100 - 0) / 100 x
// (0.002993292 x 25 + 0.00400582 x 298) = 126.856666: 419.356666. Without the cows every
// figure is 0.
TEST(KestranBenchRun, ADataItemWithoutItsQuantityRowIsNamedAndTakenAs0) {
    const struct {
        int lacking;
        const char* named;
        const char* total;
    } cases[] = {
        {45, "Share of the year dairy cows are housed (%)", "TOTAL\t419.356666\t0"},
        {1, "Dairy cows (average number on the farm over the year)", "TOTAL\t0\t0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lacking);
        QTemporaryDir dir;
        const QString farm = save_dairy_farm(dir);
        Database::open(farm).execute(
            QStringLiteral("DELETE FROM [XSave Data] WHERE [Data Item ID] = ?"), {c.lacking});
        const ToolRun run = test::run_bench_tool(
            dir.path(), farm_arguments(dir.filePath(QStringLiteral("ws.mdb")), farm));
        EXPECT_EQ(run.exit_code, 3) << run.errors.toStdString();
        ASSERT_EQ(run.output.size(), 4) << run.errors.toStdString();
        EXPECT_EQ(run.output[1], QLatin1String(c.total));
        EXPECT_EQ(run.errors, QStringLiteral("kestran_bench_run: ") + kNoQuantityGivenText +
                                  QLatin1Char('\n') + QLatin1String(c.named) + QLatin1Char('\n'));
    }
}

// The dairy farm on a core whose enteric fermentation's only calculation was deleted, its rows
// removed by hand or "Enteric methane" deleted in Administration > Calculations: with the search
// and without, the tool names the ticked component as a calculation the run cannot use, totals
// the rest, 73.4526896 + 63.428333 = 136.8810226 (worked below), and exits with the status of
// totals that leave something out.
TEST(KestranBenchRun, AComponentWhoseOnlyCalculationWasDeletedIsNamed) {
    for (const auto& delete_calculation : test::enteric_methane_deletions()) {
        QTemporaryDir dir;
        const QString core = dir.filePath(QStringLiteral("core.mdb"));
        ASSERT_TRUE(QFile::copy(kCoreDb, core));
        QFile::setPermissions(core, QFile::ReadOwner | QFile::WriteOwner);
        delete_calculation(core);
        const QString farm = save_dairy_farm(dir);
        for (const Search search : {Search::Off, Search::On}) {
            const ToolRun run = test::run_bench_tool(
                dir.path(),
                farm_arguments(dir.filePath(QStringLiteral("ws.mdb")), farm, search, core));
            EXPECT_EQ(run.exit_code, 3) << run.errors.toStdString();
            ASSERT_EQ(run.output.size(), 4) << run.errors.toStdString();
            EXPECT_EQ(run.output[1], "TOTAL\t136.8810226\t0");
            EXPECT_TRUE(run.errors.contains(
                "Dairy cows: enteric fermentation, calculation none: the core data gives this "
                "component no calculation, so it is left out"))
                << run.errors.toStdString();
        }
    }
}

// A farm whose enteric methane item (S12) reads as a code the core database lacks (a file saved
// with another core database, or a core replaced since) or as no code: the run names it, totals
// the rest, housed slurry 50 x (0.050885964 x 25 + 0.000660754 x 298) = 73.4526896 and at pasture
// 50 x (0.002993292 x 25 + 0.00400582 x 298) = 63.428333, together 136.8810226, and exits with
// the status of totals that leave something out. A blank code is no code as well (the table
// refuses the empty text).
TEST(KestranBenchRun, AComponentTheCoreLacksIsNamedAndLeftOutOfTheFarmTotal) {
    const QString no_code = QStringLiteral("a ticked item has no code; it is not used");
    const QString lacking = QStringLiteral(
        "the ticked component code \"%1\" names no component of the core database; it is not "
        "used");
    const struct {
        const char* stored;  // as an SQL literal
        QString said;
    } cases[] = {
        {"'S99'", lacking.arg("S99")},
        {"'Sx'", test::not_written(QStringLiteral("Sx"))},
        {"'S'", test::not_written(QStringLiteral("S"))},
        {"NULL", no_code},
        {"'  '", no_code},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        QTemporaryDir dir;
        const QString farm = save_dairy_farm(dir);
        Database::open(farm).execute(
            QStringLiteral("UPDATE [XSave Items] SET [Numbers] = %1 WHERE [Numbers] = 'S12'")
                .arg(QString::fromLatin1(c.stored)));
        const ToolRun run = test::run_bench_tool(
            dir.path(), farm_arguments(dir.filePath(QStringLiteral("ws.mdb")), farm));
        EXPECT_EQ(run.exit_code, 3) << run.errors.toStdString();
        ASSERT_EQ(run.output.size(), 4) << run.errors.toStdString();
        EXPECT_EQ(run.output[0], "Dairy cows\t136.88\t0");
        EXPECT_EQ(run.output[1], "TOTAL\t136.8810226\t0");
        EXPECT_EQ(run.errors, QStringLiteral("kestran_bench_run: ") + c.said + '\n');
    }
}

// A ticked code spelt otherwise than the core database's, or left unticked: the tool names a
// code it does not use and totals without it, with the status of totals that leave something
// out, as the wizard and the main window's summary do (farm_file_readers_test), or, where that
// leaves a step of the wizard with nothing ticked (no enterprise, no sub-component of theirs, no
// class of a modifier), refuses the file in the words the wizard stops with, making no
// workspace and leaving the file as it was; the file as saved gives its total and says nothing.
TEST(KestranBenchRun, ACodeSpeltOtherwiseIsNamedAndLeftOutAsTheWizardLeavesItOut) {
    for (const test::OddCode& c : test::odd_item_codes()) {
        SCOPED_TRACE(test::odd_codes_label(c));
        QTemporaryDir dir;
        const QString farm = dir.filePath(QStringLiteral("odd.kmd"));
        farm_ticking(farm, test::kDairyAndFertiliser)
            .execute(QStringLiteral("INSERT INTO [XSave Data] VALUES ") +
                     QString::fromLatin1(test::kDairyAndFertiliserQuantities));
        test::store_odd_codes(farm, c);
        const QByteArray before = file_bytes(farm);
        const ToolRun run = test::run_bench_tool(
            dir.path(), farm_arguments(dir.filePath(QStringLiteral("ws.mdb")), farm));
        QString errors;
        for (const QString& said : c.said + QStringList{c.stops})
            if (!said.isEmpty()) errors += QStringLiteral("kestran_bench_run: ") + said + '\n';
        EXPECT_EQ(run.errors, errors);
        EXPECT_EQ(file_bytes(farm), before);
        if (!c.stops.isEmpty()) {
            EXPECT_EQ(run.exit_code, 1) << run.errors.toStdString();
            EXPECT_TRUE(run.output.isEmpty());
            EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("ws.mdb"))));
            continue;
        }
        EXPECT_EQ(run.exit_code, c.said.isEmpty() ? 0 : 3) << run.errors.toStdString();
        ASSERT_GE(run.output.size(), 2) << run.errors.toStdString();
        EXPECT_EQ(run.output[run.output.size() - 3],
                  QStringLiteral("TOTAL\t%1\t0").arg(QLatin1String(c.tool_total)));
    }
}

// The reference dairy farm on copies of the core whose level labels and structure disagree: the
// tool builds the farm's components where the structure lists them and reads its codes at that
// level, as the wizard, its reopening and the main window's summary do (component_level_test):
// a label set otherwise changes nothing, a sub-component the structure lists nowhere is named and
// left out, with the status of totals that leave something out.
TEST(KestranBenchRun, AComponentsLevelIsTakenFromTheStructureAsTheWizardTakesIt) {
    for (const test::ComponentLevelCase& c : test::kComponentLevelCases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir dir;
        const QString core = dir.filePath(QStringLiteral("core.mdb"));
        ASSERT_TRUE(test::copy_core_with(core, c));
        const QString farm = save_dairy_farm(dir);
        QStringList arguments =
            farm_arguments(dir.filePath(QStringLiteral("ws.mdb")), farm, Search::Off, core);
        const ToolRun run = test::run_bench_tool(dir.path(), arguments);
        EXPECT_EQ(run.exit_code, c.said.isEmpty() ? 0 : 3) << run.errors.toStdString();
        EXPECT_EQ(run.errors, c.said.isEmpty()
                                  ? QString()
                                  : QStringLiteral("kestran_bench_run: ") + c.said + '\n');
        EXPECT_TRUE(
            run.output.contains(QStringLiteral("TOTAL\t%1\t0").arg(QLatin1String(c.tool_total))))
            << run.output.join('|').toStdString();
    }
}

// The worked policy project on copies of its core: the enteric fermentation labelled first
// level is still read as the sub-component the structure lists it as, and the project's figures
// stand (status 0); listed under no component, it is named in both scenarios and left out of
// both, which keep their nitrous oxide alone: 10000 and 8000 kg N x 0.00000974286 t N2O x 298 =
// 29.03 and 23.23 t CO2e, a change of -5.81.
TEST(KestranBenchRun, APolicyScenariosComponentIsReadAtTheLevelTheStructureListsIt) {
    const QString nowhere = QStringLiteral(
        "the ticked code \"S12\" is a sub-component code, but the core database's structure "
        "lists component 12 under no component; it is not used");
    const struct {
        const char* label;
        const char* core_change;
        const char* baseline;
        const char* future;
        const char* difference;
        QStringList said;
    } cases[] = {
        {"labelled first level",
         "UPDATE [Components] SET [Type] = 1 WHERE [Component ID] = 12",
         "Baseline\t0\t11.7\t0.1\t321.53\t",
         "Future\t0\t9.59\t0.08\t263.08\t",
         "Change\t0\t-2.11\t-0.02\t-58.46\t",
         {}},
        {"listed under no component",
         "DELETE FROM [Component Structure] WHERE [Child ID] = 12",
         "Baseline\t0\t0\t0.1\t29.03\t",
         "Future\t0\t0\t0.08\t23.23\t",
         "Change\t0\t0\t-0.02\t-5.81\t",
         {QStringLiteral("Baseline scenario: ") + nowhere,
          QStringLiteral("Future scenario: ") + nowhere}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const test::TempCoreDatabase core(QStringLiteral("policy_calc_fixture.sql"));
        core.exec(QString::fromLatin1(c.core_change));
        const ToolRun run = run_policy(core, worked_project(core));
        EXPECT_EQ(run.exit_code, c.said.isEmpty() ? 0 : 3) << run.errors.toStdString();
        expect_policy_totals(run, c.baseline, c.future, c.difference);
        QString said = kNoChangeTitle + QStringLiteral(": ") + kNoSavedResultsText + '\n';
        if (!c.said.isEmpty())
            said += QStringLiteral(
                        "Missing data: These items of the scenarios could not be used "
                        "and were left out:\n\n") +
                    c.said.join('\n') + '\n';
        EXPECT_EQ(run.errors, said) << run.errors.toStdString();
    }
}

// The worked policy project with a ticked item of a scenario, or a component of the project,
// that the core database lacks or that has no code. The nitrous oxide is 10000 and 8000 kg N x
// 0.00000974286 t N2O x 298 = 29.0337228 and 23.22697824 t CO2e. Without the baseline's enteric
// methane the baseline keeps its nitrous oxide alone, and methane changes by the future's 40 x
// 0.117 + 60 x 0.0819 = 9.594 t where it was 9.594 - 11.7 = -2.106: 239.85 + 23.22697824 -
// 29.0337228 = 234.04 t CO2e; without the future's, by -11.7 t: 23.22697824 - (292.5 +
// 29.0337228) = -298.31; without the project's component neither scenario has it: -5.81. Each is
// named, and the status says that the totals leave something out.
TEST(KestranBenchRun, AnItemTheCoreLacksIsNamedAndLeftOutOfThePolicyTotals) {
    const QString lacking = QStringLiteral(
        "the ticked component code \"S99\" names no component of the core database; it is not "
        "used");
    const QString no_code = QStringLiteral("a ticked item has no code; it is not used");
    const struct {
        const char* label;
        const char* change;  // SQL run on the worked project
        const char* baseline;
        const char* future;
        const char* difference;
        QString said;
    } cases[] = {
        {"baseline S99",
         "UPDATE [XSave Items Baseline] SET [Numbers] = 'S99' WHERE [Numbers] = 'S12';",
         "Baseline\t0\t0\t0.1\t29.03\t", "Future\t0\t9.59\t0.08\t263.08\t",
         "Change\t0\t9.59\t-0.02\t234.04\t", QStringLiteral("Baseline scenario: ") + lacking},
        {"baseline without a code",
         "UPDATE [XSave Items Baseline] SET [Numbers] = NULL WHERE [Numbers] = 'S12';",
         "Baseline\t0\t0\t0.1\t29.03\t", "Future\t0\t9.59\t0.08\t263.08\t",
         "Change\t0\t9.59\t-0.02\t234.04\t", QStringLiteral("Baseline scenario: ") + no_code},
        {"future S99", "UPDATE [XSave Items Future] SET [Numbers] = 'S99' WHERE [Numbers] = 'S12';",
         "Baseline\t0\t11.7\t0.1\t321.53\t", "Future\t0\t0\t0.08\t23.23\t",
         "Change\t0\t-11.7\t-0.02\t-298.31\t", QStringLiteral("Future scenario: ") + lacking},
        {"project component without a code",
         "UPDATE [Components] SET [Comp ID] = NULL WHERE [Comp ID] = 12;",
         "Baseline\t0\t0\t0.1\t29.03\t", "Future\t0\t0\t0.08\t23.23\t",
         "Change\t0\t0\t-0.02\t-5.81\t",
         QStringLiteral("the project's component \"Dairy cows: enteric fermentation\" names no "
                        "component of the core database (its code is 0); it is not used")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const test::TempCoreDatabase core(QStringLiteral("policy_calc_fixture.sql"));
        const QString project = worked_project(core, QString::fromLatin1(c.change));
        const ToolRun run = run_policy(core, project);
        EXPECT_EQ(run.exit_code, 3) << run.errors.toStdString();
        expect_policy_totals(run, c.baseline, c.future, c.difference);
        // The worked project's scenarios were saved without results, as the window says too.
        EXPECT_EQ(run.errors, kNoChangeTitle + QStringLiteral(": ") + kNoSavedResultsText +
                                  QStringLiteral("\nMissing data: These items of the scenarios "
                                                 "could not be used and were left out:\n\n") +
                                  c.said + '\n')
            << run.errors.toStdString();
    }
}

// A baseline class code spelt otherwise than the core database's is named and not used, and so
// is the calculation it then leaves without a factor row, as the policy window names them
// (items_not_in_core_test): the baseline keeps its nitrous oxide, 29.03 t CO2e.
TEST(KestranBenchRun, APolicyClassCodeSpeltOtherwiseIsNamedWithWhatItLeavesOut) {
    for (const char* stored : {" N1", "n1"}) {
        SCOPED_TRACE(stored);
        const test::TempCoreDatabase core(QStringLiteral("policy_calc_fixture.sql"));
        const QString project = worked_project(
            core, QStringLiteral("UPDATE [XSave Items Baseline] SET [Numbers] = '%1' WHERE "
                                 "[Numbers] = 'N1';")
                      .arg(QLatin1String(stored)));
        const ToolRun run = run_policy(core, project);
        EXPECT_EQ(run.exit_code, 3) << run.errors.toStdString();
        ASSERT_EQ(run.output.size(), 8) << run.errors.toStdString();
        EXPECT_TRUE(run.output[1].startsWith(QLatin1String("Baseline\t0\t0\t0.1\t29.03\t")))
            << run.output[1].toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("Baseline scenario: ") +
                                        test::not_written(QString::fromLatin1(stored))))
            << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral(
            "Dairy cows: enteric fermentation, calculation 17: no Emissions row for no modifier "
            "classes, left out in 2 of 2 circumstances (1 with a quantity given for it)\n")))
            << run.errors.toStdString();
    }
}

// The worked policy project on the shipped core database, whose direct N2O of mineral fertiliser
// is keyed on the nitrification inhibitor and the N rate: its scenarios tick the inhibitor
// (class 10) but no N rate, so the key -10- finds no Emissions row and the calculation is left
// out of both scenarios, named with its key and circumstances (both; the first gives N), with
// the status of totals that leave something out. With the N rate (class 33) ticked: 100 x 0.117
// x 25 + 10000 x 0.00000974286 x 298 = 292.5 + 29.0337228 = 321.53.
TEST(KestranBenchRun, APolicyCalculationWithoutItsFactorRowIsNamed) {
    const struct {
        const char* label;
        const char* extra;
        const char* baseline;
        int status;
    } cases[] = {
        {"no N rate", "", "Baseline\t0\t11.7\t0\t292.5\t", 3},
        {"the N rate ticked",
         "INSERT INTO [XSave Items Baseline] VALUES ('N33');"
         "INSERT INTO [XSave Items Future] VALUES ('N33');",
         "Baseline\t0\t11.7\t0.1\t321.53\t", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir dir;
        const QString project = dir.filePath(QStringLiteral("worked.kpp"));
        create_policy_project_db(project);
        Database::open(project).exec_script(
            test::source_text(QStringLiteral("tests/fixtures/policy_calc_project.sql")) +
            QString::fromLatin1(c.extra));
        const ToolRun run = test::run_bench_tool(
            dir.path(), {QStringLiteral("--core"), kCoreDb, QStringLiteral("--policy"), project});
        EXPECT_EQ(run.exit_code, c.status) << run.errors.toStdString();
        ASSERT_EQ(run.output.size(), 8) << run.errors.toStdString();
        EXPECT_TRUE(run.output[1].startsWith(QLatin1String(c.baseline)))
            << run.output[1].toStdString();
        const bool named =
            run.errors.contains(QStringLiteral("Mineral fertiliser N: direct N2O, calculation ")) &&
            run.errors.contains(QStringLiteral(
                ": no Emissions row for the modifier key \"-10-\", left out in 2 of 2 "
                "circumstances (1 with a quantity given for it)\n"));
        EXPECT_EQ(named, c.status == 3) << run.errors.toStdString();
    }
}

// The worked policy project with the N rate ticked, on the policy calculation tests' core whose
// fertiliser factor is keyed on the inhibitor and the N rate, as the policy window calculates it
// (items_not_in_core_test): a missing Sequestration or Other impacts row counts its factor as 0,
// named with its key and circumstances, with the status of totals that leave something out. The
// ammonia score is -3.57 in each circumstance, 2:-7.14 with its row and 2:0 without; a soil
// carbon calculation of 0.002 t CO2e a kg N gives 10000 x 0.002 = 20 and 8000 x 0.002 = 16 t
// with its row, 0 without. The gases stay 321.53 and 263.08 t CO2e.
TEST(KestranBenchRun, APolicyCalculationWithoutItsSequestrationOrImpactRowIsNamedAsCountedAs0) {
    const struct {
        const char* label;
        QString core_change;
        const char* baseline;
        const char* future;
        const char* named;  // nullptr: nothing is named
    } cases[] = {
        {"both rows", QLatin1String(test::kSoilCarbon) + QLatin1String(test::kSoilCarbonRow),
         "Baseline\t0\t11.7\t0.1\t321.53\t20\t0\t2:-7.14\t",
         "Future\t0\t9.59\t0.08\t263.08\t16\t0\t2:-7.14\t", nullptr},
        {"the ammonia score's row missing", QLatin1String(test::kNoAmmoniaScoreRow),
         "Baseline\t0\t11.7\t0.1\t321.53\t0\t0\t2:0\t",
         "Future\t0\t9.59\t0.08\t263.08\t0\t0\t2:0\t", test::kAmmoniaScoreCountedAs0},
        {"soil carbon without its row", QLatin1String(test::kSoilCarbon),
         "Baseline\t0\t11.7\t0.1\t321.53\t0\t0\t2:-7.14\t",
         "Future\t0\t9.59\t0.08\t263.08\t0\t0\t2:-7.14\t", test::kSoilCarbonCountedAs0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const test::TempCoreDatabase core(QStringLiteral("policy_calc_fixture.sql"));
        core.exec(QLatin1String(test::kFertiliserKeyedOnNRate) + c.core_change);
        const QString project = worked_project(core, QLatin1String(test::kNRateTicked));
        const QByteArray stored = file_bytes(project);
        const ToolRun run = run_policy(core, project);
        EXPECT_EQ(run.exit_code, c.named ? 3 : 0) << run.errors.toStdString();
        ASSERT_EQ(run.output.size(), 8) << run.errors.toStdString();
        EXPECT_TRUE(run.output[1].startsWith(QLatin1String(c.baseline)))
            << run.output[1].toStdString();
        EXPECT_TRUE(run.output[2].startsWith(QLatin1String(c.future)))
            << run.output[2].toStdString();
        EXPECT_EQ(run.errors.contains(QLatin1String(" of 2 circumstances")), c.named != nullptr)
            << run.errors.toStdString();
        if (c.named) {
            EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.named) + u'\n'))
                << run.errors.toStdString();
        }
        EXPECT_EQ(file_bytes(project), stored);
    }
}

// Quantities stored as text are read by the rule of every stored number: whenever the text has
// one reading. The dairy farm's total is 4.293810226 t CO2e a cow (429.3810226 for 100,
// 21.46905113 for 5, 2.146905113 for 0.5); a text with two readings ("8,000": 8 or 8000 cows)
// stops the run naming both.
TEST(KestranBenchRun, QuantitiesStoredAsNumberTextReadWhenTheyHaveOneReading) {
    const std::pair<const char*, const char*> cases[] = {
        {"100", "TOTAL\t429.3810226\t0"},
        {"0.5", "TOTAL\t2.146905113\t0"},
        {"+5", "TOTAL\t21.46905113\t0"},
        {"5.", "TOTAL\t21.46905113\t0"},
        {" 100 ", "TOTAL\t429.3810226\t0"},
        {".5", "TOTAL\t2.146905113\t0"},
        {"100,0", "TOTAL\t429.3810226\t0"},
        {"8,000", nullptr},
        {"5.000", nullptr},
    };
    QTemporaryDir dir;
    for (const auto& [text, total] : cases) {
        const QString farm = dir.filePath(QStringLiteral("text.kmd"));
        QFile::remove(farm);
        // Fields without a declared type keep the text as it was written.
        Database::create(farm).exec_script(
            QStringLiteral("CREATE TABLE [XSave Data] ([Data Item ID], [User Data]);"
                           "CREATE TABLE [XSave Items] ([Numbers] TEXT(255));"
                           "INSERT INTO [XSave Items] VALUES ('E1'), ('C1'), ('S12'), ('S13'), "
                           "('S7'), ('M1'), ('N1'), ('M4'), ('N7'), ('M12'), ('N27');"));
        Database::open(farm).execute(
            QStringLiteral("INSERT INTO [XSave Data] VALUES (1, ?), (45, '50')"),
            {QString::fromLatin1(text)});
        const ToolRun run = test::run_bench_tool(
            dir.path(), farm_arguments(dir.filePath(QStringLiteral("ws.mdb")), farm));
        if (!total) {
            EXPECT_EQ(run.exit_code, 1) << text;
            EXPECT_TRUE(run.output.isEmpty()) << text;
            EXPECT_TRUE(run.errors.contains(
                QStringLiteral("the quantity of data item 1 (Dairy cows) is \"%1\", which reads "
                               "as two numbers: it may be ")
                    .arg(QString::fromLatin1(text))))
                << run.errors.toStdString();
            continue;
        }
        EXPECT_EQ(run.exit_code, 0) << text << ": " << run.errors.toStdString();
        ASSERT_EQ(run.output.size(), 4) << text;
        EXPECT_EQ(run.output[1], total) << text;
    }
}

// A farm saved while all mineral fertiliser N was taken as urea, with no urease inhibitor, keeps
// its total now that urea N has components of its own: its N stays on the direct and indirect
// N2O of mineral fertiliser, 10000 kg N x (0.0000157143 + 0.00000510714) t N2O x 298 =
// 62.0478912, and nothing is left out. The search offers the nitrification inhibitor by the N
// rate on each, 4 + 4 options, and no urease inhibitor.
TEST(KestranBenchRun, AFarmSavedWithoutAUreaseInhibitorKeepsItsTotal) {
    QTemporaryDir dir;
    const QString farm = dir.filePath(QStringLiteral("fertiliser.kmd"));
    Database saved =
        farm_ticking(farm, {"E6", "C9", "S24", "S25", "M5", "N9", "M13", "N33", "M15", "N37"});
    saved.execute(QStringLiteral("INSERT INTO [XSave Data] VALUES (9, 10000)"));
    const ToolRun run = test::run_bench_tool(
        dir.path(), farm_arguments(dir.filePath(QStringLiteral("ws.mdb")), farm, Search::On));
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.errors, "");
    ASSERT_EQ(run.output.size(), 4);
    EXPECT_EQ(run.output[1], "TOTAL\t62.0478912\t0");
    EXPECT_EQ(run.output[2], "options\t8");
}

// A farm saved with urea treated with a urease inhibitor while all its fertiliser N was taken as
// urea is read with that N as urea N and the urea components ticked, and says so once; its total
// is what it was: 10000 kg N x (direct 0.0000157143 + indirect with the inhibitor 0.00000416429)
// t N2O x 298 = 59.2381982 (read as it stands it would total the untreated 62.0478912). A farm
// saved since, with urea N of its own, is read as it stands: 10000 kg mineral N x (0.0000157143
// + 0.00000510714) x 298 + 5000 kg urea N x (0.0000157143 + 0.00000416429) x 298 = 62.0478912 +
// 29.6190991 = 91.6669903.
TEST(KestranBenchRun, AFarmSavedWithTreatedUreaAsMineralNKeepsItsTotal) {
    const struct {
        const char* form;
        std::initializer_list<const char*> ticked;
        const char* quantities;
        const char* total;
        bool told;
    } cases[] = {
        {"earlier",
         {"E6", "C9", "S24", "S25", "M5", "N9", "M13", "N33", "M15", "N38"},
         "(9, 10000)",
         "TOTAL\t59.2381982\t0",
         true},
        {"today's",
         {"E6", "C9", "S24", "S25", "S47", "S48", "M5", "N9", "M13", "N33", "M15", "N38"},
         "(9, 10000), (36, 5000)",
         "TOTAL\t91.6669903\t0",
         false},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString farm = dir.filePath(QStringLiteral("fertiliser.kmd"));
        farm_ticking(farm, c.ticked)
            .execute(QStringLiteral("INSERT INTO [XSave Data] VALUES ") +
                     QString::fromLatin1(c.quantities));
        const ToolRun run = test::run_bench_tool(
            dir.path(), farm_arguments(dir.filePath(QStringLiteral("ws.mdb")), farm));
        EXPECT_EQ(run.exit_code, 0) << c.form << ": " << run.errors.toStdString();
        ASSERT_EQ(run.output.size(), 4) << c.form;
        EXPECT_EQ(run.output[1], c.total) << c.form;
        EXPECT_EQ(run.errors.count(QStringLiteral("kestran_bench_run: ")), c.told ? 1 : 0)
            << c.form << ": " << run.errors.toStdString();
        if (c.told) {
            EXPECT_TRUE(run.errors.contains(QStringLiteral("10000 kg N")))
                << run.errors.toStdString();
        }
    }
}

TEST(KestranBenchRun, APathStartingWithFileIsReadAsAPath) {
    QTemporaryDir dir;
    ASSERT_TRUE(
        QFile::rename(save_dairy_farm(dir), dir.filePath(QStringLiteral("file:dairy.kmd"))));
    const ToolRun run = test::run_bench_tool(
        dir.path(),
        farm_arguments(QStringLiteral("file:ws.mdb"), QStringLiteral("file:dairy.kmd")));
    EXPECT_EQ(run.exit_code, 0) << run.errors.toStdString();
    ASSERT_EQ(run.output.size(), 4);
    EXPECT_EQ(run.output[1], "TOTAL\t429.3810226\t0");
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("file:ws.mdb"))));
}

TEST(KestranBenchRun, TheWorkspaceMayNotBeTheCoreDatabaseOrTheFarmFile) {
    QTemporaryDir dir;
    const QString farm = save_dairy_farm(dir);
    const QString core_link = dir.filePath(QStringLiteral("core.mdb"));
    ASSERT_TRUE(QFile::link(kCoreDb, core_link));
    const QByteArray core_before = file_bytes(kCoreDb);
    const QByteArray farm_before = file_bytes(farm);
    for (const QString& workspace : {kCoreDb, core_link, farm}) {
        const ToolRun run = test::run_bench_tool(dir.path(), farm_arguments(workspace, farm));
        EXPECT_EQ(run.exit_code, 1) << workspace.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("is not replaced")))
            << run.errors.toStdString();
        EXPECT_TRUE(run.output.isEmpty());
    }
    EXPECT_EQ(file_bytes(kCoreDb), core_before);
    EXPECT_EQ(file_bytes(farm), farm_before);
}

// A named pipe as the farm file or the workspace is refused at once; opening it would wait for a
// writer without end.
TEST(KestranBenchRun, ANamedPipeIsRefusedAsFarmFileAndAsWorkspace) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.kmd"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString farm = save_dairy_farm(dir);
    const QString workspace = dir.filePath(QStringLiteral("ws.mdb"));
    for (const auto& [ws, kmd] : {std::pair{workspace, pipe}, std::pair{pipe, farm}}) {
        const ToolRun run = test::run_bench_tool(dir.path(), farm_arguments(ws, kmd));
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_EQ(
            run.errors.trimmed(),
            QStringLiteral("kestran_bench_run: The file \"%1\" is not a regular file.").arg(pipe));
        EXPECT_TRUE(run.output.isEmpty());
    }
}

// A file saved before anything was ticked is refused before the run, as the wizard stops at its
// first step; a farm whose one calculation has no factor row for its classes in the core gives
// no figure at all, and the run stops with the calculation's reason and names the row.
TEST(KestranBenchRun, ARunThatCannotProceedExitsWithItsReason) {
    {
        QTemporaryDir dir;
        const QString farm = dir.filePath(QStringLiteral("nothing.kmd"));
        create_farm_save_db(farm);
        const QString workspace = dir.filePath(QStringLiteral("ws.mdb"));
        const ToolRun run =
            test::run_bench_tool(dir.path(), farm_arguments(workspace, farm, Search::On));
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_EQ(run.errors,
                  QStringLiteral("kestran_bench_run: Please select one or more enterprises.\n"));
        EXPECT_TRUE(run.output.isEmpty());
        EXPECT_FALSE(QFile::exists(workspace));
    }
    QTemporaryDir dir;
    const QString core = dir.filePath(QStringLiteral("core.mdb"));
    ASSERT_TRUE(QFile::copy(kCoreDb, core));
    Database::open(core).execute(
        QStringLiteral("DELETE FROM [Emissions] WHERE [Component ID] = 12"));
    const QString farm = dir.filePath(QStringLiteral("enteric.kmd"));
    farm_ticking(farm, {"E1", "C1", "S12", "M1", "N1"})
        .execute(QStringLiteral("INSERT INTO [XSave Data] VALUES (1, 100)"));
    QStringList arguments =
        farm_arguments(dir.filePath(QStringLiteral("ws.mdb")), farm, Search::On, core);
    const ToolRun run = test::run_bench_tool(dir.path(), arguments);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(run.errors.startsWith(QStringLiteral("Cannot proceed: None of the selected")))
        << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral(
        "Dairy cows: enteric fermentation, calculation 1: no Emissions row for the modifier key "
        "\"-1-\", left out\n")))
        << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty());
}

// Two runs started together on one workspace take turns under its lock: each prints its own
// farm's figures (or is refused with the reason), never the other's.
TEST(KestranBenchRun, TwoRunsOnOneWorkspaceNeverExchangeTheirResults) {
    QTemporaryDir dir;
    const QString farms[] = {save_dairy_farm(dir, 100, QStringLiteral("a.kmd")),
                             save_dairy_farm(dir, 300, QStringLiteral("b.kmd"))};
    const QString workspace = dir.filePath(QStringLiteral("ws.mdb"));
    const auto arguments = [&](const QString& farm) { return farm_arguments(workspace, farm); };
    QStringList alone[2];
    for (int i = 0; i < 2; ++i) alone[i] = run_tool(arguments(farms[i])).mid(0, 2);
    ASSERT_NE(alone[0], alone[1]);

    for (int round = 0; round < 6; ++round) {
        QProcess tools[2];
        for (int i = 0; i < 2; ++i)
            tools[i].start(QStringLiteral(KESTRAN_BENCH_RUN), arguments(farms[(i + round) % 2]));
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(tools[i].waitForFinished(120000));
            const QString errors = QString::fromUtf8(tools[i].readAllStandardError());
            const QStringList output = QString::fromUtf8(tools[i].readAllStandardOutput())
                                           .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (tools[i].exitCode() == 0) {
                EXPECT_EQ(output.mid(0, 2), alone[(i + round) % 2]) << "round " << round;
            } else {
                EXPECT_EQ(tools[i].exitCode(), 1);
                EXPECT_TRUE(errors.contains(QStringLiteral("another run is using it")))
                    << errors.toStdString();
                EXPECT_TRUE(output.isEmpty());
            }
        }
    }
    EXPECT_FALSE(QFile::exists(workspace + QStringLiteral(".lock")));
}

TEST(KestranBenchRun, RefusesAnIncompleteCommandLine) {
    QProcess tool;
    tool.start(QStringLiteral(KESTRAN_BENCH_RUN), {QStringLiteral("--core")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 2);
}

}  // namespace
}  // namespace kestran
