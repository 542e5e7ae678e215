#include "startup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>
#include <string_view>

#include "bench_tool_run.h"
#include "core_test_db.h"
#include "damaged_files.h"
#include "database.h"
#include "file_bytes.h"
#include "file_management.h"
#include "grid.h"
#include "journal_on_disk.h"
#include "killed_writer.h"
#include "linked_folder.h"
#include "norm_factors.h"
#include "older_core_layouts.h"
#include "refused_lock_attempts.h"
#include "report_window_model.h"
#include "settings_form.h"
#include "settings_keys.h"
#include "settings_store.h"
#include "shell_fakes.h"
#include "sqlite_file_check.h"
#include "stored_norm_factors.h"
#include "user_database_files.h"

namespace kestran {
namespace {

using test::RecordingOpener;
using test::RecordingWindows;

// A program folder holding the fixture core database, a runtime folder of its own and a clean
// settings store.
class Startup : public testing::Test {
  protected:
    void SetUp() override { fresh_start(); }

    // The program folder as shipped and no settings, for each case of a table.
    void fresh_start() {
        ASSERT_TRUE(program_.isValid() && runtime_.isValid() && files_.isValid());
        ASSERT_TRUE(QDir(program_.path()).mkpath("dbases"));
        QFile::remove(core_path());
        ASSERT_TRUE(QFile::copy(core_.path(), core_path()));
        for (const char* page : {"welcome.htm", "summary.htm"})
            QFile::remove(program_.filePath(page));
        QFile::remove(
            QSettings(QSettings::IniFormat, QSettings::UserScope, "KESTRAN", settings::kMainApp)
                .fileName());
        log_.clear();
        windows_.pages.clear();
        state_ = ProgramState();
        dialogs_ = ScriptedDialogService();
    }

    QString core_path() const { return program_.filePath("dbases/kestran1.mdb"); }
    QString farm_file(const QString& name) {
        const QString path = files_.filePath(name);
        create_farm_save_db(path);
        return path;
    }
    void set(const QString& key, const QString& value) {
        settings_.SaveSetting(settings::kMainApp, settings::kSettings, key, value);
    }
    QString get(const QString& key) {
        return settings_.GetSetting(settings::kMainApp, settings::kSettings, key, "absent");
    }
    // The settings file as its user wrote it by hand; its path.
    QString write_settings_by_hand(const QByteArray& text) {
        const QString file = settings_file(settings::kMainApp);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        test::write_all(file, text);
        return file;
    }

    StartupResult start(const QStringList& arguments) {
        StartupParts parts{windows_, opener_, dialogs_, settings_,
                           [this](const QString& target) { log_ << "open " + target; }};
        parts.stamp = PageStamp{"KESTRAN: Beta Version 1.1.5", [] { return QDate(2026, 3, 4); },
                                QLocale(QLocale::English, QLocale::UnitedKingdom)};
        StartupOptions options;
        options.arguments = arguments;
        options.program_folder = program_.path();
        options.program_path = program_.filePath("KESTRAN_DB1");
        options.runtime_folder = runtime_.path();
        return run_startup(state_, parts, options);
    }

    test::TempCoreDatabase core_;
    QTemporaryDir program_;
    QTemporaryDir runtime_;
    QTemporaryDir files_;
    QStringList log_;
    RecordingWindows windows_{log_};
    RecordingOpener opener_{log_};
    ScriptedDialogService dialogs_;
    SettingsStore settings_;
    ProgramState state_;
};

TEST_F(Startup, FirstWindowByTheCommandLine) {
    const struct {
        QStringList arguments;  // "FARM" stands for a farm assessment file
        QStringList log;
        QString last_page;
        int admin_mode;
        bool assessment_open;
        int messages;
    } cases[] = {
        {{}, {"about", "load main", "show main", "update check"}, "welcome.htm", 0, false, 0},
        {{"FARM"}, {"load main", "show main"}, "summary.htm", 0, true, 0},
        {{"/data/marks.kbf"},
         {"load main", "update check", "show main", "search bookmarks"},
         "welcome.htm",
         0,
         false,
         0},
        {{"/data/scheme.kpp"},
         {"load main", "update check", "show main", "policy window"},
         "welcome.htm",
         0,
         false,
         0},
        {{"/data/notes.txt"},
         {"about", "load main", "show main", "update check"},
         "welcome.htm",
         0,
         false,
         0},
        // Capitals are another extension: started as without a file.
        {{"/data/FARM.KMD"},
         {"about", "load main", "show main", "update check"},
         "welcome.htm",
         0,
         false,
         0},
        // A farm file that is not there: one message, no assessment open, the welcome page.
        {{"/data/gone.kmd"},
         {"load main", "update check", "show main"},
         "welcome.htm",
         0,
         false,
         1},
        {{"--admin"},
         {"about", "load main", "show main", "update check"},
         "welcome.htm",
         1,
         false,
         0},
        {{"FARM", "--admin"}, {"load main", "show main"}, "summary.htm", 1, true, 0},
        {{"--admin", "/data/scheme.kpp", "/data/other.kmd"},
         {"load main", "update check", "show main", "policy window"},
         "welcome.htm",
         1,
         false,
         0},
    };
    const QString farm = farm_file("Home Farm.kmd");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        fresh_start();
        if (c.messages) dialogs_.answer_msgbox(msgbox::OK);
        QStringList arguments = c.arguments;
        for (QString& argument : arguments)
            if (argument == "FARM") argument = farm;

        StartupResult result = start(arguments);
        EXPECT_TRUE(result.keep_running);
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_EQ(log_, c.log);
        ASSERT_FALSE(windows_.pages.isEmpty());
        EXPECT_EQ(windows_.pages.last(), c.last_page);
        EXPECT_EQ(state_.admin_mode, c.admin_mode);
        EXPECT_EQ(windows_.commands_available, c.assessment_open);
        EXPECT_EQ(state_.current_assessment_path.isEmpty(), !c.assessment_open);
        EXPECT_EQ(static_cast<int>(dialogs_.asked().size()), c.messages);
        EXPECT_EQ(result.main_window->launcher().items(LauncherBar::kToolbox).size(),
                  c.admin_mode ? 3u : 2u);
        // A farm file on the command line writes no welcome page during the start.
        EXPECT_EQ(QFile::exists(program_.filePath("welcome.htm")), !c.assessment_open);
    }
}

// A file named on the command line by a path relative to the folder the program is started in,
// of each kind it opens: the program holds it by its location from then on, so the summary page,
// the assessment list and the report's status bar name a farm, and the policy window and the
// bookmark search the file they open, wherever the program goes on to look from. Before, the
// summary page said "Assessment:" with no name, the list kept the farm under an empty name and
// the report's status bar named no file. A path with ".." after a link to a folder elsewhere is
// the file the system opens there, beside the folder the link leads to: with ".." taken out as
// text, the program opened the file of the same name beside the link instead.
TEST_F(Startup, AFileGivenByARelativePathIsNamedByTheLocationTheSystemOpens) {
    const test::LinkedFolder folders(files_.path());
    for (const QString& path :
         {folders.beside_link("Rel_farm.kmd"), folders.there("Rel_farm.kmd")}) {
        create_farm_save_db(path);
        Database::open(path).execute("INSERT INTO [XSave Farm] ([Farm]) VALUES (?)",
                                     {QFileInfo(path).dir().dirName()});
    }
    const struct {
        const char* how;
        QString given;  // before the file's name
        QString folder;
    } ways[] = {
        {"in the folder", "", folders.here},
        {"through the link", test::LinkedFolder::through_link(""), folders.other},
    };
    const struct {
        const char* name;
        QString ProgramState::*held;
    } files[] = {
        {"Rel_farm.kmd", &ProgramState::current_assessment_path},
        {"Rel_project.kpp", &ProgramState::policy_project_path},
        {"Rel_marks.kbf", &ProgramState::current_bookmark_path},
    };
    for (const auto& way : ways) {
        for (const auto& file : files) {
            SCOPED_TRACE(std::string(way.how) + " " + file.name);
            fresh_start();
            const QString name = QString::fromLatin1(file.name);
            const StartupResult result = folders.in_here([&] { return start({way.given + name}); });
            EXPECT_TRUE(result.keep_running);
            EXPECT_EQ(state_.*file.held, way.folder + "/" + name);
        }

        SCOPED_TRACE(way.how);
        fresh_start();
        QFile::remove(program_.filePath("dbases/KESTRAN_Files.mdb"));
        const StartupResult result =
            folders.in_here([&] { return start({way.given + "Rel_farm.kmd"}); });
        EXPECT_TRUE(test::read_all(program_.filePath("summary.htm"))
                        .contains("<strong>Assessment: </strong>Rel_farm</small>"));
        Database list = Database::open_for_reading(state_.files_db_path);
        Recordset rows = list.OpenRecordset(Select("Files"));
        ASSERT_FALSE(rows.Eof());
        EXPECT_EQ(rows.text("Name"), "Rel_farm");
        EXPECT_EQ(rows.text("Farm"), QFileInfo(way.folder).fileName());
        EXPECT_EQ(rows.text("Location"), way.folder + "/Rel_farm.kmd");
        EXPECT_EQ(ReportWindowModel(state_).status_assessment(), "Rel_farm");
    }
}

// A file that is no farm assessment, whichever way it comes in: named on the command line, File,
// Open or the recent files of the main window. One message names it, the file is left as it
// was, no assessment is open and the program goes on.
TEST_F(Startup, AFileThatIsNoFarmAssessmentIsRefusedOnEveryWayIn) {
    const struct {
        const char* way;
        std::function<StartupResult(const QString&)> open;
    } ways[] = {
        {"the command line", [&](const QString& path) { return start({path}); }},
        {"File, Open",
         [&](const QString& path) {
             StartupResult started = start({});
             dialogs_.answer_file(path);
             started.main_window->file_open();
             return started;
         }},
        {"the recent files",
         [&](const QString& path) {
             StartupResult started = start({});
             state_.recent_files[1] = path;
             started.main_window->open_recent_file(1);
             return started;
         }},
    };
    QTemporaryDir damaged;
    for (const test::DamagedFile& file : test::damaged_files(QDir(damaged.path()), "kmd")) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(file.what) + " through " + way.way);
            fresh_start();
            set("ShowSplash", "0");
            const test::FileState before = test::file_state(file.path);
            dialogs_.answer_msgbox(msgbox::OK);
            const StartupResult result = way.open(file.path);
            EXPECT_TRUE(result.keep_running);
            ASSERT_EQ(dialogs_.asked().size(), way.way[0] == 'F' ? 2u : 1u);
            for (const QString& part : {file.path, file.said})
                EXPECT_TRUE(dialogs_.asked().back().prompt.contains(part))
                    << dialogs_.asked().back().prompt.toStdString();
            EXPECT_EQ(dialogs_.asked().back().title, kCannotOpenFileTitle);
            EXPECT_TRUE(state_.current_assessment_path.isEmpty());
            EXPECT_FALSE(windows_.commands_available);
            EXPECT_FALSE(state_.file_stamps.knows(file.path));
            EXPECT_EQ(test::file_state(file.path), before);
        }
    }
}

TEST_F(Startup, ASecondInstanceIsRefusedWithTheMessage) {
    QLockFile running(QDir(runtime_.path()).filePath("KESTRAN_DB1.lock"));
    ASSERT_TRUE(running.tryLock(0));
    dialogs_.answer_msgbox(msgbox::OK);

    const StartupResult result = start({farm_file("a.kmd")});
    EXPECT_FALSE(result.keep_running);
    EXPECT_NE(result.exit_code, 0);
    EXPECT_TRUE(log_.isEmpty());
    ASSERT_EQ(dialogs_.asked().size(), 1u);
    EXPECT_EQ(dialogs_.asked()[0].prompt,
              "KESTRAN_DB1 is already running. Please use the version that is already open.");
    EXPECT_EQ(dialogs_.asked()[0].title, "KESTRAN_DB1");
    EXPECT_EQ(dialogs_.asked()[0].style, msgbox::OKOnly | msgbox::Exclamation);
    // Nothing of the start ran: no workspace, no settings written.
    EXPECT_FALSE(QFile::exists(program_.filePath("dbases/KESTRAN_workspace.mdb")));
    EXPECT_EQ(get("NumberNormFactors"), "absent");
}

TEST_F(Startup, TheLockIsHeldForTheProgramsLife) {
    StartupResult first = start({});
    ASSERT_TRUE(first.keep_running);
    QLockFile second(QDir(runtime_.path()).filePath("KESTRAN_DB1.lock"));
    EXPECT_FALSE(second.tryLock(0));
    first.instance_lock.reset();
    EXPECT_TRUE(second.tryLock(0));
}

TEST_F(Startup, WithoutAUsableCoreDatabaseItStopsWithOneMessage) {
    const struct {
        const char* name;
        std::function<void(const QString&)> spoil;
        const char* says;
    } cases[] = {
        {"missing", [](const QString& path) { QFile::remove(path); }, "is missing"},
        {"not a database",
         [](const QString& path) {
             QFile::remove(path);
             QFile file(path);
             file.open(QIODevice::WriteOnly);
             file.write("this is no database at all, only text");
         },
         "cannot be read"},
        {"without its tables",
         [](const QString& path) {
             QFile::remove(path);
             create_bookmark_db(path);
         },
         "cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_start();
        c.spoil(core_path());
        dialogs_.answer_msgbox(msgbox::OK);

        const StartupResult result = start({});
        EXPECT_FALSE(result.keep_running);
        EXPECT_NE(result.exit_code, 0);
        EXPECT_TRUE(log_.isEmpty());
        ASSERT_EQ(dialogs_.asked().size(), 1u);
        EXPECT_TRUE(dialogs_.asked()[0].prompt.contains(core_path()));
        EXPECT_TRUE(dialogs_.asked()[0].prompt.contains(c.says))
            << dialogs_.asked()[0].prompt.toStdString();
    }
}

// The core with a damaged page in its components (a bad copy, a failing disk), which still reads
// without an error: the start stops before anything reads it, in one message naming it, with or
// without a farm on the command line; no workspace is made, and the farm and the core keep their
// bytes.
TEST_F(Startup, ACoreThatFailsTheIntegrityCheckStopsTheStartBeforeAnythingReadsIt) {
    for (const bool with_farm : {false, true}) {
        SCOPED_TRACE(with_farm ? "with a farm" : "without a file");
        fresh_start();
        test::damage_page_holding(core_path(), "Slurry store");
        const QString farm = farm_file("Hill Farm.kmd");
        const QByteArray farm_before = test::read_all(farm);
        const QByteArray core_before = test::read_all(core_path());
        dialogs_.answer_msgbox(msgbox::OK);

        const StartupResult result = start(with_farm ? QStringList{farm} : QStringList{});
        EXPECT_FALSE(result.keep_running);
        EXPECT_NE(result.exit_code, 0);
        EXPECT_TRUE(log_.isEmpty());
        ASSERT_EQ(dialogs_.asked().size(), 1u);
        EXPECT_EQ(
            dialogs_.asked()[0].prompt,
            QStringLiteral("The core database \"%1\" cannot be read: %2\n\nKESTRAN cannot "
                           "start.")
                .arg(core_path(), kDamagedFileText.arg(core_path(), kFailsIntegrityCheckReason)));
        EXPECT_EQ(dialogs_.asked()[0].title, "Cannot proceed");
        EXPECT_FALSE(QFile::exists(program_.filePath("dbases/KESTRAN_workspace.mdb")));
        EXPECT_EQ(test::read_all(farm), farm_before);
        EXPECT_EQ(test::read_all(core_path()), core_before);
        QFile::remove(farm);
    }
}

// A core of an older layout in the program folder, sound by SQLite and holding the core tables
// but without a table or field the runs read: the start stops before anything reads it, in one
// message naming the core, the table and the field, the words the headless tool refuses that core
// in; no workspace is made and the core keeps its bytes. A core without a table no run reads (the
// units) starts. Before, the start went on, and every farm and policy run then stopped with
// "Item not found in this collection: Quality".
TEST_F(Startup, ACoreOfAnOlderLayoutStopsTheStartInTheToolsWords) {
    for (const test::OlderCoreLayout& c : test::kOlderCoreLayouts) {
        SCOPED_TRACE(c.name);
        fresh_start();
        const QString workspace = program_.filePath("dbases/KESTRAN_workspace.mdb");
        QFile::remove(workspace);
        Database::open(core_path()).execute(QString::fromLatin1(c.change));
        const QByteArray core_before = test::read_all(core_path());
        dialogs_.answer_msgbox(msgbox::OK);

        const StartupResult result = start({});

        if (!test::refused(c)) {
            EXPECT_TRUE(result.keep_running);
            EXPECT_TRUE(dialogs_.asked().empty()) << dialogs_.asked()[0].prompt.toStdString();
            continue;
        }
        EXPECT_FALSE(result.keep_running);
        const QString words = QStringLiteral("The core database \"%1\" cannot be read: %2")
                                  .arg(core_path(), test::older_layout_refusal(c));
        ASSERT_EQ(dialogs_.asked().size(), 1u);
        EXPECT_EQ(dialogs_.asked()[0].prompt, words + "\n\nKESTRAN cannot start.");
        EXPECT_EQ(dialogs_.asked()[0].title, "Cannot proceed");
        EXPECT_FALSE(QFile::exists(workspace));
        EXPECT_EQ(test::read_all(core_path()), core_before);

        const test::ToolRun tool = test::run_bench_tool(
            files_.path(), {"--core", core_path(), "--workspace", files_.filePath("workspace.mdb"),
                            farm_file("Hill Farm.kmd")});
        EXPECT_EQ(tool.exit_code, 1);
        EXPECT_EQ(tool.errors, "kestran_bench_run: " + words + "\n");
    }
}

// An administration Save cut short in the core (its writer killed inside its transaction, its
// changed pages in the file and their undo in the journal beside it), and a run cut short in the
// workspace: the next start, with "--admin" or without, finishes the undo of its own file and
// starts without a word, the core byte for byte as before the Save and no journal left beside
// either (one left beside the workspace made anew would be played back into it). Before, every
// start stopped: the core "a change to it was cut short", the workspace "not a workspace".
TEST_F(Startup, AChangeCutShortInItsOwnFileIsUndoneAtTheNextStart) {
    const test::JournalOnDisk as_the_program_writes;
    const struct {
        const char* name;
        const char* file;
        const char* sql;
    } cases[] = {
        {"the core", "dbases/kestran1.mdb",
         "UPDATE [Components] SET [Component Name] = 'Saved half way'"},
        {"the workspace", "dbases/KESTRAN_workspace.mdb",
         "INSERT INTO [Farm Results] ([Comp ID]) VALUES (1)"},
    };
    for (const auto& c : cases) {
        for (const QStringList& arguments : {QStringList{}, QStringList{"--admin"}}) {
            SCOPED_TRACE(std::string(c.name) + " " + arguments.join(' ').toStdString());
            fresh_start();
            // A journal a start left unfinished is not carried into the next case.
            for (const auto& each : cases) QFile::remove(program_.filePath(each.file) + "-journal");
            QFile::remove(program_.filePath("dbases/KESTRAN_workspace.mdb"));
            ASSERT_TRUE(start({}).keep_running);
            const QString path = program_.filePath(c.file);
            const QByteArray before = test::read_all(path);
            test::cut_short_by_a_killed_writer(path, c.sql);

            // The refusal it gave before is taken, to be named.
            dialogs_.answer_msgbox(msgbox::OK);
            const StartupResult result = start(arguments);
            EXPECT_TRUE(result.keep_running);
            EXPECT_TRUE(dialogs_.asked().empty()) << dialogs_.asked()[0].prompt.toStdString();
            EXPECT_EQ(state_.admin_mode, arguments.isEmpty() ? 0 : 1);
            EXPECT_FALSE(QFile::exists(path + "-journal"));
            if (QLatin1String(c.file) == QLatin1String("dbases/kestran1.mdb"))
                EXPECT_EQ(test::read_all(path), before);
        }
    }
}

// Another program holding the core's write lock past the wait (a writer stopped inside its
// transaction): the start is refused naming the core as in use after one wait for the lock, as
// many refused attempts at it as one reading of the held core makes, with "--admin" or without.
// Before, the undo of a change cut short waited on its own, unseen, before the reading of the
// core waited again: two waits, twice the attempts.
TEST_F(Startup, ACoreHeldByAnotherProgramIsWaitedForOnce) {
    const test::JournalOnDisk as_the_program_writes;
    for (const QStringList& arguments : {QStringList{}, QStringList{"--admin"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        fresh_start();
        QFile::remove(core_path() + "-journal");
        const test::WriterAtWork writer(core_path(),
                                        "UPDATE [Components] SET [Component Name] = 'Held'");
        test::RefusedLockAttempts attempts;
        const int one_wait = attempts.during(
            [&] { EXPECT_THROW(Database::open_for_reading(core_path()), DatabaseError); });
        EXPECT_GT(one_wait, 1);

        dialogs_.answer_msgbox(msgbox::OK);
        StartupResult result;
        EXPECT_EQ(attempts.during([&] { result = start(arguments); }), one_wait);
        EXPECT_FALSE(result.keep_running);
        EXPECT_NE(result.exit_code, 0);
        ASSERT_EQ(dialogs_.asked().size(), 1u);
        EXPECT_TRUE(dialogs_.asked()[0].prompt.contains(file_in_use_text(core_path())))
            << dialogs_.asked()[0].prompt.toStdString();
    }
}

TEST_F(Startup, NormalisationFactorsAreSeededOnlyWhenNoneAreCounted) {
    start({});
    EXPECT_EQ(get("NumberNormFactors"), "2");
    EXPECT_EQ(settings_.GetSetting(settings::kMainApp, settings::kNormFactors, "ValueNormFactor2"),
              "5045400000");

    fresh_start();
    set("NumberNormFactors", "1");
    settings_.SaveSetting(settings::kMainApp, settings::kNormFactors, "TextNormFactor1", "Mine");
    start({});
    EXPECT_EQ(get("NumberNormFactors"), "1");
    EXPECT_EQ(settings_.GetSetting(settings::kMainApp, settings::kNormFactors, "TextNormFactor1"),
              "Mine");
    EXPECT_EQ(settings_.GetSetting(settings::kMainApp, settings::kNormFactors, "TextNormFactor2",
                                   "absent"),
              "absent");
}

// A count of default normalisation factors written by hand is read by the one rule: one beyond
// 0 to 100 factors, or with a fraction, is named in one message as the program starts, with the
// factors read in its place, and the file keeps it; one that reads 0 or no number is seeded with
// the two standard factors, without a word. The policy window's grid and the settings dialog's
// hold as many factors as the start names.
TEST_F(Startup, ACountOfNormalisationFactorsBeyondItsBoundIsNamedAtTheStart) {
    const struct {
        const char* written;
        const char* kept;  // the count the file holds after the start
        int used;
        const char* told;  // empty: nothing said
    } cases[] = {
        {"0", "2", 2, ""},
        {"-3", "-3", 0, "so none is read."},
        {"100", "100", 100, ""},
        {"100,0", "100,0", 100, ""},
        {"100.0", "100.0", 100, ""},
        {"101", "101", 100, "so the first 100 are read."},
        {"101,0", "101,0", 100, "so the first 100 are read."},
        {"1000000", "1000000", 100, "so the first 100 are read."},
        {"2147483647", "2147483647", 100, "so the first 100 are read."},
        {"2,5", "2,5", 2, "so the first 2 are read."},
        {"2.5", "2.5", 2, "so the first 2 are read."},
        {"two", "2", 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        fresh_start();
        const QString file = write_settings_by_hand(QByteArray("[NormFactors]\n"
                                                               "TextNormFactor1=Mine\n"
                                                               "ValueNormFactor1=7\n"
                                                               "\n"
                                                               "[Settings]\n"
                                                               "ShowSplash=0\n"
                                                               "NumberNormFactors=") +
                                                    c.written + "\n");
        const bool told = *c.told != '\0';
        if (told) dialogs_.answer_msgbox(msgbox::OK);
        ASSERT_TRUE(start({}).keep_running);
        ASSERT_EQ(dialogs_.asked().size(), told ? 1u : 0u);
        if (told) {
            EXPECT_EQ(dialogs_.asked()[0].title, "Settings");
            EXPECT_EQ(dialogs_.asked()[0].prompt,
                      QStringLiteral("The settings file \"%1\" holds NumberNormFactors=%2 as the "
                                     "number of default normalisation factors, which is no whole "
                                     "number from 0 to 100, the most the program reads, %3\n\n"
                                     "Toolbox > Settings, on the tab \"Default values\", stores "
                                     "the factors again.")
                          .arg(file, QString::fromLatin1(c.written), QString::fromLatin1(c.told)));
        }
        EXPECT_EQ(get("NumberNormFactors"), c.kept);
        const bool seeded = std::string_view(c.kept) != c.written;
        EXPECT_EQ(
            settings_.GetSetting(settings::kMainApp, settings::kNormFactors, "TextNormFactor1"),
            seeded ? settings::kStandardNormFactors[0].title : QStringLiteral("Mine"));
        Grid policy_factors(1, 1);
        load_norm_factors_from_settings(policy_factors, settings_, QStringLiteral("."));
        EXPECT_EQ(policy_factors.Rows(), c.used + 1);
        SettingsForm form(state_, settings_, dialogs_);
        form.load();
        EXPECT_EQ(form.factors.factor_count(), c.used);
    }
}

// The settings dialog stores no more default normalisation factors than the program reads: with
// 99 stored, "Add" takes a 100th; with 100 it takes none and says why. After the save every
// reader holds what was stored, no more and no fewer: the next start says nothing of the count,
// the dialog opened again shows every factor, and the policy window's "Load from Settings" loads
// every one; the next save stores them again unchanged.
TEST_F(Startup, TheSettingsDialogStoresNoMoreFactorsThanTheProgramReads) {
    const struct {
        int stored;
        bool added;
    } cases[] = {{99, true}, {100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        fresh_start();
        ASSERT_EQ(test::store_norm_factors(settings_, c.stored), std::nullopt);
        ASSERT_TRUE(start({}).keep_running);
        ASSERT_TRUE(dialogs_.asked().empty());

        SettingsForm form(state_, settings_, dialogs_);
        form.load();
        ASSERT_EQ(form.factors.factor_count(), c.stored);
        if (!c.added) dialogs_.answer_msgbox(msgbox::OK);
        EXPECT_EQ(form.add_factor(), c.added);
        if (!c.added) {
            ASSERT_EQ(dialogs_.asked().size(), 1u);
            EXPECT_EQ(dialogs_.asked()[0].title, "Settings");
            EXPECT_EQ(dialogs_.asked()[0].prompt,
                      "The list holds 100 normalisation factors, the most the program reads, so "
                      "no factor was added. Delete one to add another.");
        }
        EXPECT_EQ(form.factors.factor_count(), 100);
        ASSERT_TRUE(form.apply());
        EXPECT_EQ(get("NumberNormFactors"), "100");

        const std::size_t asked = dialogs_.asked().size();
        ASSERT_TRUE(start({}).keep_running);
        EXPECT_EQ(dialogs_.asked().size(), asked);
        SettingsForm reopened(state_, settings_, dialogs_);
        reopened.load();
        EXPECT_EQ(reopened.factors.factor_count(), 100);
        EXPECT_EQ(reopened.factors.grid().TextMatrix(99, NormFactorGrid::Title), "Factor 99");
        Grid loaded(1, 1);
        load_norm_factors_from_settings(loaded, settings_, QStringLiteral("."));
        EXPECT_EQ(loaded.Rows(), 101);
        EXPECT_EQ(loaded.TextMatrix(100, 1), c.added ? "" : "Factor 100");
        const QByteArray saved = test::read_all(settings_file(settings::kMainApp));
        ASSERT_TRUE(reopened.apply());
        EXPECT_EQ(test::read_all(settings_file(settings::kMainApp)), saved);
    }
}

// A settings file from an earlier version with 120 factors: the start says the first 100 are read
// and that the settings dialog stores them again. Its OK (Apply, then close), without an edit
// or with one, stores the count it read, 100, and leaves the keys of factors 101 to 120 in the
// file, unread; the next start says nothing, and the dialog and the policy window's "Load from
// Settings" read the 100. Before, the dialog took "120" for the file's own form of the count it
// showed and kept it, so the start said the same at every start.
TEST_F(Startup, TheSettingsDialogStoresTheCountOfFactorsTheStartSaysItRead) {
    const struct {
        const char* what;
        const char* title;  // typed as the first factor's title; none for no edit
    } cases[] = {{"no edit", nullptr}, {"an edit", "Edited"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_start();
        ASSERT_EQ(test::store_norm_factors(settings_, 120), std::nullopt);
        dialogs_.answer_msgbox(msgbox::OK);
        ASSERT_TRUE(start({}).keep_running);
        ASSERT_EQ(dialogs_.asked().size(), 1u);
        EXPECT_TRUE(dialogs_.asked()[0].prompt.contains(
            "NumberNormFactors=120 as the number of default normalisation factors"))
            << dialogs_.asked()[0].prompt.toStdString();
        EXPECT_TRUE(dialogs_.asked()[0].prompt.contains("so the first 100 are read."));

        SettingsForm form(state_, settings_, dialogs_);
        form.load();
        ASSERT_EQ(form.factors.factor_count(), 100);
        if (c.title) {
            form.factors.set_current(1, NormFactorGrid::Title);
            form.factors.set_edit_text(QString::fromLatin1(c.title));
        }
        ASSERT_TRUE(form.apply());
        EXPECT_EQ(get("NumberNormFactors"), "100");
        const auto factor = [this](const QString& key) {
            return settings_.GetSetting(settings::kMainApp, settings::kNormFactors, key, "absent");
        };
        EXPECT_EQ(factor("TextNormFactor1"), c.title ? c.title : "Factor 1");
        EXPECT_EQ(factor("TextNormFactor100"), "Factor 100");
        EXPECT_EQ(factor("TextNormFactor101"), "Factor 101");
        EXPECT_EQ(factor("TextNormFactor120"), "Factor 120");
        EXPECT_EQ(factor("ValueNormFactor120"), "120");

        const std::size_t asked = dialogs_.asked().size();
        ASSERT_TRUE(start({}).keep_running);
        EXPECT_EQ(dialogs_.asked().size(), asked) << dialogs_.asked().back().prompt.toStdString();
        SettingsForm reopened(state_, settings_, dialogs_);
        reopened.load();
        EXPECT_EQ(reopened.factors.factor_count(), 100);
        Grid loaded(1, 1);
        load_norm_factors_from_settings(loaded, settings_, QStringLiteral("."));
        EXPECT_EQ(loaded.Rows(), 101);
    }
}

// A warming potential the settings dialog never stores is named in one message as the program
// starts, whatever its first window, and the default is what every calculation weighs the gas by;
// one with a fraction is rounded as the dialog rounds one typed there, and named alike. The file
// keeps what it holds.
TEST_F(Startup, AWarmingPotentialNotUsedAsStoredIsToldOnce) {
    const struct {
        const char* stored;
        int used;
        const char* told;
    } cases[] = {
        {"-1", 25, "gwp_ch4=-1: 25 is used for methane (CH4)."},
        {"27.5", 28, "gwp_ch4=27.5: 28 is used for methane (CH4)."},
        {"27,5", 28, "gwp_ch4=27,5: 28 is used for methane (CH4)."},
    };
    for (const auto& c : cases)
        for (const QStringList& arguments : {QStringList{}, QStringList{farm_file("w.kmd")}}) {
            SCOPED_TRACE(std::string(c.stored) + " " + arguments.join(' ').toStdString());
            fresh_start();
            set("gwp_ch4", c.stored);
            set("ShowSplash", "0");
            dialogs_.answer_msgbox(msgbox::OK);
            ASSERT_TRUE(start(arguments).keep_running);
            ASSERT_EQ(dialogs_.asked().size(), 1u);
            EXPECT_TRUE(dialogs_.asked()[0].prompt.contains(QLatin1String(c.told)))
                << dialogs_.asked()[0].prompt.toStdString();
            EXPECT_EQ(dialogs_.asked()[0].title, "Settings");
            EXPECT_EQ(state_.gwp(), (Gwp{c.used, 298}));
            EXPECT_EQ(get("gwp_ch4"), c.stored);
        }
}

// A settings file as the program writes it, in which the user changed the methane warming
// potential by hand and added a comment. QSettings reads an unquoted "," as a list ("27,5" as
// "27" and "5"): the value is read and named as written, by the rule of every number a file
// stores as text (27,5 and 27.5 are 27.5, used as 28 as the dialog rounds it; 28,0 is 28; 27,500
// may be 27.5 or 27500 and "27, 5" is no number, the default 25 used for both). The start, the
// settings dialog's OK without a change and the close leave the file byte for byte as it was; a
// setting changed in the dialog changes its own line alone; the next start reads the same value.
TEST_F(Startup, AWarmingPotentialWrittenByHandIsReadAsWrittenAndKeptAsWritten) {
    const struct {
        const char* written;
        const char* text;
        int used;
        const char* told;  // empty: used as stored
    } cases[] = {
        {"27,5", "27,5", 28, "gwp_ch4=27,5: 28 is used for methane (CH4)."},
        {"27.5", "27.5", 28, "gwp_ch4=27.5: 28 is used for methane (CH4)."},
        {"\"27,5\"", "27,5", 28, "gwp_ch4=27,5: 28 is used for methane (CH4)."},
        {"28,0", "28,0", 28, ""},
        {"27,500", "27,500", 25,
         "gwp_ch4=27,500 (it may be 27.5 or 27500, which the program writes \"27.5\" and "
         "\"27500\"): 25 is used for methane (CH4)."},
        {"27, 5", "27, 5", 25, "gwp_ch4=27, 5: 25 is used for methane (CH4)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        fresh_start();
        const QByteArray by_hand =
            QByteArray(
                "[NormFactors]\n"
                "TextNormFactor1=Total greenhouse gas emissions from agriculture in EU27 (2007)\n"
                "TextNormFactor2=Total greenhouse gas emissions EU27 (2007)\n"
                "ValueNormFactor1=462200000\n"
                "ValueNormFactor2=5045400000\n"
                "\n"
                "[Settings]\n"
                "Auto_Remove_Zero_Comp_Flag=0\n"
                "Do_Not_Show_Miticalc_Options_Flag=0\n"
                "No_Mitigation_Flag=0\n"
                "NumberNormFactors=2\n"
                "Outlook_Frame=0\n"
                "ShowOpenFiles=0\n"
                "ShowSplash=0\n"
                "Show_DQS_Flag=0\n"
                "Show_OtherImpact_Scores_Flag=1\n"
                "bad_color=8421631\n"
                "; changed by hand\n"
                "gwp_ch4 = ") +
            c.written +
            "\n"
            "gwp_n2o=298\n"
            "good_color=11075496\n"
            "zero_color=16777215\n";
        const QString file = write_settings_by_hand(by_hand);
        const bool told = *c.told != '\0';
        if (told) dialogs_.answer_msgbox(msgbox::OK);
        StartupResult started = start({});
        ASSERT_TRUE(started.keep_running);
        ASSERT_EQ(dialogs_.asked().size(), told ? 1u : 0u);
        if (told)
            EXPECT_TRUE(dialogs_.asked()[0].prompt.contains(QLatin1String(c.told)))
                << dialogs_.asked()[0].prompt.toStdString();
        EXPECT_EQ(state_.gwp(), (Gwp{c.used, 298}));
        EXPECT_EQ(get("gwp_ch4"), c.text);
        EXPECT_EQ(test::read_all(file), by_hand);

        SettingsForm form(state_, settings_, dialogs_);
        form.load();
        EXPECT_EQ(form.Text2, QString::number(c.used));
        ASSERT_TRUE(form.apply());
        EXPECT_EQ(test::read_all(file), by_hand);

        started.main_window->store_open_launcher_section();
        EXPECT_EQ(test::read_all(file), by_hand);

        form.load();
        form.Check8 = true;
        ASSERT_TRUE(form.apply());
        QByteArray changed = by_hand;
        changed.replace("Show_DQS_Flag=0\n", "Show_DQS_Flag=1\n");
        EXPECT_EQ(test::read_all(file), changed);

        started = StartupResult();  // the program closed
        state_ = ProgramState();
        dialogs_ = ScriptedDialogService();
        if (told) dialogs_.answer_msgbox(msgbox::OK);
        ASSERT_TRUE(start({}).keep_running);
        EXPECT_EQ(state_.gwp(), (Gwp{c.used, 298}));
        EXPECT_EQ(get("gwp_ch4"), c.text);
    }
}

TEST_F(Startup, RestartFlagReopensTheUpdatesTabOnlyWhileAnUpdateIsListed) {
    const struct {
        bool with_farm;
        UpdateCheckResult outcome;
        bool reopened;
    } cases[] = {
        {false, UpdateCheckResult::UpdateListed, true},
        {false, UpdateCheckResult::NoUpdate, false},
        // A farm file writes no welcome page, so no check runs and nothing reopens.
        {true, UpdateCheckResult::UpdateListed, false},
    };
    for (const auto& c : cases) {
        fresh_start();
        set("Restart_Flag", "1");
        set("ShowSplash", "0");
        opener_.outcome = c.outcome;
        start(c.with_farm ? QStringList{farm_file("r.kmd")} : QStringList{});
        EXPECT_EQ(get("Restart_Flag"), "0");
        EXPECT_EQ(log_.contains("settings updates"), c.reopened);
        EXPECT_EQ(log_.contains("update check"), !c.with_farm);
        EXPECT_EQ(state_.update_available, c.with_farm                                    ? 0
                                           : c.outcome == UpdateCheckResult::UpdateListed ? 1
                                                                                          : 2);
    }
}

TEST_F(Startup, ABookmarkFromTheSettingsTakesTheAboutBoxAndListCase) {
    set("current_bookmark_file", "/data/saved.kbf");
    set("ShowOpenFiles", "1");
    start({});
    EXPECT_EQ(state_.current_bookmark_path, "/data/saved.kbf");
    EXPECT_EQ(log_,
              QStringList({"about", "load main", "show main", "assessment list", "update check"}));
}

TEST_F(Startup, ShowSplashOffSkipsTheAboutBox) {
    set("ShowSplash", "0");
    start({});
    EXPECT_EQ(log_, QStringList({"load main", "show main", "update check"}));
}

TEST_F(Startup, RegistersTheFileTypesAtEveryStart) {
    QTemporaryDir data_home;
    StartupParts parts{windows_, opener_, dialogs_, settings_, [](const QString&) {}};
    StartupOptions options;
    options.program_folder = program_.path();
    options.program_path = program_.filePath("KESTRAN_DB1");
    options.runtime_folder = runtime_.path();
    options.data_home = data_home.path();
    options.run_tool = [](const QString&, const QStringList&) {};
    const StartupResult result = run_startup(state_, parts, options);
    ASSERT_TRUE(result.keep_running);
    EXPECT_TRUE(QFile::exists(data_home.filePath("applications/kestran-KESTRAN_DB1.desktop")));
    EXPECT_TRUE(QFile::exists(data_home.filePath("mime/packages/kestran-file-types.xml")));
}

}  // namespace
}  // namespace kestran
