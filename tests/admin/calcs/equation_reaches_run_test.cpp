#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <functional>

#include "bench_tool_run.h"
#include "build_paths.h"
#include "calcs1.h"
#include "database.h"
#include "equation/calculation_check.h"
#include "file_bytes.h"
#include "lookup_tables.h"
#include "passed_over_characters.h"
#include "qt_print.h"
#include "user_database_files.h"

namespace kestran {
namespace {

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

// The calculation editor on a core database, with the dairy cows' "Enteric methane" (~1~*CH4:
// rows data item 1, "*", "CH4") selected.
struct EntericMethaneEditor {
    explicit EntericMethaneEditor(const ProgramState& state) : form(state, dialogs, {}) {
        form.Form_Load();
        form.Combo3.setListIndex(1);
        form.Command13_Click();
        int dairy_cows = 0;
        for (int i = 1; i <= form.TreeView1.Count(); ++i)
            if (form.TreeView1.node(i).Key.endsWith(QStringLiteral("-S12"))) dairy_cows = i;
        EXPECT_GT(dairy_cows, 0);
        form.TreeView1_NodeClick(dairy_cows);
        for (int i = 0; i < form.List1.ListCount(); ++i)
            if (form.List1.List(i) == QLatin1String("Enteric methane")) form.List1.setListIndex(i);
        EXPECT_EQ(form.List1.Text(), "Enteric methane");
        EXPECT_EQ(form.equation.MSFlexGrid1.Rows(), 4);
    }
    // A new last row holding the entry `text` of `mode`'s list, or the value `text`.
    void append(EquationEditor::Mode mode, const QString& text) {
        EquationEditor& eq = form.equation;
        eq.add_row();
        eq.choose_mode(mode);
        ASSERT_TRUE(eq.open_picker());
        if (mode == EquationEditor::Mode::Value) {
            eq.Text5 = text;
            eq.commit_from_box();
            return;
        }
        for (int i = 0; i < eq.List5.ListCount(); ++i)
            if (eq.List5.List(i) == text) return eq.commit_from_list(i);
        ADD_FAILURE() << "no entry " << text.toStdString();
    }
    ScriptedDialogService dialogs;
    Calcs1 form;
};

// Enteric methane (~1~*CH4) given a factor through the editor: "*" and a value.
void scale_enteric_methane(const ProgramState& state, const QString& factor) {
    EntericMethaneEditor editor(state);
    editor.append(EquationEditor::Mode::Function, QStringLiteral("*"));
    editor.append(EquationEditor::Mode::Value, factor);
    editor.form.Command2_Click();
    EXPECT_TRUE(editor.dialogs.asked().empty());
}

QString shipped_core() {
    return kestran::build_paths::program_dir() + QStringLiteral("/dbases/kestran1.mdb");
}

ProgramState state_on_copy(const QTemporaryDir& dir, const QString& name) {
    const QString core = dir.filePath(name);
    EXPECT_TRUE(QFile::copy(shipped_core(), core));
    ProgramState state;
    state.core_db_path = core;
    state.decimal_separator = QStringLiteral(".");
    return state;
}

QString stored_equation(const QString& core, long long calc_id) {
    Database db = Database::open(core);
    Recordset rs = db.OpenRecordset(Select(QStringLiteral("Calculations"))
                                        .where(Condition::eq(QStringLiteral("Calc ID"), calc_id)));
    return rs.Eof() ? QStringLiteral("<none>") : rs.text(QStringLiteral("Equation"));
}

// Every shipped calculation can be evaluated and is counted alike by the farm and the policy run.
TEST(EquationReachesTheRun, EveryShippedCalculationCanBeEvaluatedAndIsCountedAlike) {
    Database core = Database::open_for_reading(shipped_core());
    QSet<long long> data_items;
    for (Recordset rs = core.OpenRecordset(Select(QStringLiteral("Data Items"))); !rs.Eof();
         rs.MoveNext())
        data_items.insert(rs.whole(QStringLiteral("Data ID")));
    int equations = 0;
    for (Recordset rs = core.OpenRecordset(Select(QStringLiteral("Calculations"))); !rs.Eof();
         rs.MoveNext()) {
        const QString equation = rs.text(QStringLiteral("Equation"));
        const CalculationFields fields{equation, static_cast<int>(rs.whole(QStringLiteral("Type"))),
                                       static_cast<int>(rs.whole(QStringLiteral("Calc Type")))};
        EXPECT_EQ(calculation_fault(fields, [&](long long id) { return data_items.contains(id); }),
                  std::nullopt)
            << "calculation " << rs.whole(QStringLiteral("Calc ID")) << ": "
            << equation.toStdString();
        ++equations;
    }
    EXPECT_EQ(equations, 83);
}

// The editor's Save refuses an equation the evaluator cannot read, says why, and writes nothing:
// the farm's figure stays what it was.
TEST(EquationReachesTheRun, AnEquationTheEvaluatorCannotReadIsNotSaved) {
    QTemporaryDir dir;
    const QString farm = test::save_dairy_farm(dir);
    const double before = run_total(shipped_core(), dir, farm);
    struct Case {
        const char* what;
        std::function<void(EntericMethaneEditor&)> edit;
        const char* words;
    };
    const std::vector<Case> cases{
        // The "*" row deleted: the cows and the factor would run together.
        {"the * row deleted",
         [](EntericMethaneEditor& e) {
             e.form.equation.set_current_cell(2, 0);
             e.form.equation.delete_row();
         },
         "a data item, database source or value stands right beside another with no operator "
         "between them, so their figures would run together into one number"},
        // A lone "(" in place of the equation.
        {"a lone (",
         [](EntericMethaneEditor& e) {
             for (int i = 0; i < 3; ++i) e.form.equation.delete_row();
             e.append(EquationEditor::Mode::Function, QStringLiteral("("));
         },
         "its brackets do not pair up (1 \"(\" and 0 \")\")"},
        {"an operator at the end",
         [](EntericMethaneEditor& e) {
             e.append(EquationEditor::Mode::Function, QStringLiteral("*"));
         },
         "an operator lacks a value on one side, or a value is no number"},
        {"Cost, which no calculation puts in",
         [](EntericMethaneEditor& e) {
             e.append(EquationEditor::Mode::Function, QStringLiteral("*"));
             e.append(EquationEditor::Mode::DatabaseSource, QStringLiteral("Cost"));
         },
         "\"cost\" is neither a data item, a database source nor a number"},
        // max(~1~, 2, 3) takes the cows and the 3 alone.
        {"a function of three values",
         [](EntericMethaneEditor& e) {
             e.append(EquationEditor::Mode::Function, QStringLiteral("*"));
             e.append(EquationEditor::Mode::Value, QStringLiteral("max(1,2,3)"));
         },
         "a function holds more than two values, and it takes only the first and the last: the "
         "values between would be left out"},
        // ",2.5" after CH4: the 2.5 would stand in for the methane.
        {"a stray comma",
         [](EntericMethaneEditor& e) {
             e.append(EquationEditor::Mode::Value, QStringLiteral(",2.5"));
         },
         "a comma stands outside a function's brackets, where it separates nothing and one of the "
         "values beside it would be left out"},
        {"a value that is no number",
         [](EntericMethaneEditor& e) {
             e.append(EquationEditor::Mode::Function, QStringLiteral("*"));
             e.append(EquationEditor::Mode::Value, QStringLiteral("two"));
         },
         "\"two\" is neither a data item, a database source nor a number"},
        // max(1, ?, 2): a value is missing between the commas.
        {"a comma without a value",
         [](EntericMethaneEditor& e) {
             e.append(EquationEditor::Mode::Function, QStringLiteral("*"));
             e.append(EquationEditor::Mode::Value, QStringLiteral("max(1,,2)"));
         },
         "a function's brackets hold a comma with no value before or after it, so the function "
         "would take other values than those written"},
        // "2 3" reads 23.
        {"two numbers a space apart",
         [](EntericMethaneEditor& e) {
             e.append(EquationEditor::Mode::Function, QStringLiteral("*"));
             e.append(EquationEditor::Mode::Value, QStringLiteral("2 3"));
         },
         "two numbers or names stand apart with only a space between them, and the evaluator "
         "reads them as one (\"2 3\" reads 23)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramState state = state_on_copy(dir, QString::fromLatin1(c.what) + ".mdb");
        const QByteArray stored = test::read_all(state.core_db_path);
        EntericMethaneEditor editor(state);
        c.edit(editor);
        editor.dialogs.answer_msgbox(msgbox::OK);
        editor.form.Command2_Click();
        ASSERT_EQ(editor.dialogs.asked().size(), 1u);
        EXPECT_EQ(editor.dialogs.asked()[0].title, "Cannot Save");
        EXPECT_EQ(editor.dialogs.asked()[0].prompt,
                  QStringLiteral("This equation cannot be evaluated: %1. Nothing was saved.")
                      .arg(QString::fromUtf8(c.words)));
        EXPECT_EQ(test::read_all(state.core_db_path), stored);
        EXPECT_EQ(stored_equation(state.core_db_path, 1), "~1~*CH4");
        EXPECT_EQ(run_total(state.core_db_path, dir, farm), before);
    }
}

// A value typed or pasted with a character the evaluator passes over, for each character of the
// table: "2²3" would read 23, "2е3" with a Cyrillic "е" 23. Save names the character and its
// place, the tenth of "~1~*CH4*2?3", and writes nothing.
TEST(EquationReachesTheRun, AValueHoldingACharacterTheEvaluatorPassesOverIsNotSaved) {
    QTemporaryDir dir;
    const ProgramState state = state_on_copy(dir, QStringLiteral("core.mdb"));
    const QByteArray stored = test::read_all(state.core_db_path);
    for (const test::PassedOverCharacter& c : test::passed_over_characters()) {
        SCOPED_TRACE(c.named.toStdString());
        EntericMethaneEditor editor(state);
        editor.append(EquationEditor::Mode::Function, QStringLiteral("*"));
        editor.append(EquationEditor::Mode::Value,
                      QStringLiteral("2") + c.text + QStringLiteral("3"));
        editor.dialogs.answer_msgbox(msgbox::OK);
        editor.form.Command2_Click();
        ASSERT_EQ(editor.dialogs.asked().size(), 1u);
        EXPECT_EQ(editor.dialogs.asked()[0].title, "Cannot Save");
        EXPECT_EQ(editor.dialogs.asked()[0].prompt,
                  QStringLiteral("This equation cannot be evaluated: %1. Nothing was saved.")
                      .arg(test::passed_over_words(c, 10)));
        EXPECT_EQ(test::read_all(state.core_db_path), stored);
    }
}

TEST(EquationReachesTheRun, AnEquationSavedInTheEditorChangesTheFarmsFigure) {
    QTemporaryDir dir;
    const QString farm = test::save_dairy_farm(dir);
    const QString shipped = shipped_core();
    const double before = run_total(shipped, dir, farm);

    double totals[2] = {0, 0};
    const char* factors[2] = {"0", "2"};
    for (int i = 0; i < 2; ++i) {
        const QString core = dir.filePath(QStringLiteral("core%1.mdb").arg(i));
        ASSERT_TRUE(QFile::copy(shipped, core));
        ProgramState state;
        state.core_db_path = core;
        state.decimal_separator = QStringLiteral(".");
        scale_enteric_methane(state, QString::fromLatin1(factors[i]));
        totals[i] = run_total(core, dir, farm);
    }
    // Times 0 takes the enteric methane out; times 2 adds it once more.
    const double enteric = before - totals[0];
    EXPECT_GT(enteric, 1);
    EXPECT_NEAR(totals[1] - before, enteric, 1e-6);
}

// The entry of `Combo2` with the text.
void choose_calc_type(Calcs1& form, const char* text) {
    for (int i = 0; i < form.Combo2.ListCount(); ++i)
        if (form.Combo2.List(i) == QLatin1String(text)) return form.Combo2.setListIndex(i);
    ADD_FAILURE() << "no Calc Type " << text;
}

int stored_calc_type(const QString& core, long long calc_id) {
    Database db = Database::open(core);
    Recordset rs = db.OpenRecordset(Select(QStringLiteral("Calculations"))
                                        .where(Condition::eq(QStringLiteral("Calc ID"), calc_id)));
    return rs.Eof() ? -1 : static_cast<int>(rs.whole(QStringLiteral("Calc Type")));
}

// The enteric methane given its nitrous oxide too (~1~*CH4+~1~*N2O): under the Calc Type CH4
// the farm run would count it as CH4 and the policy run as N2O (the last factor), so the equation
// Save refuses it; under N2O both count 100 x 0.117 + 100 x 0 = 11.7 t N2O, x 298 = 3,486.6 t
// CO2e for the 292.5 of its methane: 429.3810226 - 292.5 + 3486.6 = 3623.4810226, stored with
// its Calc Type by the one Save.
TEST(EquationReachesTheRun, AnEquationIsSavedWithItsCalcTypeOnlyWhenBothRunsCountThemAlike) {
    QTemporaryDir dir;
    const QString farm = test::save_dairy_farm(dir);
    const ProgramState state = state_on_copy(dir, QStringLiteral("core.mdb"));
    EntericMethaneEditor editor(state);
    editor.append(EquationEditor::Mode::Function, QStringLiteral("+"));
    editor.append(EquationEditor::Mode::DataItem,
                  QStringLiteral("Dairy cows (average number on the farm over the year)"));
    editor.append(EquationEditor::Mode::Function, QStringLiteral("*"));
    editor.append(EquationEditor::Mode::DatabaseSource, QStringLiteral("N2O"));
    EXPECT_EQ(editor.form.Combo2.Text(), "CH4");
    editor.dialogs.answer_msgbox(msgbox::OK);
    editor.form.Command2_Click();
    ASSERT_EQ(editor.dialogs.asked().size(), 1u);
    EXPECT_EQ(editor.dialogs.asked()[0].prompt,
              "The farm and the policy calculation would count this equation differently: the "
              "farm calculation counts it as CH4 (its Calc Type), the policy calculation as N2O "
              "(by its factors, the last of them counting). Nothing was saved.");
    EXPECT_EQ(stored_equation(state.core_db_path, 1), "~1~*CH4");
    EXPECT_EQ(run_total(state.core_db_path, dir, farm), 429.3810226);

    choose_calc_type(editor.form, "N2O");
    editor.form.Command2_Click();
    EXPECT_EQ(editor.dialogs.asked().size(), 1u);
    EXPECT_EQ(stored_equation(state.core_db_path, 1), "~1~*CH4+~1~*N2O");
    EXPECT_EQ(stored_calc_type(state.core_db_path, 1), 4);
    EXPECT_NEAR(run_total(state.core_db_path, dir, farm), 3623.4810226, 1e-7);
}

// The record Save writes the Calc Type: one the stored equation is not counted as by both runs
// is refused, unless the calculation is suspended (no run counts it then).
TEST(EquationReachesTheRun, TheRecordSaveRefusesACalcTypeBothRunsWouldNotCountAlike) {
    QTemporaryDir dir;
    const ProgramState state = state_on_copy(dir, QStringLiteral("core.mdb"));
    EntericMethaneEditor editor(state);
    choose_calc_type(editor.form, "N2O");
    editor.dialogs.answer_msgbox(msgbox::OK);
    editor.form.Command11_Click();
    ASSERT_EQ(editor.dialogs.asked().size(), 1u);
    EXPECT_EQ(editor.dialogs.asked()[0].prompt,
              "With this Calc Type the farm and the policy calculation would count the "
              "calculation differently: the farm calculation counts it as N2O (its Calc Type), "
              "the policy calculation as CH4 (by its factors, the last of them counting). "
              "Nothing was saved. Save the equation with the Calc Type it yields (that Save "
              "stores both), or tick Suspend.");
    EXPECT_EQ(stored_calc_type(state.core_db_path, 1), 3);
    editor.form.Check1 = 1;
    editor.form.Command11_Click();
    EXPECT_EQ(editor.dialogs.asked().size(), 1u);
    EXPECT_EQ(stored_calc_type(state.core_db_path, 1), 4);
}

// " mod " is the evaluator's remainder: ~1~*CH4 mod 7 is 100 x 0.117 = 11.7, rounded to 12,
// remainder 5 by 7: 5 t CH4, 125 t CO2e for 292.5: 429.3810226 - 292.5 + 125 = 261.8810226.
TEST(EquationReachesTheRun, AnEquationWithModIsSavedAndCounted) {
    QTemporaryDir dir;
    const QString farm = test::save_dairy_farm(dir);
    const ProgramState state = state_on_copy(dir, QStringLiteral("core.mdb"));
    EntericMethaneEditor editor(state);
    editor.append(EquationEditor::Mode::Value, QStringLiteral(" mod 7"));
    editor.form.Command2_Click();
    EXPECT_TRUE(editor.dialogs.asked().empty());
    EXPECT_EQ(stored_equation(state.core_db_path, 1), "~1~*CH4 mod 7");
    EXPECT_NEAR(run_total(state.core_db_path, dir, farm), 261.8810226, 1e-7);
}

}  // namespace
}  // namespace kestran
