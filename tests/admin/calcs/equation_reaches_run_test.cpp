#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "build_paths.h"
#include "calcs1.h"
#include "database.h"
#include "lookup_tables.h"
#include "user_database_files.h"

namespace kestran {
namespace {

// The reference dairy farm (100 cows, housed half the year) as an assessment file.
QString save_dairy_farm(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("dairy.kmd"));
    create_farm_save_db(path);
    Database farm = Database::open(path);
    for (const char* code : {"E1", "C1", "S12", "S13", "S7", "M1", "N1", "M4", "N7", "M12", "N27"})
        farm.execute(QStringLiteral("INSERT INTO [XSave Items] VALUES (?)"),
                     {QString::fromLatin1(code)});
    farm.execute(QStringLiteral("INSERT INTO [XSave Data] VALUES (1, 100), (45, 50)"));
    return path;
}

// The farm's total tCO2e as the headless run tool prints it.
double run_total(const QString& core, const QTemporaryDir& dir, const QString& farm) {
    QProcess tool;
    tool.start(QStringLiteral(KESTRAN_BENCH_RUN),
               {QStringLiteral("--core"), core, QStringLiteral("--workspace"),
                dir.filePath(QStringLiteral("ws.mdb")), QStringLiteral("--no-mitigation"), farm});
    EXPECT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    for (const QString& line : QString::fromUtf8(tool.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QStringLiteral("TOTAL\t"))) return line.section('\t', 1, 1).toDouble();
    ADD_FAILURE() << "no TOTAL line";
    return 0;
}

// Enteric methane (~1~*CH4) given a factor through the editor: "*" and a value.
void scale_enteric_methane(const ProgramState& state, const QString& factor) {
    ScriptedDialogService dialogs;
    Calcs1 form(state, dialogs, {});
    form.Form_Load();
    form.Combo3.setListIndex(1);
    form.Command13_Click();
    int dairy_cows = 0;
    for (int i = 1; i <= form.TreeView1.Count(); ++i)
        if (form.TreeView1.node(i).Key.endsWith(QStringLiteral("-S12"))) dairy_cows = i;
    ASSERT_GT(dairy_cows, 0);
    form.TreeView1_NodeClick(dairy_cows);
    for (int i = 0; i < form.List1.ListCount(); ++i)
        if (form.List1.List(i) == QLatin1String("Enteric methane")) form.List1.setListIndex(i);
    ASSERT_EQ(form.List1.Text(), "Enteric methane");
    EquationEditor& eq = form.equation;
    ASSERT_EQ(eq.MSFlexGrid1.Rows(), 4);
    eq.add_row();
    eq.choose_mode(EquationEditor::Mode::Function);
    ASSERT_TRUE(eq.open_picker());
    for (int i = 0; i < eq.List5.ListCount(); ++i)
        if (eq.List5.List(i) == QLatin1String("*")) eq.commit_from_list(i);
    eq.add_row();
    eq.choose_mode(EquationEditor::Mode::Value);
    ASSERT_TRUE(eq.open_picker());
    eq.Text5 = factor;
    eq.commit_from_box();
    form.Command2_Click();
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST(EquationReachesTheRun, AnEquationSavedInTheEditorChangesTheFarmsFigure) {
    QTemporaryDir dir;
    const QString farm = save_dairy_farm(dir);
    const QString shipped =
        kestran::build_paths::program_dir() + QStringLiteral("/dbases/kestran1.mdb");
    const double before = run_total(shipped, dir, farm);

    double totals[2] = {0, 0};
    const char* factors[2] = {"0", "2"};
    for (int i = 0; i < 2; ++i) {
        const QString core = dir.filePath(QStringLiteral("core%1.mdb").arg(i));
        ASSERT_TRUE(QFile::copy(shipped, core));
        ProgramState state;
        state.core_db_path = core;
        state.decimal_separator = QStringLiteral(".");
        state.core_lookup_tables = load_core_lookup_tables(core);
        scale_enteric_methane(state, QString::fromLatin1(factors[i]));
        totals[i] = run_total(core, dir, farm);
    }
    // Times 0 takes the enteric methane out; times 2 adds it once more.
    const double enteric = before - totals[0];
    EXPECT_GT(enteric, 1);
    EXPECT_NEAR(totals[1] - before, enteric, 1e-6);
}

}  // namespace
}  // namespace kestran
