/*
 * Tests for saving a policy project file: each test builds a project file and two farm files in a
 * temporary folder, reads the project with `load_policy_data_hub`, changes it, writes it with
 * `save_policy_hub`, and reads the stored tables back row by row. Successful saves are checked by
 * reloading and saving again to the same rows. Failed saves are checked by `expect_refused`: an
 * error box, and a file byte-identical with the same modification time and no leftover hidden
 * file. Farm files named in the project's labels are imported once, after which the labels are
 * cleared. Saving through a symbolic link writes the target and keeps its permission bits.
 */
#include "project_file_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "dialog_service.h"
#include "file_bytes.h"
#include "full_disk.h"
#include "grid_cells.h"
#include "policy_test_files.h"
#include "program_state.h"
#include "project_file_load.h"

namespace kestran {
namespace {

using test::table_rows;

class ProjectSaveTest : public ::testing::Test {
  protected:
    // The project file itself is not made here; each test calls `make_project` or
    // `make_policy_project` so it can choose the fixture and extra SQL first.
    void SetUp() override {
        state.policy_project_path = dir.filePath(QStringLiteral("project.kpp"));
        farm_a = dir.filePath(QStringLiteral("a.kmd"));
        farm_b = dir.filePath(QStringLiteral("b.kmd"));
        test::make_farm_file(farm_a, QStringLiteral("farm A"));
        test::make_farm_file(farm_b, QStringLiteral("farm B"));
    }
    // An empty `sql` adds no statements to the fixture's project.
    void make_project(const QString& sql = QString()) {
        test::make_policy_project(state.policy_project_path, QStringLiteral("policy_project.sql"),
                                  sql);
    }
    // A failed load is recorded through EXPECT_TRUE, but the project is still returned, so a later
    // check reports the real difference.
    PolicyProject loaded() {
        PolicyProject project;
        EXPECT_TRUE(load_policy_data_hub(project, state.policy_project_path, state, dialogs,
                                         test::two_settings_factors, [](PolicyProject&) {}));
        return project;
    }
    bool save(PolicyProject& project, const SaveOptions& options = {}) {
        return save_policy_hub(project, state, dialogs, options);
    }
    QStringList rows(const QString& table) const {
        return table_rows(state.policy_project_path, table);
    }
    // The message shown by a save that failed, naming `reason` when given, and that the file is
    // as it was.
    void expect_refused(PolicyProject& project, const SaveOptions& options = {},
                        const QString& reason = QString()) {
        // Bytes and modification time are taken before the save, so a rewrite with identical
        // content still fails the time check.
        const QByteArray before = test::read_all(state.policy_project_path);
        const QDateTime modified = QFileInfo(state.policy_project_path).lastModified();
        // The project is marked modified so the test can see that a failed save does not clear the
        // mark.
        project.project_modified = 1;
        // The error box needs a scripted answer, or the dialog service has none to give.
        dialogs.answer_msgbox(msgbox::OK);
        EXPECT_FALSE(save(project, options));
        ASSERT_FALSE(dialogs.asked().empty());
        EXPECT_EQ(dialogs.asked().back().title, kSaveErrorTitle);
        const QString& prompt = dialogs.asked().back().prompt;
        // With an empty `reason`, the prefix alone is checked, so any stated reason passes.
        EXPECT_TRUE(prompt.startsWith(QStringLiteral("The file was not saved: ") + reason))
            << prompt.toStdString();
        EXPECT_TRUE(prompt.endsWith(QStringLiteral("\n\nAny earlier version of the file is unchanged.")))
            << prompt.toStdString();
        EXPECT_EQ(test::read_all(state.policy_project_path), before);
        EXPECT_EQ(QFileInfo(state.policy_project_path).lastModified(), modified);
        EXPECT_EQ(project.project_modified, 1);
        // Any hidden file left in the folder counts as a leftover temporary file.
        EXPECT_TRUE(QDir(dir.path())
                        .entryList({QStringLiteral(".*")}, QDir::Hidden | QDir::Files)
                        .isEmpty())
            << "no temporary file stays";
    }

    // Members are built in declaration order: `core` must exist before `state`, which is built
    // from it, and `dir` is destroyed last.
    QTemporaryDir dir;
    // The core database names the classes the stored keys name.
    test::TempCoreDatabase core{QStringLiteral("policy_fixture.sql")};
    ProgramState state = test::state_on(core);
    ScriptedDialogService dialogs;
    QString farm_a;
    QString farm_b;
};

TEST_F(ProjectSaveTest, SavedProjectLoadsBackAndSavesToTheSameContent) {
    make_project();
    PolicyProject project = loaded();
    // Trailing empty rows and columns are stored too; the data grid and its key grid keep one
    // shape, as every change the program makes keeps them.
    for (Grid* grid : {&project.FixedModsData, &project.FixedModsDataID}) {
        // Both grids are resized together because a data grid and its key grid are stored with one
        // shape.
        grid->setRows(4);
        grid->setCols(4);
    }
    // A further circumstance, so that its row reads as one.
    project.FixedModsDataID.setTextMatrix(3, 0, QStringLiteral("-12-"));
    ASSERT_TRUE(save(project));
    EXPECT_EQ(project.project_modified, 0);
    // 4 x 4 + 4 x 4 + 2 x 4 + 2 x 4 cells.
    EXPECT_EQ(rows(QStringLiteral("Policy Grids")).size(), 16 + 16 + 8 + 8);
    EXPECT_EQ(rows(QStringLiteral("General")), QStringList{"3||Notes of the project"});
    EXPECT_EQ(rows(QStringLiteral("Components")), (QStringList{"Dairy cows|5", "Grassland|7"}));
    EXPECT_EQ(rows(QStringLiteral("Norm Factors")),
              (QStringList{"0|Farm total|1250.5", "1|Sector|42"}));

    // The first save's rows are kept so the save of the reloaded project can be compared to them
    // exactly.
    const QStringList grids = rows(QStringLiteral("Policy Grids"));
    PolicyProject again = loaded();
    for (const auto& [a, b] : {std::pair{&project.FixedModsData, &again.FixedModsData},
                               std::pair{&project.FixedModsDataID, &again.FixedModsDataID},
                               std::pair{&project.DataSelectGrid, &again.DataSelectGrid},
                               std::pair{&project.ModGridDiff, &again.ModGridDiff},
                               std::pair{&project.MSFlexGrid3, &again.MSFlexGrid3}}) {
        ASSERT_EQ(a->Rows(), b->Rows());
        ASSERT_EQ(a->Cols(), b->Cols());
        for (int r = 0; r < a->Rows(); ++r)
            EXPECT_EQ(test::row_cells(*a, r), test::row_cells(*b, r));
    }
    // After the reload, the key grid still marks column 2 as an editable data column.
    EXPECT_TRUE(data_cell_editable(again.FixedModsDataID, 2));
    ASSERT_TRUE(save(again));
    EXPECT_EQ(rows(QStringLiteral("Policy Grids")), grids);
}

TEST_F(ProjectSaveTest, UntypedProjectWithoutFactorTableGetsOne) {
    // There is no fixture script, and the factor table is dropped, so the save must create it.
    test::make_policy_project(state.policy_project_path, QString(),
                              QStringLiteral("DROP TABLE [Norm Factors];"));
    PolicyProject project = loaded();
    ASSERT_TRUE(save(project));
    // An untyped project stores its type as null and its notes as empty.
    EXPECT_EQ(rows(QStringLiteral("General")), QStringList{"null||"});
    // Both factors come from `test::two_settings_factors`, each with a leading 0.
    EXPECT_EQ(rows(QStringLiteral("Norm Factors")),
              (QStringList{"0|From settings|10", "0|Also from settings|20"}));
    // A 1 x 1 empty grid is one stored cell.
    EXPECT_TRUE(rows(QStringLiteral("Policy Grids")).contains(QStringLiteral("1|0|0|")));
}

TEST_F(ProjectSaveTest, FactorWithoutNumberStopsBeforeAnyWrite) {
    make_project();
    PolicyProject project = loaded();
    project.project_modified = 1;
    // An empty value and a non-number are each refused before any write, and the project stays
    // marked as modified.
    for (const QString& value : {QString(), QStringLiteral("many")}) {
        project.MSFlexGrid3.setTextMatrix(1, 2, value);
        const QByteArray before = test::read_all(state.policy_project_path);
        dialogs.answer_msgbox(msgbox::OK);
        EXPECT_FALSE(save(project));
        EXPECT_EQ(dialogs.asked().back().prompt, kFactorValueText.arg("Farm total"));
        EXPECT_EQ(test::read_all(state.policy_project_path), before);
        EXPECT_EQ(project.project_modified, 1);
    }
    // A comma decimal mark is read as a decimal point, so "2,5" is stored as 2.5.
    project.MSFlexGrid3.setTextMatrix(1, 2, QStringLiteral("2,5"));  // either decimal mark
    ASSERT_TRUE(save(project));
    EXPECT_EQ(rows(QStringLiteral("Norm Factors")).first(), QStringLiteral("0|Farm total|2.5"));
}

TEST_F(ProjectSaveTest, FailureBeforeCommitLeavesTheFileUntouched) {
    make_project();
    PolicyProject project = loaded();
    project.BaseLabel = farm_a;
    project.Text1 = QStringLiteral("changed");
    SaveOptions failing;
    // The hook runs inside the save's transaction after the baseline farm row is written; throwing
    // there must roll it back.
    failing.before_commit = [](Database& db) {
        EXPECT_EQ(db.OpenRecordset(Select(QStringLiteral("XSave Farm Baseline"))).RecordCount(), 1);
        throw DatabaseError(1, QStringLiteral("injected"));
    };
    expect_refused(project, failing, QStringLiteral("injected"));
    // The label is kept after the failure, so a later save retries the import.
    EXPECT_EQ(project.BaseLabel, farm_a);
}

// A disk without free space: the message says the file was not saved, that the disk is full,
// and that the file keeps the version saved before, which it does.
TEST_F(ProjectSaveTest, AFullDiskIsNamedAndTheSavedVersionKept) {
    make_project();
    PolicyProject project = loaded();
    project.BaseLabel = farm_a;
    project.Text1 = QStringLiteral("changed");
    // The disk stays full while `full` is in scope, which covers the save attempt.
    const test::FullDisk full(dir.path());
    expect_refused(project, {}, QStringLiteral("there is not enough free space on the disk."));
}

TEST_F(ProjectSaveTest, UnusableFilesAreRefusedUnchanged) {
    make_project();
    PolicyProject project = loaded();
    SaveOptions read_only;
    // Only the project file is reported as unwritable, and the message names it.
    read_only.writable = [&](const QString& p) { return p != state.policy_project_path; };
    expect_refused(project, read_only,
                   QStringLiteral("The file \"%1\" cannot be used: it cannot be written")
                       .arg(state.policy_project_path));
    SaveOptions folder_read_only;
    // Only the folder is unwritable; the reason is not checked.
    folder_read_only.writable = [&](const QString& p) { return p != dir.path(); };
    expect_refused(project, folder_read_only);

    // A bookmark database named as the baseline farm is refused as a farm file.
    project.BaseLabel = dir.filePath(QStringLiteral("not_a_farm.kmd"));
    create_bookmark_db(project.BaseLabel);
    expect_refused(project);
    project.BaseLabel.clear();

    // The project file itself is replaced by a bookmark database, which the save must refuse.
    QFile::remove(state.policy_project_path);
    create_bookmark_db(state.policy_project_path);
    expect_refused(project);
}

TEST_F(ProjectSaveTest, PracticeProjectImportsBothFarmsOnceEach) {
    // Types "3" and "1" are both practice projects; each pass rebuilds the project file from
    // scratch.
    for (const QString& type : {QStringLiteral("3"), QStringLiteral("1")}) {
        SCOPED_TRACE(type.toStdString());
        QFile::remove(state.policy_project_path);
        // A stale row in the future results table shows whether the import replaces the table
        // rather than adding to it.
        make_project(QStringLiteral("INSERT INTO [XSave Results Future] VALUES (1, 1);"));
        PolicyProject project = loaded();
        project.project_type = type;
        project.BaseLabel = farm_a;
        project.FutureLabel = farm_b;
        ASSERT_TRUE(save(project));
        EXPECT_EQ(rows(QStringLiteral("XSave Items Baseline")),
                  table_rows(farm_a, QStringLiteral("XSave Items")));
        EXPECT_EQ(rows(QStringLiteral("XSave Data Baseline")), (QStringList{"3|25.5", "4|null"}));
        EXPECT_EQ(rows(QStringLiteral("XSave Farm Future")), QStringList{"Farm B"});
        EXPECT_EQ(rows(QStringLiteral("XSave Results Data Future")),
                  table_rows(farm_b, QStringLiteral("XSave Results Data")));
        // Farm B's results table is empty: no row of the earlier future stays.
        EXPECT_TRUE(rows(QStringLiteral("XSave Results Future")).isEmpty());
        // Both labels are cleared after the import, so the next save does not import the farms
        // again.
        EXPECT_TRUE(project.BaseLabel.isEmpty());
        EXPECT_TRUE(project.FutureLabel.isEmpty());
        EXPECT_TRUE(project.is_enabled(QStringLiteral("Command3")));
    }
}

TEST_F(ProjectSaveTest, NumbersProjectCopiesTheBaselineIntoBothScenariosOnce) {
    // Type "2" is a numbers project: the baseline farm is copied into both scenarios, and the
    // future farm is not imported.
    make_project(QStringLiteral("UPDATE [General] SET [Project Type] = '2';"));
    PolicyProject project = loaded();
    project.BaseLabel = farm_a;
    project.FutureLabel = farm_b;
    ASSERT_TRUE(save(project));
    EXPECT_EQ(rows(QStringLiteral("XSave Farm Baseline")), QStringList{"Farm A"});
    EXPECT_EQ(rows(QStringLiteral("XSave Farm Future")), QStringList{"Farm A"});
    EXPECT_TRUE(project.BaseLabel.isEmpty());
    // The future label is not consumed for this type.
    EXPECT_EQ(project.FutureLabel, farm_b);

    // What the wizard changes in the project afterwards stays through the next save.
    Database::open(state.policy_project_path)
        .execute(QStringLiteral("UPDATE [XSave Farm Baseline] SET [Farm] = 'Edited'"));
    ASSERT_TRUE(save(project));
    EXPECT_EQ(rows(QStringLiteral("XSave Farm Baseline")), QStringList{"Edited"});
}

TEST_F(ProjectSaveTest, LinkedProjectWritesItsTargetAndKeepsTheMode) {
    const QString target = dir.filePath(QStringLiteral("real.kpp"));
    test::make_policy_project(target, QStringLiteral("policy_project.sql"));
    // A non-default mode on the target lets the test see whether the save keeps the permission
    // bits.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    const QString link = dir.filePath(QStringLiteral("link.kpp"));
    ASSERT_TRUE(QFile::link(target, link));
    state.policy_project_path = link;
    PolicyProject project = loaded();
    project.Text1 = QStringLiteral("through the link");
    ASSERT_TRUE(save(project));
    // The link is still a link, so the save wrote through it to the target instead of replacing
    // the link with a file.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(table_rows(target, QStringLiteral("General")), QStringList{"3||through the link"});
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

}  // namespace
}  // namespace kestran
