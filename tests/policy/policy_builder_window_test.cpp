/*
 * Tests of the policy window's commands on the fixture's project: each test opens it through
 * opened(), drives the model as the window would, then checks what was recorded. The dialogs, the
 * view, the calculation and the openers of the fixture record what they are asked for. The `calls`
 * list collects wizard runs, searches and opened documents, and `calculation.calls` collects
 * calculation requests. Scripted answers are queued before the command that asks for them, so each
 * answer_msgbox or answer_file comes first. The flags `project_modified` and `recalc_needed` are
 * reset by hand wherever a test checks that a step leaves them alone.
 */
#include "damaged_files.h"
#include "file_management.h"
#include "file_stamps.h"
#include "guarded_command.h"
#include "policy_central_fixture.h"
#include "proforma_workbook.h"
#include "qt_print.h"

namespace kestran {
namespace {

using test::PolicyCentralTest;
using test::row_cells;

// The data grid as the fake variations and the fixture's data item 3 make it: a modifier column
// and the item's baseline and future columns, with the values typed so far.
QStringList data_rows(const PolicyProject& p) {
    QStringList rows;
    // Each grid row is joined with '|', so a modifier row holding 4.5 in its baseline column and
    // nothing in its future column reads "Class -11-|4.5|".
    for (int r = 0; r < p.FixedModsData.Rows(); ++r)
        rows << row_cells(p.FixedModsData, r).join(u'|');
    return rows;
}

TEST_F(PolicyCentralTest, GlobalsAroundEachWizardCommand) {
    opened();
    // The farm name is set before each create so that the recorded '' shows the command clearing
    // it before the wizard runs.
    state.current_farm_name = QStringLiteral("Kept");
    model().create_baseline();
    model().edit_future();
    state.current_farm_name = QStringLiteral("Kept");
    model().create_future();
    state.current_assessment_path = QStringLiteral("/farm.kmd");
    model().farm_assessment_wizard();
    const QString p = project_path;
    // Each entry reads "wizard xsave_scenario 'assessment' 'farm' policy_mode wizard_mode
    // 'project'". Create baseline gives scenario 1 in policy mode; edit future gives scenario 2 in
    // wizard mode 1; create future gives scenario 2 in policy mode; the farm assessment wizard
    // gets scenario 0 and no project path.
    EXPECT_EQ(calls,
              (QStringList{"wizard 1 '' '' 1 0 '" + p + "'", "wizard 2 '' '' 0 1 '" + p + "'",
                           "wizard 2 '' '' 1 0 '" + p + "'", "wizard 0 '/farm.kmd' '' 0 0 ''"}));
    // After the last wizard returns, the window puts its globals back: scenario and mode cleared
    // and its project path restored.
    EXPECT_EQ(state.xsave_scenario, 0);
    EXPECT_EQ(state.policy_mode, 0);
    EXPECT_EQ(state.policy_project_path, project_path);
    EXPECT_EQ(model().project.project_modified, 1);
    EXPECT_TRUE(model().project.is_enabled(QStringLiteral("Command5")));
}

// The project the window holds replaced on disk by a copy that fails SQLite's integrity check,
// a few bytes changed in the page of the baseline's items so that some of them no longer read:
// the baseline's and the future's Edit each refuse it in the opening's words, naming it, before
// any wizard opens; nothing is marked changed and the file keeps its bytes. The window keeps its
// own version of the project: Save, told the file changed, puts that version back whole on Yes.
TEST_F(PolicyCentralTest, ScenarioEditsRefuseAHeldProjectReplacedByADamagedCopy) {
    opened();
    const QStringList items =
        test::table_rows(project_path, QStringLiteral("XSave Items Baseline"));
    // The baseline's ten item rows are read before the damage so the save at the end can be
    // compared against them.
    ASSERT_EQ(items.size(), 10);
    test::replace_by_a_damaged_copy(project_path, "N43");
    const QByteArray damaged = test::read_all(project_path);
    // Kept so each refusal can be shown to leave the recalculation flag as it found it.
    const int recalc_needed = model().project.recalc_needed;
    // Both Edit commands go through a pointer to member so each gets the same checks; SCOPED_TRACE
    // names the failing one.
    const struct {
        const char* row;
        void (PolicyCentralModel::*edit)();
    } edits[] = {{"baseline", &PolicyCentralModel::edit_baseline},
                 {"future", &PolicyCentralModel::edit_future}};
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.row);
        const std::size_t asked = dialogs.asked().size();
        // The refusal is a message box, so its answer must be queued before the call; the size
        // check then proves exactly one message was shown.
        dialogs.answer_msgbox(msgbox::OK);
        (model().*edit.edit)();
        ASSERT_EQ(dialogs.asked().size(), asked + 1);
        EXPECT_EQ(dialogs.asked().back().prompt,
                  kDamagedFileText.arg(project_path, kFailsIntegrityCheckReason));
        EXPECT_EQ(dialogs.asked().back().title, kCannotOpenFileTitle);
        EXPECT_TRUE(calls.isEmpty()) << qPrintable(calls.join(u'\n'));
        EXPECT_EQ(test::read_all(project_path), damaged);
        EXPECT_EQ(model().project.project_modified, 0);
        EXPECT_EQ(model().project.recalc_needed, recalc_needed);
        EXPECT_EQ(state.xsave_scenario, 0);
        EXPECT_EQ(state.wizard_mode, 0);
        EXPECT_EQ(state.policy_project_path, project_path);
    }

    // Yes answers Save's question about the changed file; the window's held copy is written back,
    // so the items match the ten read earlier and the integrity check raises nothing.
    dialogs.answer_msgbox(msgbox::Yes);
    EXPECT_TRUE(model().file_save());
    EXPECT_EQ(dialogs.asked().back().title, kFileChangedTitle);
    EXPECT_EQ(test::table_rows(project_path, QStringLiteral("XSave Items Baseline")), items);
    Database saved = Database::open_user_file(project_path);
    EXPECT_NO_THROW(read_and_check_integrity(saved, project_path, [] {}));
}

// A command of the window that reads the scenarios (a project type chosen, either type) on a
// project replaced by a damaged copy stops at its first reading: one message names the file, as
// every refused command says why, and none follows from the readings after it; the window keeps
// the type and buttons it had, and the file its bytes.
TEST_F(PolicyCentralTest, ACommandReadingADamagedCopyOfTheProjectStopsWithOneMessage) {
    opened();
    // Buttons and grid cells are taken before the damage so each refused command can be shown to
    // leave them unchanged.
    const auto buttons = model().project.enabled;
    const QStringList data = test::grid_cells(model().project.FixedModsData);
    test::replace_by_a_damaged_copy(project_path, "N43");
    const QByteArray damaged = test::read_all(project_path);
    for (const char* type : {"2", "3"}) {
        SCOPED_TRACE(type);
        const std::size_t asked = dialogs.asked().size();
        // Cleared on each pass so the emptiness check below covers only this command.
        calculation.calls.clear();
        dialogs.answer_msgbox(msgbox::OK);
        // run_guarded returns false here because the command stopped on the damaged file; its
        // message carries the command-failed title rather than the opening's.
        EXPECT_FALSE(
            run_guarded(dialogs, [&] { model().option_click(QString::fromLatin1(type)); }));
        ASSERT_EQ(dialogs.asked().size(), asked + 1);
        EXPECT_EQ(dialogs.asked().back().prompt,
                  kDamagedFileText.arg(project_path, kFailsIntegrityCheckReason));
        EXPECT_EQ(dialogs.asked().back().title, kCommandFailedTitle);
        EXPECT_TRUE(calculation.calls.isEmpty()) << qPrintable(calculation.calls.join(u','));
        // The type stays "3", the one opened() writes by default, even when type "2" was asked
        // for.
        EXPECT_EQ(model().project.project_type, QStringLiteral("3"));
        EXPECT_EQ(model().project.enabled, buttons);
        EXPECT_EQ(test::grid_cells(model().project.FixedModsData), data);
        EXPECT_FALSE(model().window.data_select_visible);
        EXPECT_EQ(test::read_all(project_path), damaged);
    }
}

TEST_F(PolicyCentralTest, DuplicateWithAnEmptyBaselineTableEmptiesTheFuturesToo) {
    opened();
    // The baseline's cells emptied by this window's wizard: the project is as it knows it.
    wizard_saves(QStringLiteral("DELETE FROM [XSave Results Data Baseline];"));
    // Duplicate copies the baseline onto the future, so an empty baseline results table leaves the
    // future's empty too, while the future farm table keeps its single "Home Farm" row.
    model().duplicate();
    EXPECT_TRUE(
        test::table_rows(project_path, QStringLiteral("XSave Results Data Future")).isEmpty());
    EXPECT_EQ(test::table_rows(project_path, QStringLiteral("XSave Farm Future")),
              (QStringList{"Home Farm"}));
    EXPECT_EQ(model().project.project_modified, 1);
}

// After Duplicate the two scenarios are one farm: in a practice project the data grid is built
// anew from their comparison (which finds no differing class), the summary page is rewritten and
// the results wait for a new calculation.
TEST_F(PolicyCentralTest, DuplicateInAPracticeProjectRefreshesWhatTheScenariosGive) {
    opened();
    model().option_click(QStringLiteral("3"));
    // Type 3 builds a header row and one row per variation, three in all here.
    ASSERT_EQ(model().project.FixedModsData.Rows(), 3);
    model().cell_edited(1, 1, QStringLiteral("4.5"));
    // Flags and recorders are cleared so only what Duplicate itself does is checked below.
    model().project.recalc_needed = 0;
    calculation.calls.clear();
    view.shown.clear();
    calculation.variation_keys.clear();
    model().duplicate();
    EXPECT_EQ(calculation.calls, (QStringList{"variations"}));
    // No circumstance of the earlier future is left, nor the value typed for it.
    const QString rows = data_rows(model().project).join(u'\n');
    EXPECT_FALSE(rows.contains(QStringLiteral("Class"))) << qPrintable(rows);
    EXPECT_FALSE(rows.contains(QStringLiteral("4.5"))) << qPrintable(rows);
    EXPECT_EQ(view.shown.filter(QStringLiteral("policy.htm")).size(), 1)
        << qPrintable(view.shown.join(u','));
    EXPECT_EQ(model().project.recalc_needed, 1);
}

TEST_F(PolicyCentralTest, TypeSetUps) {
    // An empty type skips the General insert, so the project opens with no type chosen.
    opened(QString());
    model().option_click(QStringLiteral("3"));
    EXPECT_EQ(model().project.project_type, QStringLiteral("3"));
    EXPECT_EQ(model().project.project_modified, 1);
    EXPECT_TRUE(calculation.calls.contains(QStringLiteral("variations")));
    EXPECT_EQ(model().project.FixedModsData.Rows(), 3);
    EXPECT_FALSE(model().window.data_select_visible);

    calculation.calls.clear();
    model().option_click(QStringLiteral("2"));
    EXPECT_TRUE(model().window.data_select_visible);
    EXPECT_FALSE(model().window.future_row_enabled);
    EXPECT_FALSE(model().project.is_enabled(QStringLiteral("Command17")));
    EXPECT_TRUE(model().project.is_enabled(QStringLiteral("Command16")));
    // More than one row means the select grid got data rows beyond its header.
    EXPECT_GT(model().project.DataSelectGrid.Rows(), 1);
    EXPECT_FALSE(calculation.calls.contains(QStringLiteral("variations")));

    // Without farms neither set-up builds anything.
    exec(QStringLiteral("DELETE FROM [XSave Farm Baseline]; DELETE FROM [XSave Farm Future];"));
    calculation.calls.clear();
    model().option_click(QStringLiteral("3"));
    model().option_click(QStringLiteral("2"));
    EXPECT_TRUE(calculation.calls.isEmpty());
    EXPECT_EQ(model().project.DataSelectGrid.Rows(), 1);
    EXPECT_FALSE(model().project.is_enabled(QStringLiteral("Command5")));
}

TEST_F(PolicyCentralTest, ImportFutureKeepsTheValuesTyped) {
    opened();
    model().option_click(QStringLiteral("3"));
    ASSERT_EQ(model().project.FixedModsData.Cols(), 3);
    model().cell_edited(1, 1, QStringLiteral("4.5"));
    model().cell_edited(2, 2, QStringLiteral("7"));
    // Column 0 holds the modifier names, so this edit is ignored and the cell keeps "Class -12-",
    // as the next check shows.
    model().cell_edited(2, 0, QStringLiteral("not a data cell"));
    EXPECT_EQ(model().project.FixedModsData.TextMatrix(2, 0), QStringLiteral("Class -12-"));
    model().project.project_modified = 0;
    dialogs.answer_file(farm_file(QStringLiteral("b.kmd"), QStringLiteral("farm B")));
    model().import_future();
    // mid(1) skips the header; both typed values survive importing farm B's future, each in its
    // own column.
    EXPECT_EQ(data_rows(model().project).mid(1), (QStringList{"Class -11-|4.5|", "Class -12-||7"}));
    EXPECT_TRUE(model().project.is_enabled(QStringLiteral("Command5")));
}

TEST_F(PolicyCentralTest, AnEditorHoldingOnlyTheSeparatorEmptiesItsCell) {
    opened();
    model().option_click(QStringLiteral("3"));
    // With "." as the decimal separator, a lone "." is no number; closing the editor on it empties
    // the cell and marks the data grid page stale.
    model().cell_edited(1, 1, QStringLiteral("."));
    view.shown.clear();
    model().editor_closed(1, 1, QStringLiteral("."));
    EXPECT_EQ(model().project.FixedModsData.TextMatrix(1, 1), QString());
    EXPECT_TRUE(view.pages.data_grid_page_stale());
}

TEST_F(PolicyCentralTest, UntickAndRetickBringValuesBack) {
    opened(QStringLiteral("2"));
    model().option_click(QStringLiteral("2"));
    PolicyProject& p = model().project;
    ASSERT_GT(p.DataSelectGrid.Rows(), 1);
    calculation.variation_keys.clear();
    // Ticking the first data row of the select grid gives the data grid a header and one row.
    model().data_select_click(1, 1);
    ASSERT_TRUE(is_ticked(p.DataSelectGrid, 1, 1));
    ASSERT_EQ(p.FixedModsData.Rows(), 2);
    ASSERT_GE(p.FixedModsData.Cols(), 2);
    model().cell_edited(1, 0, QStringLiteral("12"));
    model().cell_edited(1, 1, QStringLiteral("13"));
    model().data_select_click(1, 1);
    EXPECT_FALSE(is_ticked(p.DataSelectGrid, 1, 1));
    // Re-ticking the same row brings back the values typed before it was unticked.
    model().data_select_click(1, 1);
    EXPECT_EQ(row_cells(p.FixedModsData, 1).mid(0, 2), (QStringList{"12", "13"}));

    p.project_modified = 0;
    // A click in column 0 or on the header row ticks nothing, so the project stays unchanged.
    model().data_select_click(1, 0);
    model().data_select_click(0, 1);
    EXPECT_EQ(p.project_modified, 0);
}

TEST_F(PolicyCentralTest, FactorEntryAndTicks) {
    opened();
    PolicyProject& p = model().project;
    p.project_modified = 0;
    p.recalc_needed = 0;
    model().add_factor_show();
    dialogs.answer_msgbox(msgbox::OK);
    // No title has been typed yet, so confirming only shows the missing-title message and moves
    // focus to Text4.
    model().add_factor_confirm();
    EXPECT_EQ(prompts().last(), "MsgBox:" + kFactorTitleMissingText);
    // A title of spaces passes the title check, as the saved row's middle cell shows below.
    model().window.factor_title = QStringLiteral("   ");
    // An empty value is asked for; one no key of the box types is refused saying why.
    for (const auto& [value, said] :
         {std::pair{"", kFactorValueMissingText},
          std::pair{"12abc", kFactorValueRefusedText.arg(
                                 QStringLiteral("12abc"),
                                 QStringLiteral("figures here are typed in digits with at most "
                                                "one decimal mark \".\""))}}) {
        model().window.factor_value = QString::fromLatin1(value);
        dialogs.answer_msgbox(msgbox::OK);
        model().add_factor_confirm();
        EXPECT_EQ(prompts().last(), "MsgBox:" + said);
    }
    // Text4 for the missing title, then Text5 once for each refused value.
    EXPECT_EQ(view.focused, (QStringList{"Text4", "Text5", "Text5"}));
    EXPECT_TRUE(model().window.add_factor_visible);
    EXPECT_EQ(p.project_modified, 0);

    const int rows = p.MSFlexGrid3.Rows();
    model().window.factor_value = QStringLiteral("0.5");
    model().add_factor_confirm();
    // The new factor lands at the old row count, holding an empty tick cell, the title and the
    // value; adding marks the project changed but asks for no recalculation.
    EXPECT_EQ(row_cells(p.MSFlexGrid3, rows), (QStringList{"", "   ", "0.5"}));
    EXPECT_EQ(p.project_modified, 1);
    EXPECT_EQ(p.recalc_needed, 0);
    EXPECT_FALSE(model().window.add_factor_visible);

    const struct {
        int row;
        int col;
        bool changes;
    } clicks[] = {{rows, 1, false}, {rows, 2, false}, {0, 0, false}, {rows, 0, true}};
    for (const auto& c : clicks) {
        p.project_modified = 0;
        p.recalc_needed = 0;
        model().factor_click(c.row, c.col);
        EXPECT_EQ(p.recalc_needed, c.changes ? 1 : 0) << c.row << c.col;
        EXPECT_EQ(p.project_modified, c.changes ? 1 : 0);
    }
    EXPECT_TRUE(is_ticked(p.MSFlexGrid3, rows, 0));
    model().factor_click(rows, 0);
    EXPECT_FALSE(is_ticked(p.MSFlexGrid3, rows, 0));
}

TEST_F(PolicyCentralTest, DeletingFactors) {
    opened();
    PolicyProject& p = model().project;
    // A grid built directly: header, "one" unticked, "two" ticked, with row 1 current.
    p.MSFlexGrid3 = Grid(3, 3);
    p.MSFlexGrid3.setTextMatrix(1, 1, QStringLiteral("one"));
    p.MSFlexGrid3.setTextMatrix(2, 1, QStringLiteral("two"));
    set_tick(p.MSFlexGrid3, 2, 0);
    p.MSFlexGrid3.setRow(1);
    p.recalc_needed = 0;
    // Removing the unticked row needs no recalculation; "two" moves up with its tick.
    model().delete_factor();
    EXPECT_EQ(p.recalc_needed, 0);
    EXPECT_EQ(p.MSFlexGrid3.Rows(), 2);
    EXPECT_EQ(p.MSFlexGrid3.TextMatrix(1, 1), QStringLiteral("two"));
    EXPECT_TRUE(is_ticked(p.MSFlexGrid3, 1, 0));
    // The row below the removed one took its place as the current row.
    EXPECT_EQ(p.MSFlexGrid3.Row(), 1);
    // The one factor goes whichever cell is current.
    p.MSFlexGrid3.setRow(0);
    // With the header row current, the one remaining factor is still removed; it was ticked, so a
    // recalculation is now needed.
    model().delete_factor();
    EXPECT_EQ(p.MSFlexGrid3.Rows(), 1);
    EXPECT_EQ(p.recalc_needed, 1);
    p.project_modified = 0;
    // With only the header left, deleting does nothing and leaves the project unchanged.
    model().delete_factor();
    EXPECT_EQ(p.MSFlexGrid3.Rows(), 1);
    EXPECT_EQ(p.project_modified, 0);
}

TEST_F(PolicyCentralTest, PrintGoesToTheBrowserOnDisplay) {
    opened(QStringLiteral("2"));
    model().select_node(QStringLiteral("Y1"));
    model().print(PrintCommand::Print);
    model().option_click(QStringLiteral("3"));
    model().print(PrintCommand::Preview);
    model().select_node(QStringLiteral("D1"));
    model().print(PrintCommand::PageSetup);
    EXPECT_TRUE(model().window.edit_commands_enabled);
    // Across the three commands the second figure of each entry runs 0, 1, 2 for Print, Preview
    // and PageSetup, while the first follows the node and type shown at the time.
    EXPECT_EQ(view.printed, (QStringList{"1 0", "2 1", "1 2"}));
}

TEST_F(PolicyCentralTest, ToolbarLinksAndHelp) {
    opened();
    // Only the http link returns true; each file link to a function page returns false.
    EXPECT_TRUE(model().link_clicked(QStringLiteral("http://a.xx1")));
    EXPECT_FALSE(model().link_clicked(QStringLiteral("file:///p/function.XX4")));
    EXPECT_FALSE(model().link_clicked(QStringLiteral("file:///p/function.xx6")));
    model().toolbar_click(QStringLiteral("Calc"));
    model().toolbar_click(QStringLiteral("calc"));
    // Across the clicks above, the calculation's node requests are exactly D1, Y1, R1, in that
    // order.
    EXPECT_EQ(calculation.calls.filter(QStringLiteral("node")),
              (QStringList{"node D1", "node Y1", "node R1"}));
    // This link opens the notes panel and puts focus on Text1; close_notes goes back to the page
    // panel.
    EXPECT_FALSE(model().link_clicked(QStringLiteral("file:///p/function.xx3")));
    EXPECT_EQ(model().window.panel, PolicyPanel::Notes);
    EXPECT_EQ(view.focused, (QStringList{"Text1"}));
    model().close_notes();
    EXPECT_EQ(model().window.panel, PolicyPanel::Page);
    model().show_me();
    model().database_search();
    // Show Me opens the help contents under the core folder; database search only reaches the
    // search opener.
    EXPECT_EQ(calls, (QStringList{"open " + core.file_path(QString()) + "/help/SM_contents1.htm",
                                  "search"}));
}

TEST_F(PolicyCentralTest, CopyAndPasteThroughTheClipboard) {
    opened();
    model().option_click(QStringLiteral("3"));
    PolicyProject& p = model().project;
    model().cell_edited(1, 1, QStringLiteral("1"));
    model().cell_edited(1, 2, QStringLiteral("2"));
    // This selection copies row 1 as tab-separated text, modifier name first.
    view.selection = {1, 2, 1, 0};
    model().copy();
    EXPECT_EQ(view.clipboard, QStringLiteral("Class -11-\t1\t2"));
    p.project_modified = 0;
    view.selection = {2, 0, 2, 0};
    // Pasting onto row 2 writes the two values and leaves its modifier name, so the row keeps
    // "Class -12-".
    model().paste();
    EXPECT_EQ(row_cells(p.FixedModsData, 2), (QStringList{"Class -12-", "1", "2"}));
    EXPECT_EQ(p.project_modified, 1);

    p.project_modified = 0;
    // One value that is no number refuses the whole paste: the message quotes "abc", and even the
    // valid 3 is not written.
    view.clipboard = QStringLiteral("x\tabc\t3");
    dialogs.answer_msgbox(msgbox::OK);
    model().paste();
    EXPECT_TRUE(prompts().last().contains(QStringLiteral("\"abc\"")));
    EXPECT_EQ(row_cells(p.FixedModsData, 2), (QStringList{"Class -12-", "1", "2"}));
    EXPECT_EQ(p.project_modified, 0);
}

TEST_F(PolicyCentralTest, ProformaOutAndBackUnderComma) {
    state.decimal_separator = QStringLiteral(",");
    opened();
    model().option_click(QStringLiteral("3"));
    PolicyProject& p = model().project;
    model().cell_edited(1, 1, QStringLiteral("1,5"));
    // An empty answer is a cancelled save dialog; nothing is written and the busy cursor is never
    // switched.
    dialogs.answer_file(QString());
    model().create_proforma();
    EXPECT_TRUE(view.busy_changes.isEmpty());

    const QString path = core.file_path(QStringLiteral("proforma"));
    // The path is given without an extension, so the workbook is written at path plus ".xlsx".
    dialogs.answer_file(path);
    model().create_proforma();
    ASSERT_TRUE(QFileInfo::exists(path + QStringLiteral(".xlsx")));
    SheetCells sheet = read_first_sheet(path + QStringLiteral(".xlsx"), u',');
    // Read back under ',' the typed 1,5 sits in the sheet's cell (2, 2) unchanged.
    EXPECT_EQ(sheet.text(2, 2), QStringLiteral("1,5"));

    // The cell is cleared so the import is what puts 1,5 back.
    model().cell_edited(1, 1, QString());
    p.project_modified = 0;
    dialogs.answer_file(path + QStringLiteral(".xlsx"));
    model().import_proforma();
    EXPECT_EQ(p.FixedModsData.TextMatrix(1, 1), QStringLiteral("1,5"));
    EXPECT_EQ(p.project_modified, 1);

    // A mismatch and an unreadable file leave the grid and the flags alone.
    p.FixedModsData.setTextMatrix(2, 0, QStringLiteral("CLASS -12-"));
    p.project_modified = 0;
    dialogs.answer_file(path + QStringLiteral(".xlsx"));
    dialogs.answer_msgbox(msgbox::OK);
    model().import_proforma();
    EXPECT_EQ(dialogs.asked().back().prompt, kProformaMismatchText);
    EXPECT_EQ(dialogs.asked().back().title, kCannotImportTitle);
    // Cutting the workbook to 100 bytes makes it unreadable; the message names the file.
    QFile::resize(path + QStringLiteral(".xlsx"), 100);
    dialogs.answer_file(path + QStringLiteral(".xlsx"));
    dialogs.answer_msgbox(msgbox::OK);
    model().import_proforma();
    EXPECT_TRUE(dialogs.asked().back().prompt.contains(path + QStringLiteral(".xlsx")));
    EXPECT_EQ(p.project_modified, 0);
    EXPECT_EQ(p.FixedModsData.TextMatrix(1, 1), QStringLiteral("1,5"));
    // The busy indicator's last change turns it off, even after a failed import.
    EXPECT_FALSE(view.busy_changes.last());
}

// A workbook whose data cell holds minus five cows, or a text that is no number, is refused as a
// whole, in words naming the cell; the grid and the flags stay as they were.
TEST_F(PolicyCentralTest, AProformaWithANegativeValueOrATextIsRefusedInWords) {
    opened();
    model().option_click(QStringLiteral("3"));
    PolicyProject& p = model().project;
    const QString path = core.file_path(QStringLiteral("proforma.xlsx"));
    for (const auto& [text, reason] :
         {std::pair{"-5", "is negative"}, std::pair{"12abc", "is not a number"}}) {
        SCOPED_TRACE(text);
        // The bad value is typed into the grid so that create_proforma writes it into the
        // workbook.
        model().cell_edited(1, 1, QString::fromLatin1(text));
        dialogs.answer_file(path);
        model().create_proforma();
        // A valid 7 replaces it before the import, so any change to the cell would show.
        model().cell_edited(1, 1, QStringLiteral("7"));
        p.project_modified = 0;
        p.recalc_needed = 0;
        dialogs.answer_file(path);
        dialogs.answer_msgbox(msgbox::OK);
        model().import_proforma();
        EXPECT_EQ(dialogs.asked().back().title, kCannotImportTitle);
        const QString& said = dialogs.asked().back().prompt;
        // The message names the value, the column header from row 0 and data row 1 before its
        // reason.
        EXPECT_TRUE(said.startsWith(QStringLiteral("The value \"%1\" for \"%2\" in row 1 (")
                                        .arg(QString::fromLatin1(text), p.FixedModsData.TextMatrix(0, 1))))
            << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromLatin1(reason))) << said.toStdString();
        EXPECT_EQ(p.FixedModsData.TextMatrix(1, 1), QStringLiteral("7"));
        EXPECT_EQ(p.project_modified, 0);
        EXPECT_EQ(p.recalc_needed, 0);
    }
}

}  // namespace
}  // namespace kestran
