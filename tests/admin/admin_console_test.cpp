#include "admin_console.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <stdexcept>
#include <utility>

#include "admin_test_db.h"
#include "build_paths.h"
#include "core_test_db.h"
#include "qt_print.h"
#include "recording_busy.h"
#include "report_window_model.h"

namespace kestran {
namespace {

const QString kReminder =
    QStringLiteral("Don't forget to copy from new database folder to dbases folder.");

// Answers OK to every message and lets a test act while one is open, as a user clicking
// around the console while the step's message waits.
class ActingDialogs : public ScriptedDialogService {
  public:
    std::function<void()> while_open;
    int MsgBox(const QString& prompt, int style, const QString& title) override {
        answer_msgbox(msgbox::OK);
        const int answer = ScriptedDialogService::MsgBox(prompt, style, title);
        if (while_open) while_open();
        return answer;
    }
    int count(const QString& prompt) const {
        return static_cast<int>(std::count_if(asked().begin(), asked().end(),
                                              [&](const Asked& a) { return a.prompt == prompt; }));
    }
};

class Console : public testing::Test {
  protected:
    Console() {
        QDir(program.path()).mkpath(QStringLiteral("dbases/backups"));
        QDir(program.path()).mkpath(QStringLiteral("new database"));
        state.ch4_gwp = 25;
        state.n2o_gwp = 298;
    }
    AdminServices services() {
        AdminServices s;
        s.program_folder = program.path();
        s.dialogs = &dialogs;
        s.busy = &busy;
        s.forms = &forms;
        s.clock = [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 5, 41)); };
        s.sequence_delay_ms = 0;
        return s;
    }
    static std::vector<QStringList> components(const QString& path) {
        Database db = Database::open(path);
        return test::rows_of(db, QStringLiteral("Components"),
                             {QStringLiteral("Component ID"), QStringLiteral("Component Name")});
    }
    static int rows(const QString& path, const QString& table) {
        Database db = Database::open(path);
        return static_cast<int>(test::rows_of(db, table, {}).size());
    }
    void edit(const QString& path, const QString& sql) {
        Database db = Database::open(path);
        db.exec_script(sql);
    }
    QString copy_path() const { return QDir(program.path()).filePath("new database/kestran1.mdb"); }

    test::TempCoreDatabase core;
    QTemporaryDir program;
    ProgramState state = test::state_on(core);
    ActingDialogs dialogs;
    test::RecordingBusy busy;
    FormOpener forms;
};

// The backup is named by the clock, holds the database's tables, replaces a backup of the same
// minute without a question and names its file in the message.
TEST_F(Console, BackupIsNamedByTheClockAndReplacesTheSameMinute) {
    Admin admin(state, services());
    admin.Command21_click();
    const QString backup =
        QDir(program.path()).filePath("dbases/backups/kestran1_5-3-2024 (9-5).mdb");
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].prompt, backup + " database backed up.");
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("Backup successful"));
    EXPECT_EQ(dialogs.asked()[0].style, msgbox::Information);
    EXPECT_EQ(components(backup), components(core.path()));
    EXPECT_EQ(busy.calls, QStringList({"busy", "normal"}));

    core.exec(
        QStringLiteral("INSERT INTO [Components] ([Component ID], [Component Name]) "
                       "VALUES (77, 'Added later');"));
    admin.Command21_click();
    EXPECT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(components(backup), components(core.path()));
    EXPECT_EQ(QDir(program.path() + "/dbases/backups").entryList(QDir::Files).size(), 1);
}

// A program folder as the build leaves it lets the console back up and pre-process.
TEST(ProgramFolder, HoldsTheFoldersTheConsoleWritesInto) {
    const QDir program(build_paths::program_dir());
    EXPECT_TRUE(program.exists(QStringLiteral("dbases/backups")));
    EXPECT_TRUE(program.exists(QStringLiteral("new database")));
}

// Without the backups folder nothing is written, the one failure message shows with the
// reason under it and the pointer is normal again; the same for a source that cannot be read.
TEST_F(Console, BackupFailuresShowOneMessage) {
    struct Case {
        const char* label;
        std::function<void()> prepare;
        QString reason;
    };
    const std::vector<Case> cases = {
        {"missing folder", [&] { QDir(program.path()).rmpath(QStringLiteral("dbases/backups")); },
         program.filePath("dbases/backups")},
        {"missing source",
         [&] {
             QDir(program.path()).mkpath(QStringLiteral("dbases/backups"));
             state.core_db_path = program.filePath("absent.mdb");
         },
         program.filePath("absent.mdb")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.prepare();
        ActingDialogs d;
        test::RecordingBusy b;
        AdminServices s = services();
        s.dialogs = &d;
        s.busy = &b;
        Admin admin(state, s);
        admin.Command21_click();
        ASSERT_EQ(d.asked().size(), 1u);
        const QString lead =
            QStringLiteral("An error occured while trying to back up the database.\n");
        EXPECT_TRUE(d.asked()[0].prompt.startsWith(lead)) << qPrintable(d.asked()[0].prompt);
        EXPECT_TRUE(d.asked()[0].prompt.mid(lead.size()).contains(c.reason))
            << qPrintable(d.asked()[0].prompt);
        EXPECT_EQ(d.asked()[0].title, QStringLiteral("Backup Unsuccessful"));
        EXPECT_EQ(d.asked()[0].style, msgbox::Critical);
        EXPECT_EQ(b.calls.last(), QStringLiteral("normal"));
        EXPECT_TRUE(QDir(program.path() + "/dbases/backups").entryList(QDir::Files).isEmpty());
    }
}

// "Pre-processing All" copies and switches the path at the click; the steps wait for the tick,
// then run once each, on the copy, with the checks ticked in order and step 3's only after its
// message; the backup then copies the working copy.
TEST_F(Console, PreProcessingAllWorksOnTheWorkingCopy) {
    const QString source = core.path();
    edit(source, "DELETE FROM [Class-Comp-Tab];");
    Admin admin(state, services());
    dialogs.while_open = [&] {
        if (dialogs.asked().back().prompt == kReminder) {
            EXPECT_TRUE(admin.Check1);
            EXPECT_TRUE(admin.Check2);
            EXPECT_FALSE(admin.Check3);
        }
    };
    admin.Command24_click();
    EXPECT_EQ(state.core_db_path, copy_path());
    EXPECT_EQ(components(copy_path()), components(source));
    EXPECT_TRUE(admin.Timer1.isActive());
    EXPECT_FALSE(admin.Check1);
    EXPECT_EQ(busy.calls, QStringList({"busy"}));
    EXPECT_EQ(rows(copy_path(), "Comp-Mod"), rows(source, "Comp-Mod"));

    for (int i = 0; i < 200 && !admin.Check3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(admin.Check1 && admin.Check2 && admin.Check3);
    EXPECT_FALSE(admin.Timer1.isActive());
    EXPECT_EQ(dialogs.count(kReminder), 1);
    EXPECT_EQ(busy.calls.last(), QStringLiteral("normal"));
    EXPECT_GT(rows(copy_path(), "Class-Comp-Tab"), 0);
    // The source in the database folder is left alone.
    EXPECT_EQ(rows(source, "Class-Comp-Tab"), 0);

    admin.Timer1_timer();
    EXPECT_EQ(dialogs.count(kReminder), 1);

    edit(copy_path(),
         "INSERT INTO [Components] ([Component ID], [Component Name]) VALUES "
         "(78, 'Edited in the copy');");
    admin.Command21_click();
    EXPECT_EQ(
        components(QDir(program.path()).filePath("dbases/backups/kestran1_5-3-2024 (9-5).mdb")),
        components(copy_path()));
}

// Clicks while a sequence waits for its tick or while its last message is open start no second
// sequence; a later "Pre-processing All" copies nothing, keeps the copy's edits and runs again,
// the checks staying ticked throughout.
TEST_F(Console, OneSequenceAtATime) {
    Admin admin(state, services());
    admin.Command24_click();
    edit(copy_path(),
         "INSERT INTO [Components] ([Component ID], [Component Name]) VALUES "
         "(79, 'Kept');");
    admin.Command24_click();
    int reentries = 0;
    QList<QList<bool>> checks_seen;
    dialogs.while_open = [&] {
        if (dialogs.asked().back().prompt != kReminder) return;
        checks_seen << QList<bool>{admin.Check1, admin.Check2, admin.Check3};
        ++reentries;
        admin.Timer1_timer();
        admin.Command24_click();
        admin.Timer1_timer();
    };
    admin.Timer1_timer();
    EXPECT_EQ(reentries, 1);
    EXPECT_EQ(dialogs.count(kReminder), 1);
    EXPECT_FALSE(admin.Timer1.isActive());
    EXPECT_EQ(components(copy_path()).back(), QStringList({"79", "Kept"}));
    EXPECT_EQ(busy.calls.count("busy"), busy.calls.count("normal"));

    admin.Command24_click();
    EXPECT_EQ(components(copy_path()).back(), QStringList({"79", "Kept"}));
    admin.Timer1_timer();
    EXPECT_EQ(dialogs.count(kReminder), 2);
    EXPECT_EQ(checks_seen, (QList<QList<bool>>{{true, true, false}, {true, true, true}}));
}

// A console closed before its sequence's tick runs no step and gives the pointer back.
TEST_F(Console, ClosedBeforeTheTickRunsNothing) {
    {
        Admin admin(state, services());
        admin.Command24_click();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(busy.calls, QStringList({"busy", "normal"}));
    EXPECT_TRUE(dialogs.asked().empty());
}

// Without the "new database" folder nothing is copied, the path stays and no sequence starts.
TEST_F(Console, MissingWorkingFolderStartsNothing) {
    QDir(program.path()).rmdir(QStringLiteral("new database"));
    const QString before = state.core_db_path;
    Admin admin(state, services());
    admin.Command24_click();
    EXPECT_EQ(state.core_db_path, before);
    EXPECT_FALSE(admin.Timer1.isActive());
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("Pre-processing All"));
    admin.Timer1_timer();
    EXPECT_FALSE(admin.Check1);
    EXPECT_EQ(busy.calls, QStringList({"busy", "normal"}));
}

// A step that fails says so, truly, and stops the sequence there: its tables are as they were
// before it, the rows the step had already deleted and written rolled back.
TEST_F(Console, FailingStepStopsTheSequence) {
    const auto contents = [this](const QString& table) {
        Database db = Database::open(state.core_db_path);
        QStringList fields;
        for (const FieldDef& field : db.table_def(table).fields) fields << field.name;
        return test::rows_of(db, table, fields);
    };
    Admin(state, services()).Command11_click();
    const auto processed = contents(QStringLiteral("Emissions_processed"));
    const auto minmax = contents(QStringLiteral("Emissions_processed_minmax"));
    ASSERT_FALSE(processed.empty());
    core.exec(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON [Emissions_processed] "
                       "WHEN (SELECT COUNT(*) FROM [Emissions_processed]) > 0 "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END;"));
    Admin admin(state, services());
    admin.Command24_click();
    admin.Timer1_timer();
    EXPECT_TRUE(admin.Check1);
    EXPECT_FALSE(admin.Check2);
    EXPECT_FALSE(admin.Check3);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("Pre-processing 2"));
    EXPECT_TRUE(dialogs.asked()[0].prompt.startsWith(
        QStringLiteral("Pre-processing 2 failed; its tables are as they were before it.\n")));
    EXPECT_TRUE(dialogs.asked()[0].prompt.contains(QStringLiteral("disk full")));
    EXPECT_EQ(contents(QStringLiteral("Emissions_processed")), processed);
    EXPECT_EQ(contents(QStringLiteral("Emissions_processed_minmax")), minmax);
    EXPECT_EQ(busy.calls.last(), QStringLiteral("normal"));
    EXPECT_EQ(busy.calls.count("busy"), busy.calls.count("normal"));
}

// A failure of the program that escapes the sequence, from the window's repaint after step 1 or
// from inside step 3 (its closing message), reaches the caller with the console free again: the
// pointer normal, no sequence running, and a further "Pre-processing All" runs all three steps.
TEST_F(Console, AFailureEscapingTheSequenceLeavesTheConsoleFree) {
    struct FailingBusy : test::RecordingBusy {
        bool fail = false;
        void repaint() override {
            test::RecordingBusy::repaint();
            if (std::exchange(fail, false)) throw std::logic_error("repaint: no window");
        }
    };
    const struct {
        const char* label;
        bool in_repaint;
    } cases[] = {{"the repaint after step 1", true}, {"the message of step 3", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ActingDialogs d;
        FailingBusy b;
        bool fail_message = false;
        d.while_open = [&] {
            if (d.asked().back().prompt == kReminder && std::exchange(fail_message, false))
                throw std::logic_error("message: no window");
        };
        AdminServices s = services();
        s.dialogs = &d;
        s.busy = &b;
        Admin admin(state, s);
        b.fail = c.in_repaint;
        fail_message = !c.in_repaint;
        admin.Command24_click();
        EXPECT_THROW(admin.Timer1_timer(), std::logic_error);
        EXPECT_FALSE(b.fail || fail_message);
        EXPECT_EQ(b.calls.last(), QStringLiteral("normal"));
        EXPECT_EQ(b.calls.count("busy"), b.calls.count("normal"));
        EXPECT_FALSE(admin.Check3);

        admin.Command24_click();
        EXPECT_TRUE(admin.Timer1.isActive());
        admin.Timer1_timer();
        EXPECT_TRUE(admin.Check1 && admin.Check2 && admin.Check3);
        EXPECT_EQ(d.count(kReminder), c.in_repaint ? 1 : 2);
        EXPECT_EQ(b.calls.last(), QStringLiteral("normal"));
        EXPECT_EQ(b.calls.count("busy"), b.calls.count("normal"));
    }
}

// Each step button works on the current database; only step 3 ends with a message.
TEST_F(Console, StepButtonsRunOnTheCurrentDatabase) {
    Admin admin(state, services());
    EXPECT_TRUE(admin.Command9_click());
    EXPECT_TRUE(admin.Command11_click());
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_TRUE(admin.Command23_click());
    EXPECT_EQ(dialogs.count(kReminder), 1);
    EXPECT_GT(rows(core.path(), "Comp-Mod"), 0);
    EXPECT_GT(rows(core.path(), "Emissions_processed"), 0);
    EXPECT_GT(rows(core.path(), "Class-Comp-Tab"), 0);
    EXPECT_FALSE(admin.Check1 || admin.Check2 || admin.Check3);
}

// The trial walks one entry of each leading non-empty list, the first outermost, and leaves
// the last combination current; its text replaces the processing time the report shows.
TEST_F(Console, TimeTrialsWalkTheLeadingLists) {
    struct Case {
        std::vector<int> entries;  // per list, from ModCls(0)
        long long lookups;
    };
    const std::vector<Case> cases = {
        {{}, 0}, {{3, 2, 0, 5}, 6}, {{0, 4}, 0}, {{2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 2}, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lookups);
        ActingDialogs d;
        AdminServices s = services();
        s.dialogs = &d;
        Admin admin(state, s);
        for (std::size_t list = 0; list < c.entries.size(); ++list)
            for (int i = 0; i < c.entries[list]; ++i)
                admin.ModCls[list].AddItem(QString::number(i));
        admin.Command22_click();
        EXPECT_EQ(admin.trial_lookups(), c.lookups);
        if (c.lookups > 0) {
            for (std::size_t list = 0; list < c.entries.size() && c.entries[list] > 0; ++list)
                EXPECT_EQ(admin.ModCls[list].ListIndex(), c.entries[list] - 1);
        }
        ASSERT_EQ(d.asked().size(), 1u);
        EXPECT_EQ(d.asked()[0].style, msgbox::OKOnly);
        EXPECT_EQ(d.asked()[0].prompt, state.processing_time_text);
        EXPECT_TRUE(state.processing_time_text.endsWith(QStringLiteral("second")) ||
                    state.processing_time_text.endsWith(QStringLiteral("seconds")));
        EXPECT_EQ(ReportWindowModel(state).status_processing_time(),
                  QStringLiteral("Processing time: ") + state.processing_time_text);
    }
}

// The hidden lookup test orders its fourteen numbers by value, the same on a second click.
TEST_F(Console, LookupTestOrdersNumerically) {
    Admin admin(state, services());
    for (int click = 0; click < 2; ++click) {
        admin.Command12_click();
        QStringList column;
        for (int r = 1; r < admin.MSFlexGrid2.Rows(); ++r)
            column << admin.MSFlexGrid2.TextMatrix(r, 0);
        EXPECT_EQ(column, QStringList({"1", "2", "5", "8", "9", "11", "12", "13", "21", "33", "34",
                                       "78", "101", "345"}));
        EXPECT_EQ(admin.MSFlexGrid1.Rows(), 15);
        EXPECT_EQ(admin.MSFlexGrid2.TextMatrix(0, 0), QString());
    }
}

// Only registered forms open; the calculation editor opens under the wait pointer.
TEST_F(Console, FormsOpenOnlyWhenRegistered) {
    QStringList opened;
    forms.register_form(AdminForm::Units, [&] { opened << "Units"; });
    forms.register_form(AdminForm::Calcs1,
                        [&] { opened << QStringLiteral("Calcs1 ") + busy.calls.join(','); });
    Admin admin(state, services());
    EXPECT_TRUE(admin.can_open(AdminForm::Units));
    EXPECT_FALSE(admin.can_open(AdminForm::CompMan));
    admin.open_form(AdminForm::CompMan);
    admin.open_form(AdminForm::Units);
    admin.open_form(AdminForm::Calcs1);
    EXPECT_EQ(opened, QStringList({"Units", "Calcs1 busy"}));
    EXPECT_EQ(busy.calls, QStringList({"busy", "normal"}));
}

}  // namespace
}  // namespace kestran
