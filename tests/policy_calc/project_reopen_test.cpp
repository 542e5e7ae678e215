// Reopening a saved practice project in the policy window, with the program's own variation
// rows over the core and scenarios of tests/fixtures/policy_reopen.sql.

#include <gtest/gtest.h>

#include <optional>

#include "../policy/policy_test_files.h"
#include "../policy/policy_window_fakes.h"
#include "../reports/report_test_pages.h"
#include "core_test_db.h"
#include "dialog_service.h"
#include "grid_cells.h"
#include "policy_central_model.h"
#include "policy_window_calculation.h"
#include "project_file_load.h"
#include "run_progress.h"
#include "settings_store.h"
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
        project_path = core.file_path(QStringLiteral("project.kpp"));
        make_policy_project(project_path, QString(), reopen_part(QStringLiteral("saved")));
        PolicyOpeners openers;
        // The wizard on the future, whose farm data the user saves into the project.
        openers.run_wizard = [this](ProgramState& s) {
            s.wizard_mode = 0;
            Database::open(project_path).exec_script(reopen_part(QStringLiteral("edited")));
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
};

// Save with the 64-row grid and two typed values; edit the future so that a seventh practice
// varies (the wizard writes the project's future tables at once), decline the 128 rows and the
// save; reopen and accept the 128 rows. The grid then is the one the scenarios now give, under
// its own headers, and the comparison lists each changed practice once.
TEST_F(ProjectReopenTest, ScenariosChangedAfterSavingRebuildTheDataGrid) {
    open({});
    ASSERT_EQ(project().FixedModsData.Rows(), 65);
    const int milk_base = column(QStringLiteral("Milk yield (Baseline)"));
    const int milk_future = column(QStringLiteral("Milk yield (Future)"));
    ASSERT_EQ(milk_base, 6);
    ASSERT_EQ(milk_future, 7);
    model->cell_edited(1, milk_base, QStringLiteral("100"));
    model->cell_edited(64, milk_future, QStringLiteral("7.5"));
    ASSERT_TRUE(model->file_save());

    dialogs.answer_msgbox(msgbox::No);  // 128 combinations
    model->edit_future();
    ASSERT_EQ(messages().last(), kManyRowsQuestion);

    const qsizetype asked_before = messages().size();
    open({msgbox::No /* save changes */, msgbox::Yes /* 128 combinations */, msgbox::OK});
    const QStringList asked = messages().mid(asked_before);
    EXPECT_EQ(asked, (QStringList{kSaveChangesText, kManyRowsQuestion, kDataGridRebuiltText}));

    const Grid& data = project().FixedModsData;
    const Grid& ids = project().FixedModsDataID;
    ASSERT_EQ(data.Rows(), 129);
    EXPECT_EQ(
        row_cells(data, 0),
        (QStringList{"Practice A", "Practice B", "Practice C", "Practice D", "Practice E",
                     "Practice F", "Practice G", "Milk yield (Baseline)", "Milk yield (Future)",
                     "Grazing days (Baseline)", "Grazing days (Future)"}));
    EXPECT_EQ(row_cells(ids, 0).mid(7), (QStringList{"B3", "F3", "B6", "F6"}));
    // Every row names its own circumstance: the classes of its key, in the grey columns.
    for (int r = 1; r < data.Rows(); ++r) {
        const QStringList classes = ids.TextMatrix(r, 0).split(u'-', Qt::SkipEmptyParts);
        ASSERT_EQ(classes.size(), 7) << r;
        for (int c = 0; c < 7; ++c) {
            const QString letter = QString(QChar(u'A' + c));
            const QString on_off =
                classes[c].endsWith(u'2') ? QStringLiteral(" on") : QStringLiteral(" off");
            ASSERT_EQ(data.TextMatrix(r, c), letter + on_off) << r << ' ' << c;
        }
        // No circumstance of the saved grid is left, so no value typed for one either.
        for (int c = 7; c < data.Cols(); ++c) ASSERT_TRUE(data.TextMatrix(r, c).isEmpty()) << r;
    }
    QStringList practices;
    for (int r = 1; r < project().ModGridDiff.Rows(); ++r)
        practices << project().ModGridDiff.TextMatrix(r, 0);
    EXPECT_EQ(practices,
              (QStringList{"Practice A", "Practice B", "Practice C", "Practice D", "Practice G"}));
    EXPECT_EQ(project().single_data_row, 0);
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
