// Two instances of the program with one policy project open: a save of the project (Save, or
// the save asked for on closing, before New and before Open) and Duplicate ask before they
// replace what the other instance saved meanwhile, and write nothing until answered; what they
// write is this window's whole project. The opened mark, which cannot ask, leaves another's save
// alone.

#include <QTemporaryDir>
#include <optional>
#include <tuple>

#include "journal_on_disk.h"
#include "log_writer.h"
#include "policy_central_fixture.h"

namespace kestran {
namespace {

using test::PolicyCentralTest;

// How the first instance comes to save the project.
enum class Route { Save, CloseYes, BeforeNew, BeforeOpen };

const char* name_of(Route route) {
    switch (route) {
        case Route::Save:
            return "Save";
        case Route::CloseYes:
            return "CloseYes";
        case Route::BeforeNew:
            return "BeforeNew";
        case Route::BeforeOpen:
            return "BeforeOpen";
    }
    return "";
}

const QString kAsked = QStringLiteral("MsgBox:File changed");
const QString kSaveQuestion = QStringLiteral("MsgBox:") + kSaveChangesTitle;
const QString kSaveAsDialog = QStringLiteral("save_file:") + kProjectDialogSaveTitle;

// Another instance of the program: its own state, dialogs and policy window.
struct OtherInstance {
    OtherInstance(const ProgramState& like, const QString& program_folder) : state(like) {
        PolicyCentralParts parts{state, dialogs, settings, calculation, {}, program_folder};
        parts.stamp.today = [] { return QDate(2026, 1, 2); };
        model.emplace(std::move(parts), view);
    }
    void open(const QString& project) {
        dialogs.answer_file(project);
        model->file_open();
        ASSERT_EQ(state.policy_project_path, project);
        dialogs = ScriptedDialogService();
    }
    ProgramState state;
    ScriptedDialogService dialogs;
    SettingsStore settings;
    test::FakePolicyCalculation calculation;
    test::RecordingPolicyView view;
    std::optional<PolicyCentralModel> model;
};

class PolicySaveConflict : public PolicyCentralTest {
  protected:
    QString asked() const {
        QStringList titles;
        for (const auto& a : dialogs.asked()) titles << a.kind + QLatin1Char(':') + a.title;
        return titles.join(u'|');
    }
    // The first instance opens the project and changes a normalisation factor without saving;
    // the second opens it, edits the baseline in its wizard (which saves into the project),
    // changes the notes and saves.
    void second_saves_meanwhile() {
        first_opens();
        model().project.MSFlexGrid3.setTextMatrix(1, 2, QStringLiteral("12"));
        model().project.project_modified = 1;
        second.open(project_path);
        exec(QStringLiteral("UPDATE [XSave Farm Baseline] SET [Farm] = 'the second''s farm';"));
        second.state.file_stamps.record(project_path);
        second.model->project.Text1 = QStringLiteral("the second's notes");
        second.model->project.project_modified = 1;
        ASSERT_TRUE(second.model->file_save());
        ASSERT_TRUE(second.dialogs.asked().empty());
        seconds_file = test::read_all(project_path);
    }
    // Yes to the question before the conflict's: whether to save the changes.
    void answer_before(Route route) {
        if (route != Route::Save) dialogs.answer_msgbox(msgbox::Yes);
    }
    // The first instance's save by `route`; New's or Open's own dialog, once the save is
    // settled, is cancelled.
    void save_by(Route route) {
        switch (route) {
            case Route::Save:
                model().file_save();
                break;
            case Route::CloseYes:
                model().query_unload();
                break;
            case Route::BeforeNew:
                dialogs.answer_file(QString());
                model().file_new();
                break;
            case Route::BeforeOpen:
                dialogs.answer_file(QString());
                model().file_open();
                break;
        }
    }
    // The first instance's project, opened through the File menu, its dialogs begun anew.
    void first_opens() {
        opened();
        dialogs = ScriptedDialogService();
    }
    static QStringList before(Route route) {
        return route == Route::Save ? QStringList() : QStringList{kSaveQuestion};
    }
    // The dialog that New or Open shows once the save is settled.
    static QStringList after(Route route) {
        if (route == Route::BeforeNew) return {kSaveAsDialog};
        if (route == Route::BeforeOpen)
            return {QStringLiteral("open_file:") + kProjectDialogOpenTitle};
        return {};
    }
    bool factor_saved(const QString& path) const {
        return test::table_rows(path, QStringLiteral("Norm Factors")).join(u',').contains(u"12");
    }
    // The farm names of a scenario's table.
    static QString farm_of(const QString& path, const char* scenario) {
        return test::table_rows(path, QStringLiteral("XSave Farm ") + QLatin1String(scenario))
            .join(u',');
    }
    bool seconds_notes(const QString& path) const {
        return test::table_rows(path, QStringLiteral("General"))
            .join(u',')
            .contains(QStringLiteral("the second's notes"));
    }

    OtherInstance second{state, core.file_path(QString())};
    QByteArray seconds_file;
};

class PolicySaveConflictRoutes : public PolicySaveConflict,
                                 public testing::WithParamInterface<Route> {};

TEST_P(PolicySaveConflictRoutes, OverwriteWritesThisVersion) {
    const Route route = GetParam();
    second_saves_meanwhile();
    answer_before(route);
    dialogs.answer_msgbox(msgbox::Yes);
    save_by(route);
    EXPECT_EQ(asked(), (before(route) << kAsked << after(route)).join(u'|'));
    EXPECT_TRUE(factor_saved(project_path));
    EXPECT_FALSE(seconds_notes(project_path));
    EXPECT_EQ(farm_of(project_path, "Baseline"), QStringLiteral("Home Farm"));
    // The second's next save is the later one now, and is asked about.
    second.dialogs.answer_msgbox(msgbox::Cancel);
    second.model->project.project_modified = 1;
    EXPECT_FALSE(second.model->file_save());
    ASSERT_EQ(second.dialogs.asked().size(), 1u);
    EXPECT_EQ(second.dialogs.asked()[0].title, kFileChangedTitle);
}

TEST_P(PolicySaveConflictRoutes, AnotherNameSavesAsAndLeavesTheProjectAlone) {
    const Route route = GetParam();
    second_saves_meanwhile();
    const QString other = core.file_path(QStringLiteral("first's copy.kpp"));
    answer_before(route);
    dialogs.answer_msgbox(msgbox::No);
    dialogs.answer_file(other);
    save_by(route);
    EXPECT_EQ(asked(), (before(route) << kAsked << kSaveAsDialog << after(route)).join(u'|'));
    EXPECT_EQ(test::read_all(project_path), seconds_file);
    EXPECT_TRUE(factor_saved(other));
    EXPECT_FALSE(seconds_notes(other));
    EXPECT_EQ(farm_of(other, "Baseline"), QStringLiteral("Home Farm"));
    if (route != Route::CloseYes) {
        EXPECT_EQ(state.policy_project_path, other);
    }
    // The copy is the first's own: saved again, nothing is asked.
    if (route == Route::Save) {
        model().project.project_modified = 1;
        EXPECT_TRUE(model().file_save());
        EXPECT_EQ(dialogs.asked().size(), 2u);
    }
}

TEST_P(PolicySaveConflictRoutes, CancelWritesNothingAndKeepsTheChanges) {
    const Route route = GetParam();
    second_saves_meanwhile();
    answer_before(route);
    dialogs.answer_msgbox(msgbox::Cancel);
    save_by(route);
    EXPECT_EQ(asked(), (before(route) << kAsked).join(u'|'));
    EXPECT_EQ(test::read_all(project_path), seconds_file);
    // The window stays on its project with its changes: closing, New and Open did not go on.
    EXPECT_EQ(state.policy_project_path, project_path);
    EXPECT_EQ(model().project.project_modified, 1);
    EXPECT_EQ(model().project.MSFlexGrid3.TextMatrix(1, 2), QStringLiteral("12"));
}

INSTANTIATE_TEST_SUITE_P(EveryRoute, PolicySaveConflictRoutes,
                         testing::Values(Route::Save, Route::CloseYes, Route::BeforeNew,
                                         Route::BeforeOpen),
                         [](const testing::TestParamInfo<Route>& info) {
                             return std::string(name_of(info.param));
                         });

// Duplicate writes into the project at once, so into a project the other instance saved since it
// asks as a save does. Yes duplicates within this window's version (its baseline over the
// future, none of the other's tables); No saves this window's version under another name and
// duplicates there, leaving the project as the other saved it; Cancel writes nothing.
class PolicyDuplicateConflict : public PolicySaveConflict,
                                public testing::WithParamInterface<int> {};

TEST_P(PolicyDuplicateConflict, DuplicateAsksAndWritesThisWindowsVersion) {
    const int answer = GetParam();
    second_saves_meanwhile();
    const QString other = core.file_path(QStringLiteral("first's copy.kpp"));
    dialogs.answer_msgbox(answer);
    if (answer == msgbox::No) dialogs.answer_file(other);
    model().duplicate();
    switch (answer) {
        case msgbox::Yes:
            EXPECT_EQ(asked(), kAsked);
            EXPECT_EQ(farm_of(project_path, "Baseline"), QStringLiteral("Home Farm"));
            EXPECT_EQ(farm_of(project_path, "Future"), QStringLiteral("Home Farm"));
            EXPECT_FALSE(seconds_notes(project_path));
            EXPECT_FALSE(state.file_stamps.changed_on_disk(project_path));
            break;
        case msgbox::No:
            EXPECT_EQ(asked(), kAsked + u'|' + kSaveAsDialog);
            EXPECT_EQ(test::read_all(project_path), seconds_file);
            EXPECT_EQ(state.policy_project_path, other);
            EXPECT_EQ(farm_of(other, "Baseline"), QStringLiteral("Home Farm"));
            EXPECT_EQ(farm_of(other, "Future"), QStringLiteral("Home Farm"));
            EXPECT_TRUE(factor_saved(other));
            break;
        default:
            EXPECT_EQ(asked(), kAsked);
            EXPECT_EQ(test::read_all(project_path), seconds_file);
            EXPECT_EQ(state.policy_project_path, project_path);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryAnswer, PolicyDuplicateConflict,
                         testing::Values(msgbox::Yes, msgbox::No, msgbox::Cancel),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == msgbox::Yes  ? "Yes"
                                                : info.param == msgbox::No ? "No"
                                                                           : "Cancel");
                         });

// Opening a project writes its opened mark a moment after reading it. Another instance's save
// in that moment is not written over: the mark, which nothing may ask about, is left out, the
// file stays the other's, and the window's next save asks.
TEST_F(PolicySaveConflict, AnotherSaveWhileTheProjectOpensIsNotMarkedOver) {
    bool saved_meanwhile = false;
    calculation.on_settings_factors = [&] {
        if (saved_meanwhile) return;
        saved_meanwhile = true;
        second.open(project_path);
        second.model->project.Text1 = QStringLiteral("the second's notes");
        second.model->project.project_modified = 1;
        ASSERT_TRUE(second.model->file_save());
        seconds_file = test::read_all(project_path);
    };
    first_opens();
    ASSERT_TRUE(saved_meanwhile);
    EXPECT_EQ(test::read_all(project_path), seconds_file);
    model().project.project_modified = 1;
    dialogs.answer_msgbox(msgbox::Cancel);
    EXPECT_FALSE(model().file_save());
    EXPECT_EQ(asked(), kAsked);
}

// Without a save by the other instance nothing is asked, however often the window saves, and
// the program's own writes in between (Duplicate, the wizard on a scenario) ask nothing either.
// The other instance, which opened the project before those saves, is asked at its save.
TEST_F(PolicySaveConflict, OwnWritesAskNothing) {
    exec(QStringLiteral("INSERT INTO [General] ([Project Type]) VALUES ('3');"));
    second.open(project_path);
    opened(QString());
    dialogs = ScriptedDialogService();
    model().project.project_modified = 1;
    ASSERT_TRUE(model().file_save());
    model().duplicate();
    wizard_sql = QStringLiteral("UPDATE [XSave Farm Future] SET [Farm] = 'edited';");
    model().edit_future();
    model().project.project_modified = 1;
    ASSERT_TRUE(model().file_save());
    EXPECT_EQ(asked(), QString());

    second.model->project.project_modified = 1;
    second.dialogs.answer_msgbox(msgbox::Cancel);
    EXPECT_FALSE(second.model->file_save());
    ASSERT_EQ(second.dialogs.asked().size(), 1u);
    EXPECT_EQ(second.dialogs.asked()[0].title, kFileChangedTitle);
}

// Another SQLite program that keeps the project in write-ahead mode commits its own notes into the
// log beside the file while this window holds the project, whose factor the window changes and
// saves. The file's own bytes stay as they were; the log does not. The Save asks "File changed"
// as for any other change, and Yes writes this window's version, in the rollback journal mode,
// no log or index beside it, and still so once that program has ended. Before, the stamp took the
// file's bytes alone: the Save asked nothing, and the program's log, left beside the saved file,
// was read into it at the next opening, its change in place of the saved one.
TEST_F(PolicySaveConflict, ACommitInAnotherProgramsLogIsAskedAboutAndNeverReadIntoTheSave) {
    const test::JournalOnDisk as_the_program_writes;
    first_opens();
    model().project.MSFlexGrid3.setTextMatrix(1, 2, QStringLiteral("12"));
    model().project.project_modified = 1;
    test::LogWriterAtWork other(project_path,
                                "UPDATE [General] SET [Notes] = 'the other program''s notes'");
    dialogs.answer_msgbox(msgbox::Yes);
    EXPECT_TRUE(model().file_save());
    EXPECT_EQ(asked(), kAsked);
    for (const bool other_ended : {false, true}) {
        SCOPED_TRACE(other_ended ? "the other program ended" : "the other program open");
        if (other_ended) other.kill();
        EXPECT_TRUE(factor_saved(project_path));
        EXPECT_FALSE(test::table_rows(project_path, QStringLiteral("General"))
                         .join(u',')
                         .contains(QStringLiteral("the other program's notes")));
        EXPECT_EQ(test::header_journal_mode(project_path), test::kRollbackMode);
        EXPECT_FALSE(QFile::exists(test::log_beside(project_path)));
        EXPECT_FALSE(QFile::exists(project_path + QStringLiteral("-shm")));
    }
}

}  // namespace
}  // namespace kestran
