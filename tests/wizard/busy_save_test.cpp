// A save that meets another program's write to the file it replaces, as the sqlite3 shell makes
// one (BEGIN EXCLUSIVE or BEGIN IMMEDIATE, a change, COMMIT): the policy window's Save and Save
// As, the wizard's Save and Save As and the assessment list's Save As. Committed while the save
// waits for it, the other program's write is never renamed over unseen: "File changed" is asked
// about the file as it now is, and each answer holds (Yes: this window's version replaces it; No:
// this version goes under another name and the other's write stays; Cancel: nothing is written).
// Held past the wait, the save is refused with the text for a file in use, and the other's write
// is in the file once it commits. Each save, the other program's kind of write and its end is a
// test of its own, which passes or fails on its own.
//
// Every save, and each of the program's own writes, holds the write lock of the file it replaces
// from its look at the file under the lock to the rename: another program trying to write the
// file just before the rename is refused as busy.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "assessment_list.h"
#include "database.h"
#include "file_bytes.h"
#include "file_management.h"
#include "file_replacement.h"
#include "journal_on_disk.h"
#include "lock_wait.h"
#include "policy_central_model.h"
#include "policy_window_fakes.h"
#include "recording_progress.h"
#include "settings_store.h"
#include "shipped_run.h"
#include "sqlite_file_check.h"
#include "user_database_files.h"
#include "wizard_at_quantities.h"
#include "wizard_selection.h"
#include "wizard_session.h"
#include "write_lock_probe.h"

namespace kestran {
namespace {

constexpr long long kCows = 1;  // data item: number of dairy cows
const QString kFileChanged = QStringLiteral("File changed");
const QString kOthersTable = QStringLiteral("Other Program");

// What the program's next wait for another program's lock does, from within that wait: the
// signal a test releases the other program on, whatever the machine's load.
std::function<void()> next_wait;

void on_lock_wait() {
    if (std::function<void()> act = std::exchange(next_wait, nullptr)) act();
}

// Another program's write to the file at `path`: begun as `begin` says, a table of its own
// added, not yet committed.
class OtherProgram {
  public:
    OtherProgram(const QString& path, const QString& begin)
        : db_(Database::open_user_file_alone(path)) {
        db_.execute(begin);
        db_.execute(QStringLiteral("CREATE TABLE [%1] ([Note] TEXT)").arg(kOthersTable));
        db_.execute(QStringLiteral("INSERT INTO [%1] VALUES ('kept')").arg(kOthersTable));
    }
    void commit() {
        if (committed_) return;
        committed_ = true;
        db_.execute(QStringLiteral("COMMIT"));
    }

  private:
    Database db_;
    bool committed_ = false;
};

bool holds_others_write(const QString& path) {
    return Database::open_for_reading(path).has_table(kOthersTable);
}

double saved_cows(const QString& path, const QString& suffix) {
    return test::saved_quantity(path, suffix, kCows);
}

QString saved_farm(const QString& path) {
    Database db = Database::open_for_reading(path);
    return db.OpenRecordset(Select(QStringLiteral("XSave Farm"))).text(QStringLiteral("Farm"));
}

// The reference dairy farm saved with 100 cows, 50 of them housed, in the tables of `suffix`.
void write_farm(const QString& path, const QString& suffix, const QString& farm) {
    Database db = Database::open(path);
    for (const char* code : {"E1", "S12", "S13", "S7", "M1", "N1", "M4", "N7", "M12", "N27"})
        db.execute(QStringLiteral("INSERT INTO [XSave Items%1] VALUES (?)").arg(suffix),
                   {QString::fromLatin1(code)});
    db.execute(QStringLiteral("INSERT INTO [XSave Data%1] VALUES (1, 100), (45, 50)").arg(suffix));
    db.execute(QStringLiteral("INSERT INTO [XSave Farm%1] VALUES (?)").arg(suffix), {farm});
}

// The save the user makes, and what of the window's it writes; or a write of the program's own
// that no user asked for: the mark a policy project takes when opened, the results a farm run
// stores in its farm file.
enum class Writer {
    PolicySave,
    PolicySaveAs,
    Duplicate,
    FarmSave,
    FarmSaveAs,
    ListSaveAs,
    PolicyOpen,
    FarmRun
};

// How the other program's write ends: committed while the save waits, the user then answering
// "File changed" so; or held past the wait.
enum class End { Yes, No, Cancel, HeldPastTheWait };

// Committed within the wait and answered so (Yes, No, Cancel), or held past the wait.
const char* name_of(End end) {
    switch (end) {
        case End::Yes:
            return "Yes";
        case End::No:
            return "No";
        case End::Cancel:
            return "Cancel";
        case End::HeldPastTheWait:
            return "HeldPastTheWait";
    }
    return "";
}

// One instance of the program with the file open in the window that saves it.
class BusySave {
  public:
    explicit BusySave(Writer writer) : writer_(writer) {
        EXPECT_TRUE(QDir(home_.path()).mkdir(QStringLiteral("dbases")));
        state_.files_db_path = home_.filePath(QStringLiteral("dbases/KESTRAN_Files.mdb"));
        state_.documents_folder = home_.path();
        const QString core = dir_.filePath(QStringLiteral("kestran1.mdb"));
        EXPECT_TRUE(QFile::copy(state_.core_db_path, core));
        state_.core_db_path = core;
        const bool policy = writer == Writer::PolicySave || writer == Writer::PolicySaveAs ||
                            writer == Writer::Duplicate || writer == Writer::PolicyOpen;
        const QString extension = policy ? QStringLiteral(".kpp") : QStringLiteral(".kmd");
        open_ = dir_.filePath(QStringLiteral("Open") + extension);
        another_ = dir_.filePath(QStringLiteral("Another name") + extension);
        if (policy) {
            create_policy_project_db(open_);
            write_farm(open_, QStringLiteral(" Baseline"), QStringLiteral("Hill Farm"));
        } else {
            create_farm_save_db(open_);
            write_farm(open_, QString(), QStringLiteral("Hill Farm"));
        }
        // A Save As replaces an existing file of its kind.
        replaced_ = open_;
        if (writer == Writer::PolicySaveAs) {
            replaced_ = dir_.filePath(QStringLiteral("Existing.kpp"));
            create_policy_project_db(replaced_);
        } else if (writer == Writer::FarmSaveAs || writer == Writer::ListSaveAs) {
            replaced_ = dir_.filePath(QStringLiteral("Existing.kmd"));
            create_farm_save_db(replaced_);
            write_farm(replaced_, QString(), QStringLiteral("Existing Farm"));
        }
        if (replaced_ != open_) dialogs_.answer_file(replaced_);
        if (writer == Writer::PolicyOpen)
            make_policy_window();
        else if (policy)
            open_policy_window();
        else if (writer == Writer::ListSaveAs)
            open_list();
        else
            open_wizard();
    }

    // Whether the window opened on the file as the test needs it.
    bool ready() const { return ready_; }

    // The file the save replaces, which the other program writes.
    const QString& replaced() const { return replaced_; }
    // The file "No" saves this window's version under.
    const QString& another_name() const { return another_; }
    ScriptedDialogService& dialogs() { return dialogs_; }

    // The command; a Save As is given the existing file in its dialog.
    void save() {
        switch (writer_) {
            case Writer::PolicySave:
                policy_->file_save();
                break;
            case Writer::PolicySaveAs:
                policy_->file_save_as();
                break;
            case Writer::Duplicate:
                policy_->duplicate();
                break;
            case Writer::PolicyOpen:
                policy_->open_pfile(open_);
                break;
            case Writer::FarmRun:
                // On to the mitigation options, and "Run".
                for (const int step : {4, 5})
                    if (wizard_->steps().step() == step) wizard_->next();
                break;
            case Writer::FarmSave:
                wizard_->file().mnuFileSave();
                break;
            case Writer::FarmSaveAs:
                wizard_->file().mnuFileSaveAs();
                break;
            case Writer::ListSaveAs:
                list_->save_as();
                break;
        }
    }

    // Whether the file at `path` holds what this window saves: the factor typed in the policy
    // window, the cows typed in the wizard, the listed farm file's farm.
    bool holds_this_version(const QString& path) const {
        switch (writer_) {
            case Writer::PolicySave:
            case Writer::PolicySaveAs: {
                Database db = Database::open_for_reading(path);
                Recordset rs = db.OpenRecordset(Select(QStringLiteral("Norm Factors")));
                return !rs.Eof() && rs.text(QStringLiteral("Title")) == u"EU27 agriculture";
            }
            case Writer::FarmSave:
            case Writer::FarmSaveAs:
                return saved_cows(path, QString()) == 120;
            case Writer::ListSaveAs:
                return saved_farm(path) == u"Hill Farm";
            default:
                return false;
        }
    }

  private:
    void make_policy_window() {
        PolicyCentralParts parts{state_, dialogs_, settings_, calculation_, {}, dir_.path()};
        policy_ = std::make_unique<PolicyCentralModel>(std::move(parts), view_);
        ready_ = true;
    }
    void open_policy_window() {
        make_policy_window();
        state_.policy_project_path = open_;
        state_.file_stamps.record(open_);
        PolicyProject& project = policy_->project;
        project.MSFlexGrid3.setRows(2);
        project.MSFlexGrid3.setTextMatrix(1, 1, QStringLiteral("EU27 agriculture"));
        project.MSFlexGrid3.setTextMatrix(1, 2, QStringLiteral("462200000"));
        project.project_modified = 1;
    }
    // The wizard opened for editing on the farm file, the cows typed as 120.
    void open_wizard() {
        state_.current_assessment_path = open_;
        state_.wizard_mode = 1;
        test::open_wizard_typing(wizard_, kCows, QStringLiteral("120"), state_, dialogs_, progress_,
                                 settings_);
        if (testing::Test::HasFatalFailure()) return;
        ready_ = true;
    }
    // The assessment list with the farm file listed and selected.
    void open_list() {
        remember_recent_file(state_, QStringLiteral("Open"), QStringLiteral("Hill Farm"), open_);
        list_ =
            std::make_unique<AssessmentList>(state_, settings_, dialogs_, AssessmentListHooks{});
        list_->open();
        ASSERT_EQ(list_->rows().size(), 1u);
        list_->set_selection({0}, 0);
        ready_ = true;
    }

    Writer writer_;
    QTemporaryDir dir_;
    QTemporaryDir home_;
    ProgramState state_ = test::shipped_run_state(home_);
    ScriptedDialogService dialogs_;
    SettingsStore settings_;
    test::RecordingProgress progress_;
    test::FakePolicyCalculation calculation_;
    test::RecordingPolicyView view_;
    std::unique_ptr<PolicyCentralModel> policy_;
    std::unique_ptr<WizardSession> wizard_;
    std::unique_ptr<AssessmentList> list_;
    QString open_;
    QString replaced_;
    QString another_;
    bool ready_ = false;
};

const char* name_of(Writer writer) {
    switch (writer) {
        case Writer::PolicySave:
            return "PolicySave";
        case Writer::PolicySaveAs:
            return "PolicySaveAsOntoAnExistingProject";
        case Writer::Duplicate:
            return "PolicyDuplicate";
        case Writer::PolicyOpen:
            return "PolicyOpenMarkingTheProject";
        case Writer::FarmRun:
            return "FarmRunStoringItsResults";
        case Writer::FarmSave:
            return "FarmSave";
        case Writer::FarmSaveAs:
            return "FarmSaveAsOntoAnExistingFarmFile";
        case Writer::ListSaveAs:
            return "AssessmentListSaveAsOntoAnExistingFarmFile";
    }
    return "";
}

// How a failing test names its parameters.
void PrintTo(Writer writer, std::ostream* out) { *out << name_of(writer); }
void PrintTo(End end, std::ostream* out) { *out << name_of(end); }

// The first message box the save showed; none when it said nothing.
const ScriptedDialogService::Asked* first_message(const ScriptedDialogService& dialogs) {
    for (const auto& asked : dialogs.asked())
        if (asked.kind == u"MsgBox") return &asked;
    return nullptr;
}

// One row of the busy-save table: the save, how the other program begins its write, how it ends.
using BusyRow = std::tuple<Writer, const char*, End>;

class BusySaveTest : public testing::TestWithParam<BusyRow> {
  protected:
    void SetUp() override { set_lock_wait_hook(on_lock_wait); }
    void TearDown() override { set_lock_wait_hook(nullptr); }

    // Connections open as the program's do: the tests' journal setting would wait at every
    // opening, unseen by the program's own wait, for the other program's exclusive lock.
    const test::JournalOnDisk as_the_program_opens;

    // The save made while the other program writes the file, begun as `begin` says, and ended
    // as `end` says.
    void save_while_written(Writer writer, const QString& begin, End end) {
        BusySave busy(writer);
        ASSERT_TRUE(busy.ready());
        const QString file = busy.replaced();
        const QByteArray before = test::read_all(file);
        OtherProgram other(file, begin);
        ScriptedDialogService& dialogs = busy.dialogs();
        if (end == End::HeldPastTheWait) {
            dialogs.answer_msgbox(msgbox::OK);
        } else {
            next_wait = [&other] { other.commit(); };
            dialogs.answer_msgbox(end == End::Yes  ? msgbox::Yes
                                  : end == End::No ? msgbox::No
                                                   : msgbox::Cancel);
            if (end == End::No) dialogs.answer_file(busy.another_name());
        }

        busy.save();
        const bool waited = !next_wait;
        next_wait = nullptr;

        const ScriptedDialogService::Asked* told = first_message(dialogs);
        if (end == End::HeldPastTheWait) {
            ASSERT_TRUE(told) << "nothing was said";
            EXPECT_TRUE(told->prompt.contains(file_in_use_text(file)))
                << told->prompt.toStdString();
            EXPECT_EQ(test::read_all(file), before);
            other.commit();
            EXPECT_TRUE(holds_others_write(file));
            return;
        }
        // The other program committed while the save waited for it.
        EXPECT_TRUE(waited) << "the save never waited for the other program";
        other.commit();
        ASSERT_TRUE(told && told->title == kFileChanged)
            << (told ? told->prompt.toStdString() : std::string("nothing was said"))
            << "; the other program's write is "
            << (holds_others_write(file) ? "in the file" : "lost");
        EXPECT_TRUE(told->prompt.contains(QStringLiteral("\"%1\"").arg(file)))
            << told->prompt.toStdString();
        switch (end) {
            case End::Yes:
                EXPECT_FALSE(holds_others_write(file));
                EXPECT_TRUE(busy.holds_this_version(file));
                break;
            case End::No:
                EXPECT_TRUE(holds_others_write(file));
                EXPECT_FALSE(busy.holds_this_version(file));
                EXPECT_TRUE(busy.holds_this_version(busy.another_name()));
                break;
            default:
                EXPECT_TRUE(holds_others_write(file));
                EXPECT_FALSE(busy.holds_this_version(file));
                EXPECT_FALSE(QFile::exists(busy.another_name()));
                break;
        }
    }
};

TEST_P(BusySaveTest, AWriteCommittedDuringTheWaitIsAskedAboutAndOneHeldPastItIsTold) {
    const auto& [writer, begin, end] = GetParam();
    save_while_written(writer, QString::fromLatin1(begin), end);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWriter, BusySaveTest,
    testing::Combine(testing::Values(Writer::PolicySave, Writer::PolicySaveAs, Writer::FarmSave,
                                     Writer::FarmSaveAs, Writer::ListSaveAs),
                     testing::Values("BEGIN EXCLUSIVE", "BEGIN IMMEDIATE"),
                     testing::Values(End::Yes, End::No, End::Cancel, End::HeldPastTheWait)),
    [](const testing::TestParamInfo<BusyRow>& info) {
        const bool exclusive = std::string(std::get<1>(info.param)) == "BEGIN EXCLUSIVE";
        return std::string(name_of(std::get<0>(info.param))) +
               (exclusive ? "_BeginExclusive_" : "_BeginImmediate_") +
               name_of(std::get<2>(info.param));
    });

// Each rename a save made, and what another program's attempt at the write lock of the file it
// replaced met just before it.
std::vector<std::pair<QString, test::LockAttempt>> attempts_at_rename;

void try_the_lock_at_rename(const QString& path) {
    attempts_at_rename.emplace_back(path, test::another_program_takes_write_lock(path));
}

class LockHeldToTheRenameTest : public testing::TestWithParam<Writer> {
  protected:
    // Connections open as the program's do.
    const test::JournalOnDisk as_the_program_opens;
};

TEST_P(LockHeldToTheRenameTest, AnotherProgramTryingToWriteJustBeforeTheRenameIsRefused) {
    BusySave busy(GetParam());
    ASSERT_TRUE(busy.ready());
    attempts_at_rename.clear();
    set_before_rename_hook(try_the_lock_at_rename);
    const auto unhook = qScopeGuard([] { set_before_rename_hook(nullptr); });

    busy.save();

    if (const ScriptedDialogService::Asked* told = first_message(busy.dialogs()))
        ADD_FAILURE() << "said: " << told->prompt.toStdString();
    bool replaced = false;
    for (const auto& [path, attempt] : attempts_at_rename) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(attempt, test::LockAttempt::Busy);
        replaced = replaced || path == busy.replaced();
    }
    EXPECT_TRUE(replaced) << "the file was never replaced";
}

INSTANTIATE_TEST_SUITE_P(EverySave, LockHeldToTheRenameTest,
                         testing::Values(Writer::PolicySave, Writer::PolicySaveAs,
                                         Writer::Duplicate, Writer::FarmSave, Writer::FarmSaveAs,
                                         Writer::ListSaveAs, Writer::PolicyOpen, Writer::FarmRun),
                         [](const testing::TestParamInfo<Writer>& info) {
                             return std::string(name_of(info.param));
                         });

}  // namespace
}  // namespace kestran
