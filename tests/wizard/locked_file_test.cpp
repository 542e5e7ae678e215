// A policy project, farm file or core database another program holds locked: every save and run
// that meets the lock waits for it and, past the wait, tells the one text for a file in use,
// naming the file, never the engine's "database is locked"; and nothing is lost: the file keeps
// its bytes, or the other program's write once it commits, and what the user typed is still
// there to save once the lock goes. A write under way leaves the core readable: a run, which
// only reads it, goes on.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

#include "database.h"
#include "file_bytes.h"
#include "policy_project.h"
#include "project_file_save.h"
#include "recording_progress.h"
#include "shipped_run.h"
#include "sqlite_file_check.h"
#include "user_database_files.h"
#include "wizard_at_quantities.h"
#include "wizard_selection.h"
#include "wizard_session.h"

namespace kestran {
namespace {

constexpr long long kCows = 1;  // data item: number of dairy cows

double saved_cows(const QString& path, const QString& suffix) {
    return test::saved_quantity(path, suffix, kCows);
}

// The reference dairy farm saved with 100 cows, 50 of them housed, in the tables of `suffix`.
void write_farm(const QString& path, const QString& suffix) {
    Database farm = Database::open(path);
    for (const char* code : {"E1", "S12", "S13", "S7", "M1", "N1", "M4", "N7", "M12", "N27"})
        farm.execute(QStringLiteral("INSERT INTO [XSave Items%1] VALUES (?)").arg(suffix),
                     {QString::fromLatin1(code)});
    farm.execute(
        QStringLiteral("INSERT INTO [XSave Data%1] VALUES (1, 100), (45, 50)").arg(suffix));
    farm.execute(QStringLiteral("INSERT INTO [XSave Farm%1] VALUES ('Hill Farm')").arg(suffix));
}

// How another program holds the file: reading is shut out, or it is in the middle of a write of
// its own, which it commits once the program has given up.
enum class Hold { Exclusive, Writing };

// What the user does on the file, and where.
enum class Act { PolicySave, BaselineEditSave, FarmSave, FarmRun, RunOnLockedCore };

struct Row {
    const char* what;
    Act act;
};

class LockedFile : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("dbases")));
        state.files_db_path = home.filePath(QStringLiteral("dbases/KESTRAN_Files.mdb"));
        state.documents_folder = home.path();
        core = dir.filePath(QStringLiteral("kestran1.mdb"));
        ASSERT_TRUE(QFile::copy(state.core_db_path, core));
        state.core_db_path = core;
    }

    // The wizard opened for editing on the farm file, or on the project's baseline as its Edit
    // opens it, and the cows typed as 120.
    void open_wizard(const QString& file, bool baseline) {
        if (baseline) {
            state.policy_project_path = file;
            state.xsave_scenario = 1;
            state.file_stamps.record(file);
        } else {
            state.current_assessment_path = file;
        }
        state.wizard_mode = 1;
        test::open_wizard_typing(wizard, kCows, QStringLiteral("120"), state, dialogs, progress,
                                 settings);
    }
    // On to the mitigation options, which reads the core, and "Run".
    void run() {
        if (wizard->steps().step() == 4) wizard->next();
        if (wizard->steps().step() == 5) wizard->next();
    }

    QTemporaryDir dir;
    QTemporaryDir home;
    ProgramState state = test::shipped_run_state(home);
    QString core;
    ScriptedDialogService dialogs;
    test::RecordingProgress progress;
    SettingsStore settings;
    std::unique_ptr<WizardSession> wizard;
};

TEST_F(LockedFile, EverySaveAndRunMeetingTheLockTellsTheFileInUseAndLosesNothing) {
    const Row rows[] = {
        {"policy project Save", Act::PolicySave},
        {"the baseline's Edit, then Save", Act::BaselineEditSave},
        {"Save of a farm file", Act::FarmSave},
        {"a farm run on its farm file", Act::FarmRun},
        {"a run on a core held locked", Act::RunOnLockedCore},
    };
    for (const Row& row : rows)
        for (const Hold hold : {Hold::Exclusive, Hold::Writing}) {
            SCOPED_TRACE(std::string(row.what) +
                         (hold == Hold::Exclusive ? ", held exclusively" : ", being written"));
            dialogs = ScriptedDialogService();
            wizard.reset();
            state.policy_project_path.clear();
            state.current_assessment_path.clear();
            state.xsave_scenario = 0;
            const bool policy = row.act == Act::PolicySave || row.act == Act::BaselineEditSave;
            const QString file =
                dir.filePath(policy ? QStringLiteral("Project.kpp") : QStringLiteral("Farm.kmd"));
            QFile::remove(file);
            const QString suffix = policy ? QStringLiteral(" Baseline") : QString();
            if (policy)
                create_policy_project_db(file);
            else
                create_farm_save_db(file);
            write_farm(file, suffix);

            PolicyProject project;
            if (row.act == Act::PolicySave) {
                state.policy_project_path = file;
                state.file_stamps.record(file);
                project.MSFlexGrid3.setRows(2);
                project.MSFlexGrid3.setTextMatrix(1, 1, QStringLiteral("EU27 agriculture"));
                project.MSFlexGrid3.setTextMatrix(1, 2, QStringLiteral("462200000"));
                project.project_modified = 1;
            } else {
                open_wizard(file, row.act == Act::BaselineEditSave);
            }
            const QString held = row.act == Act::RunOnLockedCore ? core : file;
            const QByteArray before = test::read_all(held);

            // Another program's own connection to the file, as sqlite3 or a sync client holds it.
            std::optional<Database> other(Database::open_user_file_alone(held));
            if (hold == Hold::Exclusive) {
                other->execute(QStringLiteral("BEGIN EXCLUSIVE"));
            } else {
                other->execute(QStringLiteral("BEGIN IMMEDIATE"));
                other->execute(
                    row.act == Act::RunOnLockedCore
                        ? QStringLiteral("CREATE TABLE [Other Program] (x)")
                        : QStringLiteral("UPDATE [XSave Farm%1] SET Farm = 'other'").arg(suffix));
            }
            dialogs.answer_msgbox(msgbox::OK);
            bool done = true;
            switch (row.act) {
                case Act::PolicySave:
                    done = save_policy_hub(project, state, dialogs);
                    break;
                case Act::BaselineEditSave:
                case Act::FarmSave:
                    done = wizard->file().mnuFileSave();
                    break;
                case Act::FarmRun:
                case Act::RunOnLockedCore:
                    run();
                    break;
            }
            if (row.act == Act::RunOnLockedCore && hold == Hold::Writing) {
                // A run only reads the core, which a write under way leaves readable.
                EXPECT_TRUE(dialogs.asked().empty()) << dialogs.asked()[0].prompt.toStdString();
                EXPECT_GT(state.current_total_emissions, 0);
                other->execute(QStringLiteral("ROLLBACK"));
                continue;
            }
            if (row.act != Act::FarmRun && row.act != Act::RunOnLockedCore) EXPECT_FALSE(done);
            ASSERT_EQ(dialogs.asked().size(), 1u);
            const QString said = dialogs.asked()[0].prompt;
            EXPECT_TRUE(said.contains(file_in_use_text(held))) << said.toStdString();
            EXPECT_FALSE(said.contains(QStringLiteral("database is locked"), Qt::CaseInsensitive))
                << said.toStdString();
            EXPECT_EQ(test::read_all(held), before);

            if (hold == Hold::Exclusive) {
                other->execute(QStringLiteral("ROLLBACK"));
            } else {
                other->execute(QStringLiteral("COMMIT"));
            }
            other.reset();
            if (hold == Hold::Writing) {
                // The other program's write went into the file the program left in place.
                Database written = Database::open_for_reading(file);
                Recordset rs = written.OpenRecordset(Select(QStringLiteral("XSave Farm") + suffix));
                EXPECT_EQ(rs.text(QStringLiteral("Farm")), "other");
                continue;
            }
            EXPECT_EQ(test::read_all(held), before);
            // What the user typed is still there: the same command saves it now.
            if (row.act == Act::PolicySave) {
                dialogs = ScriptedDialogService();
                EXPECT_TRUE(save_policy_hub(project, state, dialogs));
            }
            if (row.act == Act::BaselineEditSave || row.act == Act::FarmSave) {
                dialogs = ScriptedDialogService();
                EXPECT_TRUE(wizard->file().mnuFileSave());
                EXPECT_EQ(saved_cows(file, suffix), 120);
            }
        }
}

}  // namespace
}  // namespace kestran
