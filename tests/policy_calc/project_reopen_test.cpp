// Reopening a saved practice project in the policy window, with the program's own variation
// rows over the core and scenarios of tests/fixtures/policy_reopen.sql.

#include <gtest/gtest.h>

#include <optional>

#include "../policy/policy_test_files.h"
#include "../policy/policy_window_fakes.h"
#include "../reports/report_test_pages.h"
#include "core_test_db.h"
#include "database.h"
#include "dialog_service.h"
#include "fixed_mod_variations.h"
#include "grid_cells.h"
#include "policy_central_model.h"
#include "policy_window_calculation.h"
#include "project_file_load.h"
#include "run_progress.h"
#include "settings_store.h"
#include "typed_values_carry.h"
#include "variation_limits.h"

namespace kestran::test {
namespace {

// The SQL of one part of tests/fixtures/policy_reopen.sql, the lines after its "-- [name]".
QString reopen_part(const QString& name) {
    const QString text = source_text(QStringLiteral("tests/fixtures/policy_reopen.sql"));
    const QString marker = QStringLiteral("-- [") + name + QStringLiteral("]\n");
    const qsizetype from = text.indexOf(marker) + marker.size();
    const qsizetype to = text.indexOf(QStringLiteral("-- ["), from);
    return text.mid(from, to < 0 ? -1 : to - from);
}

class ProjectReopenTest : public ::testing::Test {
  protected:
    ProjectReopenTest() : core(QStringLiteral("policy_fixture.sql")) {
        core.exec(reopen_part(QStringLiteral("core")));
        state = state_on(core);
        state.documents_folder = core.file_path(QStringLiteral("docs"));
        start(QStringLiteral("project.kpp"));
    }

    // A window with no project open, and the saved project at `name`.
    void start(const QString& name) {
        project_path = core.file_path(name);
        make_policy_project(project_path, QString(), reopen_part(QStringLiteral("saved")));
        state.policy_project_path.clear();
        PolicyOpeners openers;
        // The wizard on the future, whose farm data the user saves into the project; as the
        // real wizard does, its save leaves the project recorded as written.
        openers.run_wizard = [this](ProgramState& s) {
            s.wizard_mode = 0;
            Database::open(project_path).exec_script(reopen_part(wizard_part));
            s.file_stamps.record(project_path);
        };
        model.emplace(PolicyCentralParts{state, dialogs, settings, calculation, openers,
                                         folder.dir.path(), fixed_stamp()},
                      view);
    }

    // File, Open on the project; `answers` go to the questions asked on the way.
    void open(std::initializer_list<int> answers) {
        for (const int answer : answers) dialogs.answer_msgbox(answer);
        dialogs.answer_file(project_path);
        model->file_open();
        ASSERT_EQ(state.policy_project_path, project_path);
    }
    QStringList messages() const {
        QStringList texts;
        for (const auto& a : dialogs.asked())
            if (a.kind == u"MsgBox") texts << a.prompt;
        return texts;
    }
    const PolicyProject& project() const { return model->project; }
    // The data grid's column of the header `title`, or -1.
    int column(const QString& title) const {
        return row_cells(project().FixedModsData, 0).indexOf(title);
    }

    TempCoreDatabase core;
    ProgramState state;
    QString project_path;
    ScriptedDialogService dialogs;
    SettingsStore settings;
    PageFolder folder;
    RecordingPolicyView view;
    SilentProgress progress;
    PolicyWindowCalculation calculation{state, dialogs,      settings, progress, folder.dir.path(),
                                        view,  fixed_stamp()};
    std::optional<PolicyCentralModel> model;
    // The part of the fixture the wizard writes into the future tables.
    QString wizard_part = QStringLiteral("edited");
};

// The grid of 128 circumstances the edited scenarios give: every row names its own circumstance
// (the classes of its key, in the grey columns) and no value is typed in it.
void expect_the_edited_circumstances(const PolicyProject& project) {
    const Grid& data = project.FixedModsData;
    const Grid& ids = project.FixedModsDataID;
    ASSERT_EQ(data.Rows(), 129);
    EXPECT_EQ(
        row_cells(data, 0),
        (QStringList{"Practice A", "Practice B", "Practice C", "Practice D", "Practice E",
                     "Practice F", "Practice G", "Milk yield (Baseline)", "Milk yield (Future)",
                     "Grazing days (Baseline)", "Grazing days (Future)"}));
    EXPECT_EQ(row_cells(ids, 0).mid(7), (QStringList{"B3", "F3", "B6", "F6"}));
    for (int r = 1; r < data.Rows(); ++r) {
        const QStringList classes = ids.TextMatrix(r, 0).split(u'-', Qt::SkipEmptyParts);
        ASSERT_EQ(classes.size(), 7) << r;
        for (int c = 0; c < 7; ++c) {
            const QString letter = QString(QChar(u'A' + c));
            const QString on_off =
                classes[c].endsWith(u'2') ? QStringLiteral(" on") : QStringLiteral(" off");
            ASSERT_EQ(data.TextMatrix(r, c), letter + on_off) << r << ' ' << c;
        }
        for (int c = 7; c < data.Cols(); ++c) ASSERT_TRUE(data.TextMatrix(r, c).isEmpty()) << r;
    }
    EXPECT_EQ(project.single_data_row, 0);
}

// The one-row grid of the edited scenarios after No to their 128 circumstances: the data columns
// of both changed components and no grey column.
void expect_the_one_row_grid(const PolicyProject& project, const QString& grazing_base) {
    const Grid& data = project.FixedModsData;
    ASSERT_EQ(data.Rows(), 2);
    EXPECT_EQ(row_cells(data, 0),
              (QStringList{"Milk yield (Baseline)", "Milk yield (Future)",
                           "Grazing days (Baseline)", "Grazing days (Future)"}));
    EXPECT_EQ(row_cells(data, 1), (QStringList{"", "", grazing_base, ""}));
    EXPECT_EQ(row_cells(project.FixedModsDataID, 0), (QStringList{"B3", "F3", "B6", "F6"}));
    EXPECT_EQ(project.FixedModsDataID.TextMatrix(1, 0), QString());
    EXPECT_EQ(project.single_data_row, 1);
}

// Save with the 64-row grid and two typed values; edit the future so that a seventh practice
// varies (the wizard writes the project's future tables at once) and decline its 128 rows; type
// 30 into the one-row grid; reopen with each answer to the save question and to the 128 rows.
// Whatever the answers, the grid is the one the scenarios now give, beside the comparison that
// lists G, and a grid saved for other scenarios is compared with it: the message counts the
// values carried over and those kept aside. Turning the edit back brings the two values back.
TEST_F(ProjectReopenTest, EveryAnswerOnReopeningGivesTheGridOfTheScenariosNow) {
    const struct {
        const char* name;
        int save, rows;
        bool many_rows;
        std::optional<CarriedValues> message;
        int aside;  // values kept aside after reopening
        QString grazing_base;
        int aside_at_the_end;  // the saved 30 of the one-row grid, once the edit is undone
        QString reason = {};   // the message's first words
    } cases[] = {
        {"No, No", msgbox::No, msgbox::No, false, CarriedValues{0, 2}, 2, "", 0,
         kManyRowsDeclined.arg(128) + kBuiltWithoutCircumstances},
        {"No, Yes", msgbox::No, msgbox::Yes, true, CarriedValues{0, 2}, 2, "", 0,
         kScenariosChangedReason},
        {"Yes, No", msgbox::Yes, msgbox::No, false, std::nullopt, 2, "30", 1},
        // Saved after the 128 were declined: the scenarios are those it was saved with.
        {"Yes, Yes", msgbox::Yes, msgbox::Yes, true, CarriedValues{0, 3}, 3, "", 1,
         kSavedWithoutCircumstancesReason.arg(128)},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wizard_part = QStringLiteral("edited");
        start(QStringLiteral("project%1.kpp").arg(++n));
        open({});
        ASSERT_EQ(project().FixedModsData.Rows(), 65);
        ASSERT_EQ(column(QStringLiteral("Milk yield (Baseline)")), 6);
        ASSERT_EQ(column(QStringLiteral("Milk yield (Future)")), 7);
        model->cell_edited(1, 6, QStringLiteral("100"));
        model->cell_edited(64, 7, QStringLiteral("7.5"));
        ASSERT_TRUE(model->file_save());

        dialogs.answer_msgbox(msgbox::No);  // 128 combinations
        model->edit_future();
        ASSERT_EQ(messages().last(), kManyRowsQuestion);
        expect_the_one_row_grid(project(), QString());
        EXPECT_EQ(set_aside_count(project().SetAsideValues), 2);
        model->cell_edited(1, 2, QStringLiteral("30"));

        const qsizetype asked_before = messages().size();
        dialogs.answer_msgbox(c.save);
        dialogs.answer_msgbox(c.rows);
        if (c.message) dialogs.answer_msgbox(msgbox::OK);
        open({});
        QStringList expected{kSaveChangesText, kManyRowsQuestion};
        if (c.message) expected << data_grid_rebuilt_text({c.reason, *c.message, {}});
        EXPECT_EQ(messages().mid(asked_before), expected);
        if (c.message) {
            EXPECT_TRUE(messages().last().startsWith(c.reason));
            EXPECT_TRUE(messages().last().contains(
                QStringLiteral("Typed values carried over into the rebuilt grid: %1\n"
                               "Typed values that could not be carried over: %2")
                    .arg(c.message->carried)
                    .arg(c.message->set_aside)));
        }

        if (c.many_rows)
            expect_the_edited_circumstances(project());
        else
            expect_the_one_row_grid(project(), c.grazing_base);
        QStringList practices;
        for (int r = 1; r < project().ModGridDiff.Rows(); ++r)
            practices << project().ModGridDiff.TextMatrix(r, 0);
        EXPECT_EQ(practices, (QStringList{"Practice A", "Practice B", "Practice C", "Practice D",
                                          "Practice G"}));
        EXPECT_EQ(set_aside_count(project().SetAsideValues), c.aside);

        wizard_part = QStringLiteral("undone");
        model->edit_future();
        ASSERT_EQ(project().FixedModsData.Rows(), 65);
        EXPECT_EQ(project().FixedModsData.TextMatrix(1, 6), QStringLiteral("100"));
        EXPECT_EQ(project().FixedModsData.TextMatrix(64, 7), QStringLiteral("7.5"));
        int typed = 0;
        for (int r = 1; r < 65; ++r)
            for (const int col : {6, 7})
                typed += project().FixedModsData.TextMatrix(r, col).isEmpty() ? 0 : 1;
        EXPECT_EQ(typed, 2);
        EXPECT_EQ(set_aside_count(project().SetAsideValues), c.aside_at_the_end);
    }
}

// After No to the 128 circumstances the calculation writes 0 into the one-row grid's empty cells,
// which the grid then shows; they were never typed, so when editing the future back rebuilds the
// 64 circumstances, only the 30 typed into that row is kept aside, and the two typed values come
// back. Saved with the zeros shown, the one-row grid's file holds only the 30.
TEST_F(ProjectReopenTest, ZerosTheCalculationWroteAreNoTypedValues) {
    open({});
    model->cell_edited(1, 6, QStringLiteral("100"));
    model->cell_edited(64, 7, QStringLiteral("7.5"));
    dialogs.answer_msgbox(msgbox::No);  // 128 combinations
    model->edit_future();
    expect_the_one_row_grid(project(), QString());
    model->cell_edited(1, 2, QStringLiteral("30"));
    // The fixture's scenarios tick an enterprise its core lacks, and components it gives no
    // calculation, which the calculation names in two messages.
    dialogs.answer_msgbox(msgbox::OK);
    dialogs.answer_msgbox(msgbox::OK);
    model->select_node(QStringLiteral("R1"));
    ASSERT_GE(messages().size(), 2);
    EXPECT_EQ(messages()[messages().size() - 2].left(40), kPolicyItemsLeftOutText.left(40));
    EXPECT_TRUE(messages().last().contains(
        QStringLiteral("Dairy cows, calculation none: the core data gives this component no "
                       "calculation, so it is left out")));
    EXPECT_EQ(row_cells(project().FixedModsData, 1), (QStringList{"0", "0", "30", "0"}));
    ASSERT_TRUE(model->file_save());
    EXPECT_EQ(stored_grid_row(project_path, 1, 1), (QStringList{"", "", "30", ""}));

    wizard_part = QStringLiteral("undone");
    model->edit_future();
    ASSERT_EQ(project().FixedModsData.Rows(), 65);
    EXPECT_EQ(project().FixedModsData.TextMatrix(1, 6), QStringLiteral("100"));
    EXPECT_EQ(project().FixedModsData.TextMatrix(64, 7), QStringLiteral("7.5"));
    EXPECT_EQ(set_aside_count(project().SetAsideValues), 1);
}

// Duplicate makes the future the baseline: no circumstance differs, so the data grid is the empty
// one of identical scenarios and no calculation can report a change. The values typed in 16 of
// the 64 rows are kept aside, within the session and through a save and reopen, and come back
// when editing the future brings their circumstances back; saved again, they stay.
TEST_F(ProjectReopenTest, DuplicateKeepsTheTypedValuesForTheCircumstancesThatReturn) {
    const struct {
        const char* name;
        bool reopen;
    } cases[] = {{"within the session", false}, {"after a save and reopen", true}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(QStringLiteral("duplicated%1.kpp").arg(++n));
        open({});
        ASSERT_EQ(project().FixedModsData.Rows(), 65);
        for (int r = 1; r <= 16; ++r) {
            model->cell_edited(r, 6, QString::number(100 + r));
            model->cell_edited(r, 7, QString::number(r) + QStringLiteral(".5"));
        }
        const Grid typed = project().FixedModsData;

        dialogs.answer_msgbox(msgbox::OK);  // identical emissions
        model->duplicate();
        EXPECT_EQ(messages().last(), kNoChangeText);
        const Grid& data = project().FixedModsData;
        ASSERT_EQ(data.Rows(), 2);
        ASSERT_EQ(data.Cols(), 2);
        EXPECT_EQ(row_cells(data, 1), (QStringList{"", ""}));
        EXPECT_EQ(project().ModGridDiff.Rows(), 1);
        EXPECT_EQ(set_aside_count(project().SetAsideValues), 32);

        if (c.reopen) {
            ASSERT_TRUE(model->file_save());
            const qsizetype asked_before = messages().size();
            open({msgbox::OK /* identical emissions */});
            EXPECT_EQ(messages().mid(asked_before), QStringList{kNoChangeText});
            ASSERT_EQ(project().FixedModsData.Rows(), 2);
            EXPECT_EQ(set_aside_count(project().SetAsideValues), 32);
        }

        wizard_part = QStringLiteral("future as saved");
        model->edit_future();
        ASSERT_EQ(project().FixedModsData.Rows(), 65);
        for (int r = 0; r < 65; ++r)
            ASSERT_EQ(row_cells(project().FixedModsData, r), row_cells(typed, r)) << r;
        EXPECT_EQ(set_aside_count(project().SetAsideValues), 0);

        ASSERT_TRUE(model->file_save());
        const qsizetype asked_before = messages().size();
        open({});
        EXPECT_EQ(messages().size(), asked_before);
        for (int r = 0; r < 65; ++r)
            ASSERT_EQ(row_cells(project().FixedModsData, r), row_cells(typed, r)) << r;
        EXPECT_EQ(project().FixedModsData.TextMatrix(16, 7), QStringLiteral("16.5"));
    }
}

// Choosing the numbers type and then the practice type again rebuilds the 64 circumstances; the
// values typed for them come back.
TEST_F(ProjectReopenTest, ChoosingAnotherTypeAndBackKeepsTheTypedValues) {
    open({});
    model->cell_edited(1, 6, QStringLiteral("100"));
    model->cell_edited(64, 7, QStringLiteral("7.5"));
    const Grid typed = project().FixedModsData;
    model->option_click(QStringLiteral("2"));
    model->option_click(QStringLiteral("3"));
    ASSERT_EQ(project().FixedModsData.Rows(), 65);
    for (int r = 0; r < 65; ++r)
        ASSERT_EQ(row_cells(project().FixedModsData, r), row_cells(typed, r)) << r;
    EXPECT_EQ(set_aside_count(project().SetAsideValues), 0);
}

// Reopened unchanged, the saved grid fills the one the scenarios give, values and all, and
// nothing is said about it.
TEST_F(ProjectReopenTest, UnchangedScenariosKeepTheSavedGrid) {
    open({});
    model->cell_edited(1, 6, QStringLiteral("100"));
    model->cell_edited(64, 7, QStringLiteral("7.5"));
    ASSERT_TRUE(model->file_save());
    const Grid saved = project().FixedModsData;
    const qsizetype asked_before = messages().size();
    open({});
    EXPECT_EQ(messages().size(), asked_before);
    ASSERT_EQ(project().FixedModsData.Rows(), saved.Rows());
    ASSERT_EQ(project().FixedModsData.Cols(), saved.Cols());
    for (int r = 0; r < saved.Rows(); ++r)
        ASSERT_EQ(row_cells(project().FixedModsData, r), row_cells(saved, r)) << r;
    EXPECT_EQ(project().FixedModsData.TextMatrix(64, 7), QStringLiteral("7.5"));
}

}  // namespace
}  // namespace kestran::test
