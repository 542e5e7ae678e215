// Two instances of the program (two users' sessions) with one farm file open in the wizard: the
// later save asks before it replaces what the other saved meanwhile, and writes nothing until
// answered.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <map>
#include <memory>
#include <optional>

#include "database.h"
#include "guarded_command.h"
#include "recording_progress.h"
#include "report_window_model.h"
#include "shipped_run.h"
#include "small_disk.h"
#include "sqlite_file_check.h"
#include "user_database_files.h"
#include "wizard_selection.h"
#include "wizard_session.h"

namespace kestran {
namespace {

using QuantityCol = WizardSelection::QuantityCol;

constexpr long long kCows = 1;         // data item: number of dairy cows
constexpr long long kHousedCows = 45;  // data item: cow-years housed

QByteArray bytes_of(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The two quantities the instances change, as saved.
std::map<long long, double> saved_quantities(const QString& path,
                                             const QString& table = QStringLiteral("XSave Data")) {
    std::map<long long, double> quantities;
    Database db = Database::open(path);
    for (Recordset rs = db.OpenRecordset(Select(table)); !rs.Eof(); rs.MoveNext()) {
        const long long item = rs.whole(QStringLiteral("Data Item ID"));
        if (item == kCows || item == kHousedCows)
            quantities[item] = rs.number(QStringLiteral("User Data"));
    }
    return quantities;
}

// The farm's total emissions as saved with its results; nothing without results.
std::optional<double> saved_total(const QString& path) {
    Database db = Database::open(path);
    Recordset rs = db.OpenRecordset(Select(QStringLiteral("XSave Results")));
    if (rs.Eof()) return std::nullopt;
    return rs.number(QStringLiteral("Emissions"));
}

// The reference dairy farm saved with 100 cows, 50 of them housed, in the tables of `suffix`.
void write_farm(const QString& path, const QString& suffix = QString()) {
    Database farm = Database::open(path);
    for (const char* code : {"E1", "S12", "S13", "S7", "M1", "N1", "M4", "N7", "M12", "N27"})
        farm.execute(QStringLiteral("INSERT INTO [XSave Items%1] VALUES (?)").arg(suffix),
                     {QString::fromLatin1(code)});
    farm.execute(
        QStringLiteral("INSERT INTO [XSave Data%1] VALUES (1, 100), (45, 50)").arg(suffix));
    farm.execute(QStringLiteral("INSERT INTO [XSave Farm%1] VALUES ('Hill Farm')").arg(suffix));
}

QString farm_file(const QString& path) {
    create_farm_save_db(path);
    write_farm(path);
    return path;
}

// One instance of the program: its own state, workspace, assessment list and dialogs, with the
// wizard opened for editing on the farm file, or on the baseline of the policy project open in
// the policy window.
struct Instance {
    explicit Instance(const QString& file, bool policy_baseline = false) {
        EXPECT_TRUE(QDir(home.path()).mkdir(QStringLiteral("dbases")));
        state.files_db_path = home.filePath(QStringLiteral("dbases/KESTRAN_Files.mdb"));
        state.documents_folder = home.path();
        if (policy_baseline) {
            state.policy_project_path = file;
            state.xsave_scenario = 1;
            state.file_stamps.record(file);
        } else {
            state.current_assessment_path = file;
        }
        state.wizard_mode = 1;
        wizard = std::make_unique<WizardSession>(state, dialogs, progress, settings, nullptr);
        EXPECT_TRUE(wizard->form_load());
        wizard->Start();
        EXPECT_EQ(wizard->steps().step(), 5);
        EXPECT_TRUE(dialogs.asked().empty());
    }
    // On to the mitigation options and "Run".
    void run() {
        if (wizard->steps().step() == 4) wizard->next();
        ASSERT_EQ(wizard->steps().step(), 5);
        wizard->next();
        ASSERT_GT(state.current_total_emissions, 0);
    }
    // Back to the quantities, and the data item's quantity typed anew.
    void type(long long data_item, const QString& text) {
        if (wizard->steps().step() == 5) wizard->back();
        Grid& grid = wizard->MSFlexGrid2;
        for (int r = 1; r < grid.Rows(); ++r) {
            if (grid.TextMatrix(r, QuantityCol::DataItemId).toLongLong() != data_item) continue;
            grid.setRow(r);
            grid.setCol(QuantityCol::Data);
            wizard->steps().Text2_Change(text);
            return;
        }
        ADD_FAILURE() << "no quantity row for data item " << data_item;
    }
    QStringList titles() const {
        QStringList t;
        for (const auto& a : dialogs.asked()) t << a.kind + QLatin1Char(':') + a.title;
        return t;
    }

    QTemporaryDir home;
    ProgramState state = test::shipped_run_state(home);
    ScriptedDialogService dialogs;
    test::RecordingProgress progress;
    SettingsStore settings;
    std::unique_ptr<WizardSession> wizard;
};

class TwoInstances : public testing::Test {
  protected:
    // The walk: the first edits without saving, the second opens the file, changes another
    // quantity and saves.
    void second_saves_meanwhile() {
        first.type(kCows, QStringLiteral("120"));
        second.type(kHousedCows, QStringLiteral("75"));
        ASSERT_TRUE(second.wizard->file().mnuFileSave());
        EXPECT_TRUE(second.dialogs.asked().empty());
        ASSERT_EQ(saved_quantities(farm), (std::map<long long, double>{{1, 100}, {45, 75}}));
        seconds_file = bytes_of(farm);
    }

    QTemporaryDir dir;
    QString farm = farm_file(dir.filePath(QStringLiteral("Farm.kmd")));
    Instance first{farm};
    Instance second{farm};
    QByteArray seconds_file;
};

const QString kAsked = QStringLiteral("MsgBox:File changed");
const QString kSaveQuestion = QStringLiteral("MsgBox:Save changes");
const QString kSaveAsDialog = QStringLiteral("save_file:Save Farm Assessment As...");

// How the first instance comes to save: the File menu's Save, Save As onto the same name, or
// Yes to the question on closing the wizard.
enum class SavePath { Save, SaveAsSameName, CloseYes };

struct SaveRoute {
    const char* name;
    SavePath path;
};
const SaveRoute kRoutes[] = {{"Save", SavePath::Save},
                             {"Save As onto the same name", SavePath::SaveAsSameName},
                             {"Yes on closing", SavePath::CloseYes}};

// The answers to the questions `route` asks before the conflict's: the file chosen in Save As,
// Yes to saving the changes on closing.
void answer_before_conflict(Instance& who, const SaveRoute& route, const QString& farm) {
    if (route.path == SavePath::SaveAsSameName) who.dialogs.answer_file(farm);
    if (route.path == SavePath::CloseYes) who.dialogs.answer_msgbox(msgbox::Yes);
}

// Saves by `route`: true when the save (or the close) went through.
bool save_by(Instance& who, const SaveRoute& route) {
    switch (route.path) {
        case SavePath::Save:
            return who.wizard->file().mnuFileSave();
        case SavePath::SaveAsSameName:
            return who.wizard->file().mnuFileSaveAs();
        case SavePath::CloseYes:
            return who.wizard->query_close();
    }
    return false;
}

QStringList before_conflict(const SaveRoute& route) {
    switch (route.path) {
        case SavePath::SaveAsSameName:
            return {kSaveAsDialog};
        case SavePath::CloseYes:
            return {kSaveQuestion};
        case SavePath::Save:
            break;
    }
    return {};
}

TEST_F(TwoInstances, WithoutAnotherSaveNothingIsAskedAndTheOtherIsAskedLater) {
    first.type(kCows, QStringLiteral("120"));
    ASSERT_TRUE(first.wizard->file().mnuFileSave());
    EXPECT_TRUE(first.dialogs.asked().empty());
    EXPECT_EQ(saved_quantities(farm), (std::map<long long, double>{{1, 120}, {45, 50}}));
    // Saved again: the file is as the first wrote it.
    first.type(kCows, QStringLiteral("130"));
    ASSERT_TRUE(first.wizard->file().mnuFileSave());
    EXPECT_TRUE(first.dialogs.asked().empty());

    // The second read the file before those saves: its save is the later one now.
    second.type(kHousedCows, QStringLiteral("75"));
    second.dialogs.answer_msgbox(msgbox::Cancel);
    EXPECT_FALSE(second.wizard->file().mnuFileSave());
    EXPECT_EQ(second.titles(), QStringList{kAsked});
    EXPECT_EQ(saved_quantities(farm), (std::map<long long, double>{{1, 130}, {45, 50}}));
}

TEST_F(TwoInstances, OverwriteWritesThisVersionAndTheNextSaveAsksNothing) {
    for (const SaveRoute& route : kRoutes) {
        SCOPED_TRACE(route.name);
        second_saves_meanwhile();
        answer_before_conflict(first, route, farm);
        first.dialogs.answer_msgbox(msgbox::Yes);
        EXPECT_TRUE(save_by(first, route));
        EXPECT_EQ(first.titles(), before_conflict(route) << kAsked);
        EXPECT_EQ(saved_quantities(farm), (std::map<long long, double>{{1, 120}, {45, 50}}));
        EXPECT_EQ(first.wizard->flags().unsaved_changes, 0);
        EXPECT_EQ(first.state.current_assessment_path, farm);

        // What was written is what the first now knows; the second's next save is the later.
        first.type(kCows, QStringLiteral("121"));
        ASSERT_TRUE(first.wizard->file().mnuFileSave());
        EXPECT_EQ(first.dialogs.asked().size(), before_conflict(route).size() + 1);
        second.dialogs.answer_msgbox(msgbox::Yes);
        second.type(kHousedCows, QStringLiteral("50"));
        ASSERT_TRUE(second.wizard->file().mnuFileSave());
        EXPECT_EQ(second.titles(), QStringList{kAsked});
        // Both back where they started, for the next route.
        second.state.file_stamps.record(farm);
        first.state.file_stamps.record(farm);
        first.dialogs = ScriptedDialogService();
        second.dialogs = ScriptedDialogService();
    }
}

TEST_F(TwoInstances, AnotherNameSavesThroughTheSaveAsDialogAndLeavesTheFileAlone) {
    for (const SaveRoute& route : kRoutes) {
        SCOPED_TRACE(route.name);
        second_saves_meanwhile();
        const QString other = dir.filePath(QStringLiteral("Farm %1.kmd").arg(int(route.path)));
        answer_before_conflict(first, route, farm);
        first.dialogs.answer_msgbox(msgbox::No);
        first.dialogs.answer_file(other);
        EXPECT_TRUE(save_by(first, route));
        EXPECT_EQ(first.titles(), before_conflict(route) << kAsked << kSaveAsDialog);
        EXPECT_EQ(bytes_of(farm), seconds_file);
        EXPECT_EQ(saved_quantities(other), (std::map<long long, double>{{1, 120}, {45, 50}}));
        EXPECT_EQ(first.state.current_assessment_path, other);
        EXPECT_EQ(first.wizard->flags().unsaved_changes, 0);
        // The new file is the first's own: its next save there asks nothing.
        first.type(kCows, QStringLiteral("122"));
        ASSERT_TRUE(first.wizard->file().mnuFileSave());
        EXPECT_EQ(first.dialogs.asked().size(), before_conflict(route).size() + 2);
        // Back on the farm file for the next route.
        first.state.current_assessment_path = farm;
        first.state.file_stamps.record(farm);
        second.state.file_stamps.record(farm);
        first.dialogs = ScriptedDialogService();
    }
}

TEST_F(TwoInstances, CancelWritesNothingAndKeepsTheEdits) {
    for (const SaveRoute& route : kRoutes) {
        SCOPED_TRACE(route.name);
        second_saves_meanwhile();
        answer_before_conflict(first, route, farm);
        first.dialogs.answer_msgbox(msgbox::Cancel);
        EXPECT_FALSE(save_by(first, route));
        EXPECT_EQ(first.titles(), before_conflict(route) << kAsked);
        EXPECT_EQ(bytes_of(farm), seconds_file);
        EXPECT_EQ(first.wizard->flags().unsaved_changes, 1);
        EXPECT_EQ(first.state.current_assessment_path, farm);
        // Asked again at the next try: cancelling forgot nothing.
        first.dialogs.answer_msgbox(msgbox::Cancel);
        EXPECT_FALSE(first.wizard->file().mnuFileSave());
        EXPECT_EQ(first.dialogs.asked().back().title, QStringLiteral("File changed"));
        EXPECT_EQ(bytes_of(farm), seconds_file);
        first.dialogs = ScriptedDialogService();
    }
}

// The first run's results are saved into the file at no one's asking. Into a file another
// instance saved since the wizard read it they are not written, as no question can be put to a
// save no one asked for: the report's status bar says so, and the user's Save then asks as any
// save does, Yes writing this window's quantities with its own results. The other instance,
// whose file is as it saved it, has its first run's results saved as ever.
TEST_F(TwoInstances, TheFirstRunsResultsGoOnlyIntoTheFileAsTheWizardReadIt) {
    second_saves_meanwhile();
    first.run();
    EXPECT_EQ(bytes_of(farm), seconds_file);
    EXPECT_EQ(first.state.run_results_save_skipped, 1);
    EXPECT_EQ(ReportWindowModel(first.state).status_assessment(),
              QStringLiteral("Farm") + kResultsNotSavedStatus);
    EXPECT_TRUE(first.dialogs.asked().empty());

    second.run();
    EXPECT_EQ(second.state.run_results_save_skipped, 0);
    EXPECT_EQ(ReportWindowModel(second.state).status_assessment(), QStringLiteral("Farm"));
    ASSERT_TRUE(saved_total(farm));
    EXPECT_DOUBLE_EQ(*saved_total(farm), second.state.current_total_emissions);
    EXPECT_EQ(saved_quantities(farm), (std::map<long long, double>{{1, 100}, {45, 75}}));

    first.dialogs.answer_msgbox(msgbox::Yes);
    ASSERT_TRUE(first.wizard->file().mnuFileSave());
    EXPECT_EQ(first.titles(), QStringList{kAsked});
    EXPECT_EQ(saved_quantities(farm), (std::map<long long, double>{{1, 120}, {45, 50}}));
    ASSERT_TRUE(saved_total(farm));
    EXPECT_DOUBLE_EQ(*saved_total(farm), first.state.current_total_emissions);
    EXPECT_NE(first.state.current_total_emissions, second.state.current_total_emissions);
    EXPECT_EQ(first.state.run_results_save_skipped, 0);
}

// Yes to the question replaces the other's version with this window's whole version: the
// results this window read stay beside its quantities, never the other's results of the other's
// quantities.
TEST_F(TwoInstances, AnOverwriteWithoutARunKeepsTheResultsThisWindowRead) {
    second.run();
    const std::optional<double> seconds_total = saved_total(farm);
    ASSERT_TRUE(seconds_total);
    first.type(kCows, QStringLiteral("120"));
    first.dialogs.answer_msgbox(msgbox::Yes);
    ASSERT_TRUE(first.wizard->file().mnuFileSave());
    EXPECT_EQ(first.titles(), QStringList{kAsked});
    EXPECT_EQ(saved_quantities(farm), (std::map<long long, double>{{1, 120}, {45, 50}}));
    EXPECT_FALSE(saved_total(farm)) << "the other's total of its own farm";
}

// While it lives, the program's temporary files go to `folder`, as they do for a user whose
// TMPDIR names it.
class TemporaryFolder {
  public:
    explicit TemporaryFolder(const QString& folder) : before_(qgetenv("TMPDIR")) {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TemporaryFolder() { qputenv("TMPDIR", before_); }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  private:
    QByteArray before_;
};

// A farm of 1.5 MB, as a farm with many stored results is, that two instances have open. The
// temporary folder is a disk of 2 MB of its own: room for one private copy of the farm, not two.
class LargeFarm : public testing::Test {
  protected:
    static QString large(const QString& path) {
        Database farm = Database::open(path);
        farm.execute(QStringLiteral("CREATE TABLE [Room] ([Bytes] BLOB)"));
        farm.execute(QStringLiteral("INSERT INTO [Room] VALUES (?)"), {QByteArray(1'500'000, 'r')});
        return path;
    }
    void SetUp() override {
        if (!temporary.mounted())
            GTEST_SKIP() << "no disk of its own: " << temporary.why_not().toStdString();
    }
    // The first instance's Save of a quantity typed anew; true when it went through.
    bool save_with_cows(const char* cows) {
        first.type(kCows, QString::fromLatin1(cows));
        return first.wizard->file().mnuFileSave();
    }

    test::SmallDisk temporary{2 << 20};
    QTemporaryDir dir;
    QString farm = large(farm_file(dir.filePath(QStringLiteral("Farm.kmd"))));
    Instance first{farm};
    Instance second{farm};
};

// A temporary folder too full for the private copy of the version read: a copy missing is no
// change on disk. Save after Save goes through without a question, and the first run's results
// are saved. Only a save that would have to start from that copy, after another instance saved
// since, is refused, saying why, and the other's file is left whole: never this window's
// changes over the other's version.
TEST_F(LargeFarm, AFullTemporaryFolderIsNoChangeOnDisk) {
    temporary.fill();
    const TemporaryFolder full(temporary.path());
    for (const char* cows : {"120", "121", "122"}) {
        SCOPED_TRACE(cows);
        EXPECT_TRUE(save_with_cows(cows));
        EXPECT_EQ(first.titles(), QStringList());
        EXPECT_EQ(saved_quantities(farm)[kCows], QString::fromLatin1(cows).toDouble());
    }
    first.run();
    EXPECT_EQ(first.state.run_results_save_skipped, 0);
    ASSERT_TRUE(saved_total(farm));
    EXPECT_DOUBLE_EQ(*saved_total(farm), first.state.current_total_emissions);

    // The second instance read the farm before those saves: its save replaces them.
    second.type(kHousedCows, QStringLiteral("75"));
    second.dialogs.answer_msgbox(msgbox::Yes);
    ASSERT_TRUE(second.wizard->file().mnuFileSave());
    const QByteArray seconds_file = bytes_of(farm);
    first.dialogs.answer_msgbox(msgbox::Yes);
    first.dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(first.wizard->file().mnuFileSave());
    EXPECT_EQ(first.titles(), (QStringList{kAsked, QStringLiteral("MsgBox:Save Error")}));
    const QString said = first.dialogs.asked().back().prompt;
    for (const QString& part : {QStringLiteral("The file was not saved: "), farm, temporary.path(),
                                QStringLiteral("No space left on device"),
                                QStringLiteral("Any earlier version of the file is unchanged.")})
        EXPECT_TRUE(said.contains(part)) << said.toStdString();
    EXPECT_EQ(bytes_of(farm), seconds_file);
}

// Room for one copy is room enough: the copy of the version saved before goes before the copy
// of the version saved now is made, so the later overwrite writes this window's whole version.
TEST_F(LargeFarm, RoomForOneCopyKeepsEachSavedVersion) {
    const TemporaryFolder small(temporary.path());
    for (const char* cows : {"120", "121", "122"}) {
        SCOPED_TRACE(cows);
        EXPECT_TRUE(save_with_cows(cows));
        EXPECT_EQ(first.titles(), QStringList());
    }
    second.type(kHousedCows, QStringLiteral("75"));
    second.dialogs.answer_msgbox(msgbox::Yes);
    ASSERT_TRUE(second.wizard->file().mnuFileSave());
    first.dialogs.answer_msgbox(msgbox::Yes);
    EXPECT_TRUE(save_with_cows("130"));
    EXPECT_EQ(first.titles(), QStringList{kAsked});
    EXPECT_EQ(saved_quantities(farm), (std::map<long long, double>{{1, 130}, {45, 50}}));
}

// The wizard on a scenario of the open policy project writes into the project file: the policy
// window, which shares what this instance knows of the file, then finds it as written and asks
// nothing at its own save. Another instance's save of the project in between is asked about.
TEST(WizardOnAPolicyScenario, SavesIntoTheProjectAsThePolicyWindowKnowsIt) {
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("Project.kpp"));
    create_policy_project_db(project);
    write_farm(project, QStringLiteral(" Baseline"));
    Instance first(project, true);
    first.type(kCows, QStringLiteral("120"));
    ASSERT_TRUE(first.wizard->file().mnuFileSave());
    EXPECT_TRUE(first.dialogs.asked().empty());
    EXPECT_FALSE(first.state.file_stamps.changed_on_disk(project));

    Database::open(project).execute(QStringLiteral(
        "UPDATE [XSave Data Baseline] SET [User Data] = 75 WHERE [Data Item ID] = 45"));
    first.type(kCows, QStringLiteral("130"));
    first.dialogs.answer_msgbox(msgbox::Cancel);
    EXPECT_FALSE(first.wizard->file().mnuFileSave());
    EXPECT_EQ(first.titles(), QStringList{kAsked});
    EXPECT_EQ(saved_quantities(project, QStringLiteral("XSave Data Baseline")),
              (std::map<long long, double>{{1, 120}, {45, 75}}));
}

// The baseline's Edit while another program holds the project locked past the wait: the wizard's
// reading of the scenario is told as the file in use, to try again, as the window's opening
// would tell it, and no wizard is left open on a farm without its enterprises; once the lock
// goes, the same Edit opens the saved farm at its last step.
TEST(WizardOnAPolicyScenario, AProjectHeldLockedIsToldAsInUseAndOpensNoEmptyFarm) {
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("Project.kpp"));
    create_policy_project_db(project);
    write_farm(project, QStringLiteral(" Baseline"));
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("dbases")));
    ProgramState state = test::shipped_run_state(home);
    state.files_db_path = home.filePath(QStringLiteral("dbases/KESTRAN_Files.mdb"));
    state.policy_project_path = project;
    state.xsave_scenario = 1;
    state.wizard_mode = 1;
    state.file_stamps.record(project);
    test::RecordingProgress progress;
    SettingsStore settings;
    {
        Database holder = Database::open(project);
        holder.execute(QStringLiteral("BEGIN EXCLUSIVE"));
        ScriptedDialogService dialogs;
        dialogs.answer_msgbox(msgbox::OK);
        // As the window opens it: the opening's own failure is told by the application.
        bool opened = false;
        run_guarded(dialogs, [&] {
            WizardSession wizard(state, dialogs, progress, settings, nullptr);
            if (wizard.form_load()) opened = wizard.Start();
        });
        EXPECT_FALSE(opened);
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked()[0].prompt, file_in_use_text(project));
        holder.execute(QStringLiteral("ROLLBACK"));
    }
    ScriptedDialogService dialogs;
    WizardSession wizard(state, dialogs, progress, settings, nullptr);
    ASSERT_TRUE(wizard.form_load());
    EXPECT_TRUE(wizard.Start());
    EXPECT_EQ(wizard.steps().step(), 5);
    EXPECT_TRUE(dialogs.asked().empty());
}

}  // namespace
}  // namespace kestran
