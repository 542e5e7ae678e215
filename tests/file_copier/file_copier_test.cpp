#include "file_copier.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>

#include "bench_tool_run.h"
#include "build_paths.h"
#include "changed_sources.h"
#include "core_test_db.h"
#include "database.h"
#include "database_content.h"
#include "file_bytes.h"
#include "folder_taking_no_writes.h"
#include "journal_on_disk.h"
#include "linked_folder.h"
#include "log_writer.h"
#include "older_core_layouts.h"
#include "qt_print.h"
#include "saved_farm_files.h"
#include "settings_keys.h"
#include "sqlite_file_check.h"
#include "unwritable_settings.h"
#include "update_signing.h"

namespace kestran::file_copier {
namespace {

using test::read_all;
using test::write_all;

QSettings installed_store() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "KESTRAN",
                     settings::kDownloaderApp);
}

// A temporary home with its documents folder, a program folder holding an old database and an
// old main program, and a key pair to sign what is left in "My KESTRAN Files".
class FileCopierTest : public testing::Test {
  protected:
    void SetUp() override {
        old_home_ = qgetenv("HOME");
        setenv("HOME", home_.path().toUtf8().constData(), 1);
        installed_store().clear();
        ASSERT_TRUE(QDir(home_.path()).mkpath("Documents/My KESTRAN Files"));
        ASSERT_TRUE(QDir(home_.path()).mkpath("program/dbases"));
        write_all(old_database(), "old database");
        write_all(old_program(), "old program");
        new_database_ = read_all(core_.path());
        new_content_ = test::database_content(core_.path());
    }
    void TearDown() override {
        setenv("HOME", old_home_.constData(), 1);
        installed_store().clear();
    }

    QString source(const QString& name) const {
        return home_.filePath("Documents/My KESTRAN Files/" + name);
    }
    QString old_database() const { return home_.filePath("program/dbases/kestran1.mdb"); }
    QString old_program() const { return home_.filePath("program/KESTRAN_DB1"); }

    void leave_database() { write_all(source("kestran1.mdb"), new_database_); }
    void leave_program(bool signed_manifest = true) {
        write_all(source("KESTRAN_DB1"), "new program");
        const auto text = update::make_manifest_text(source(""), {"KESTRAN_DB1"});
        ASSERT_TRUE(text);
        write_all(source(update::kManifestName), *text);
        if (signed_manifest) {
            write_all(source(update::kSignatureName),
                      update::sign_manifest(*text, keys_.secret_key));
        }
    }
    CopierRun run() {
        SettingsStore settings;
        return copier_main(home_.filePath("program"), documents_folder(),
                           update::UpdateVerifier(keys_.public_key), settings);
    }
    QStringList recorded() {
        QSettings store = installed_store();
        store.beginGroup(settings::kInstalled);
        QStringList keys;
        for (const QString& key : store.childKeys())
            keys << key + "=" + store.value(key).toString();
        return keys;
    }
    // The database installed holds what the new one held, as SQLite reads both.
    void expect_new_database_installed() {
        EXPECT_EQ(test::database_content(old_database()), new_content_);
        EXPECT_EQ(test::header_journal_mode(old_database()), test::kRollbackMode);
    }
    void expect_old_files() {
        EXPECT_EQ(read_all(old_database()), "old database");
        EXPECT_EQ(read_all(old_program()), "old program");
    }
    // The shipped core installed as the earlier one, and a copy of it changed by `sql` left in
    // "My KESTRAN Files" beside a signed program; the earlier core's bytes.
    QByteArray leave_shipped_core_changed(const QString& sql) {
        const QString shipped = build_paths::program_dir() + "/dbases/kestran1.mdb";
        installed_store().clear();
        write_all(old_program(), "old program");
        QFile::remove(old_database());
        EXPECT_TRUE(QFile::copy(shipped, old_database()));
        QFile::remove(source("kestran1.mdb"));
        EXPECT_TRUE(QFile::copy(shipped, source("kestran1.mdb")));
        EXPECT_TRUE(
            QFile::setPermissions(source("kestran1.mdb"), QFile::ReadOwner | QFile::WriteOwner));
        Database::open(source("kestran1.mdb")).execute(sql);
        leave_program();
        return read_all(old_database());
    }
    // A run that installed nothing: nothing recorded, the earlier core and program as they were
    // and nothing beside the core.
    void expect_nothing_installed(const CopierRun& result, const QByteArray& earlier) {
        EXPECT_EQ(result.copied, 0);
        EXPECT_EQ(recorded(), QStringList());
        EXPECT_EQ(read_all(old_database()), earlier);
        EXPECT_EQ(read_all(old_program()), "old program");
        EXPECT_EQ(QDir(home_.filePath("program/dbases"))
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"kestran1.mdb"});
    }

    QTemporaryDir home_;
    QByteArray old_home_;
    test::TempCoreDatabase core_;
    QByteArray new_database_;
    QStringList new_content_;
    update::KeyPair keys_ = update::generate_key_pair();
};

TEST_F(FileCopierTest, DocumentsFolderFollowsTheHomeAndTheUserDirs) {
    EXPECT_EQ(documents_folder(), home_.filePath("Documents"));
    const QString user_dirs = qEnvironmentVariable("XDG_CONFIG_HOME") + "/user-dirs.dirs";
    write_all(user_dirs, "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    EXPECT_EQ(documents_folder(), home_.filePath("Papers"));
    // Named through a link to a folder and "..": the folder the system finds there.
    const test::LinkedFolder folders(home_.path());
    write_all(user_dirs, "XDG_DOCUMENTS_DIR=\"$HOME/here/lnk/../Papers\"\n");
    EXPECT_EQ(documents_folder(), folders.there("Papers"));
    QFile::remove(user_dirs);
}

TEST_F(FileCopierTest, EachFilePresentIsCopiedAndRecordedInOrder) {
    struct Case {
        bool database;
        bool program;
        QStringList recorded;
    };
    const Case cases[] = {
        {false, false, {}},
        {true, false, {"Database=1"}},
        {false, true, {"Core=1"}},
        {true, true, {"Core=1", "Database=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "database " << c.database << ", program " << c.program);
        installed_store().clear();
        write_all(old_database(), "old database");
        write_all(old_program(), "old program");
        QDir(source("")).removeRecursively();
        QDir().mkpath(source(""));
        if (c.database) leave_database();
        if (c.program) leave_program();

        const CopierRun result = run();
        EXPECT_TRUE(result.failure.isEmpty()) << result.failure.toStdString();
        EXPECT_EQ(result.copied, int(c.database) + int(c.program));
        EXPECT_EQ(recorded(), c.recorded);
        if (c.database)
            expect_new_database_installed();
        else
            EXPECT_EQ(read_all(old_database()), "old database");
        EXPECT_EQ(read_all(old_program()), c.program ? "new program" : "old program");
        if (c.program) {
            EXPECT_TRUE(QFileInfo(old_program()).permissions().testFlag(QFileDevice::ExeOwner));
        }
        EXPECT_TRUE(QFile::exists(source("kestran1.mdb")) == c.database);
        EXPECT_EQ(QDir(home_.filePath("program")).entryList({"*.part"}, QDir::Files),
                  QStringList());
        EXPECT_EQ(QDir(home_.filePath("program/dbases")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"kestran1.mdb"});
    }
}

// A copy whose key the settings file does not take stops the run, naming both, so the program is
// never installed beside a database the downloader believes is not.
TEST_F(FileCopierTest, AnInstalledKeyTheSettingsFileDoesNotTakeStopsTheRun) {
    leave_database();
    leave_program();
    test::UnwritableSettings folder(test::UnwritableSettings::FileIsAFolder);
    const QString file = settings_file(settings::kDownloaderApp);
    folder.block(file);
    const CopierRun result = run();
    EXPECT_EQ(result.failure,
              QStringLiteral("%1 was installed, but not recorded as installed: The settings file "
                             "\"%2\" cannot be written: Filename refers to a directory.")
                  .arg(source("kestran1.mdb"), file));
    EXPECT_EQ(result.copied, 1);
    expect_new_database_installed();
    EXPECT_EQ(read_all(old_program()), "old program");
}

// What the README promises is what the copier does: the main program only with the signed
// manifest listing it, a core database, which the user put there, on the database checks alone.
TEST_F(FileCopierTest, TheReadmeSaysWhatIsVerified) {
    const QString readme = QString::fromUtf8(
        read_all(QDir(build_paths::source_dir()).filePath(QStringLiteral("README.md"))));
    const QString said = readme.simplified();
    EXPECT_TRUE(
        said.contains("installs the main program `KESTRAN_DB1` only when the signed "
                      "manifest beside it"));
    EXPECT_TRUE(
        said.contains("a core database `kestran1.mdb` after SQLite's integrity check, the "
                      "check of the core tables and the runs' own check of their values alone, "
                      "with no signature"));
    EXPECT_FALSE(said.contains("`KESTRAN_Copier` install only files listed in a manifest"));

    leave_database();
    leave_program(false);
    const CopierRun result = run();
    expect_new_database_installed();
    EXPECT_EQ(read_all(old_program()), "old program");
    EXPECT_EQ(recorded(), QStringList{"Database=1"});
    EXPECT_FALSE(result.failure.isEmpty());
}

TEST_F(FileCopierTest, DamagedDatabaseStopsTheRunAndRecordsNothing) {
    write_all(source("kestran1.mdb"), new_database_.left(new_database_.size() / 2));
    leave_program();
    const CopierRun result = run();
    EXPECT_FALSE(result.failure.isEmpty());
    EXPECT_EQ(result.copied, 0);
    EXPECT_EQ(recorded(), QStringList());
    expect_old_files();
    EXPECT_FALSE(QFile::exists(old_database() + ".part"));
}

TEST_F(FileCopierTest, ProgramWithoutAValidSignatureOrHashIsRefused) {
    enum class Fault { NoSignature, OtherKey, ChangedProgram };
    for (Fault fault : {Fault::NoSignature, Fault::OtherKey, Fault::ChangedProgram}) {
        installed_store().clear();
        leave_database();
        leave_program(fault != Fault::NoSignature);
        if (fault == Fault::OtherKey) keys_ = update::generate_key_pair();
        if (fault == Fault::ChangedProgram) write_all(source("KESTRAN_DB1"), "new progran");

        const CopierRun result = run();
        EXPECT_FALSE(result.failure.isEmpty());
        // The database step came first and its record stays.
        EXPECT_EQ(recorded(), QStringList{"Database=1"});
        EXPECT_EQ(read_all(old_program()), "old program");
        EXPECT_FALSE(QFile::exists(old_program() + ".part"));
        QFile::remove(source(update::kSignatureName));
    }
}

TEST_F(FileCopierTest, FailedCopyStopsBeforeTheLaterStep) {
    leave_database();
    leave_program();
    ASSERT_TRUE(QDir(home_.filePath("program/dbases")).removeRecursively());
    const CopierRun result = run();
    EXPECT_FALSE(result.failure.isEmpty());
    EXPECT_EQ(result.copied, 0);
    EXPECT_EQ(recorded(), QStringList());
    EXPECT_EQ(read_all(old_program()), "old program");
}

TEST_F(FileCopierTest, TargetsAreReplacedByRenameNotRewrittenInPlace) {
    write_all(old_database() + "-journal", "stale journal");
    leave_database();
    leave_program();
    // A reader holding the old files open keeps reading the old bytes: the new files arrive as
    // new directory entries, never by writing into the old ones.
    QFile old_db(old_database());
    QFile old_exe(old_program());
    ASSERT_TRUE(old_db.open(QIODevice::ReadOnly));
    ASSERT_TRUE(old_exe.open(QIODevice::ReadOnly));
    ASSERT_TRUE(run().failure.isEmpty());
    EXPECT_EQ(old_db.readAll(), "old database");
    EXPECT_EQ(old_exe.readAll(), "old program");
    expect_new_database_installed();
    EXPECT_EQ(read_all(old_program()), "new program");
    EXPECT_FALSE(QFile::exists(old_database() + "-journal"));
}

// The reference dairy farm run on the core database at `core` by the headless tool.
test::ToolRun dairy_run_on(const QString& core, const QTemporaryDir& dir) {
    const QString farm = test::save_dairy_farm(dir);
    const test::ToolRun tool = test::run_bench_tool(
        dir.path(), {"--core", core, "--workspace", dir.filePath("workspace.mdb"),
                     "--no-mitigation", farm});
    QFile::remove(farm);
    QFile::remove(dir.filePath("workspace.mdb"));
    return tool;
}

// That farm's total.
QString dairy_total_on(const QString& core, const QTemporaryDir& dir) {
    const test::ToolRun tool = dairy_run_on(core, dir);
    EXPECT_EQ(tool.exit_code, 0) << tool.errors.toStdString();
    return tool.output.value(1);
}

// The core database the user left in "My KESTRAN Files" as another program left it, its change
// every CH4 factor doubled: the change cut short (the writer killed inside its transaction, its
// pages in the file, the journal beside it), the change committed in the write-ahead log beside
// it, or the change cut short on a disk mounted read-only. The copier installs what SQLite reads
// of the file: the reference dairy farm then gives 429.38 t CO2e where the change cut short is
// undone and 789.23 where it was committed, from a core in the program's rollback journal mode
// with nothing beside it; where the change cannot be undone nothing is installed or recorded,
// nothing is left in the program folder, and the run says why, naming the journal. Before, the
// copier installed the file's bytes as they lay: the change never committed with them (789.23),
// the commit in the log without it (429.38), and ".part-wal" and ".part-shm" left in "dbases".
TEST_F(FileCopierTest, TheCoreIsInstalledAsSQLiteReadsIt) {
    const test::JournalOnDisk as_the_program_writes;
    const QString shipped = build_paths::program_dir() + "/dbases/kestran1.mdb";
    for (const test::SourceState& state : test::kSourceStates) {
        SCOPED_TRACE(state.what);
        installed_store().clear();
        write_all(old_database(), "old database");
        const test::ChangedSource core(
            state.how, "kestran1.mdb",
            [&](const QString& path) { ASSERT_TRUE(QFile::copy(shipped, path)); },
            "UPDATE Emissions SET CH4 = CH4 * 2");
        const QString folder = home_.filePath("Documents/My KESTRAN Files");
        ASSERT_TRUE(QDir(folder).removeRecursively());
        ASSERT_TRUE(QFile::link(core.folder(), folder));

        const CopierRun result = run();

        if (core.readable()) {
            EXPECT_TRUE(result.failure.isEmpty()) << result.failure.toStdString();
            EXPECT_EQ(recorded(), QStringList{"Database=1"});
            EXPECT_EQ(test::header_journal_mode(old_database()), test::kRollbackMode);
            EXPECT_EQ(dairy_total_on(old_database(), home_),
                      core.change_committed() ? "TOTAL\t789.2300926\t0" : "TOTAL\t429.3810226\t0");
        } else {
            EXPECT_TRUE(result.failure.startsWith(source("kestran1.mdb") + " was not installed: "))
                << result.failure.toStdString();
            EXPECT_TRUE(result.failure.contains(unfinished_change_reason(source("kestran1.mdb"))))
                << result.failure.toStdString();
            EXPECT_EQ(recorded(), QStringList());
            EXPECT_EQ(read_all(old_database()), "old database");
        }
        EXPECT_EQ(QDir(home_.filePath("program/dbases")).entryList(QDir::AllEntries | QDir::Hidden |
                                                                   QDir::NoDotAndDotDot),
                  QStringList{"kestran1.mdb"});
        ASSERT_TRUE(QFile::remove(folder));
    }
}

// A core the user left in "My KESTRAN Files" that passes SQLite's check and holds the core
// tables, but holds a value every run refuses: the copier reads it as the runs do and installs
// nothing, naming the value in the runs' own words, records nothing and tries no later step; the
// earlier core stays, and the reference dairy farm gives the headless tool the figure it gave
// before. Before, such a core was installed and recorded, and every run then stopped on it.
TEST_F(FileCopierTest, ACoreWhoseValuesTheRunsRefuseIsNotInstalled) {
    const struct {
        const char* what;
        const char* change;
        const char* named;
    } cores[] = {
        {"a modifier's classes type of 1.2.3",
         "UPDATE Modifiers SET [Classes Type] = '1.2.3' WHERE rowid = (SELECT min(rowid) FROM "
         "Modifiers)",
         "holds \"1.2.3\" in the field \"Classes Type\""},
        {"text in a numeric key",
         "UPDATE Emissions SET [Component ID] = 'twelve' WHERE rowid = (SELECT min(rowid) FROM "
         "Emissions)",
         "holds \"twelve\" in the field \"Component ID\""},
        {"a fraction in a component's whole-number key",
         "UPDATE Components SET [Component ID] = 12.5 WHERE rowid = (SELECT min(rowid) FROM "
         "Components)",
         "holds 12.5 in the field \"Component ID\""},
    };
    for (const auto& core : cores) {
        SCOPED_TRACE(core.what);
        const QByteArray earlier = leave_shipped_core_changed(QString::fromLatin1(core.change));

        const CopierRun result = run();

        const QString said = source("kestran1.mdb") + " was not installed: ";
        ASSERT_TRUE(result.failure.startsWith(said)) << result.failure.toStdString();
        const QString refusal = result.failure.mid(said.size());
        EXPECT_TRUE(refusal.contains(QString::fromLatin1(core.named))) << refusal.toStdString();
        EXPECT_TRUE(
            refusal.endsWith("so it does not use the core data until the value is "
                             "corrected (Administration)."))
            << refusal.toStdString();
        expect_nothing_installed(result, earlier);
        EXPECT_EQ(dairy_total_on(old_database(), home_), "TOTAL\t429.3810226\t0");

        // The very words a run gives that core.
        const test::ToolRun tool = test::run_bench_tool(
            home_.path(), {"--core", source("kestran1.mdb"), "--workspace",
                           home_.filePath("workspace.mdb"), test::save_dairy_farm(home_)});
        EXPECT_EQ(tool.exit_code, 1);
        EXPECT_TRUE(tool.errors.contains(refusal)) << tool.errors.toStdString();
    }
}

// A core of an older layout the user left in "My KESTRAN Files": sound by SQLite and holding the
// core tables, but without a field or a table the runs read. The copier names the table and the
// field in the words every run refuses the core with, installs and records nothing, and the
// earlier core stays byte for byte: the reference dairy farm gives the headless tool 429.3810226
// on it as before. The tool given that core refuses it in the same words, naming it, at status 1.
// A core without a table no run reads (the units) is installed and recorded, and the tool runs
// the farm on it: the copier and the tool agree on every core. Before, such a core was installed
// and recorded at status 0, the earlier one gone, and every farm and policy run then stopped with
// "Item not found in this collection: Quality"; a core without the units was refused by the
// copier and run by the tool.
TEST_F(FileCopierTest, ACoreOfAnOlderLayoutIsRefusedInTheRunsWordsAndTheEarlierOneStays) {
    for (const test::OlderCoreLayout& c : test::kOlderCoreLayouts) {
        SCOPED_TRACE(c.name);
        const QByteArray earlier = leave_shipped_core_changed(QString::fromLatin1(c.change));

        const CopierRun result = run();

        const test::ToolRun tool = dairy_run_on(source("kestran1.mdb"), home_);
        if (test::refused(c)) {
            EXPECT_EQ(result.failure, source("kestran1.mdb") + " was not installed: " +
                                          test::older_layout_refusal(c));
            expect_nothing_installed(result, earlier);
            EXPECT_EQ(tool.exit_code, 1);
            EXPECT_EQ(tool.errors,
                      QStringLiteral("kestran_bench_run: The core database \"%1\" cannot be read: "
                                     "%2\n")
                          .arg(source("kestran1.mdb"), test::older_layout_refusal(c)));
        } else {
            EXPECT_EQ(result.failure, QString());
            EXPECT_EQ(recorded(), (QStringList{"Core=1", "Database=1"}));
            EXPECT_EQ(test::database_content(old_database()),
                      test::database_content(source("kestran1.mdb")));
            EXPECT_EQ(tool.exit_code, 0) << tool.errors.toStdString();
        }
        EXPECT_EQ(dairy_total_on(old_database(), home_), "TOTAL\t429.3810226\t0");
    }
}

// A core left in write-ahead mode without its log's index, its log beside it holding a commit or
// gone too, where the engine cannot make the index: on a disk mounted read-only, or in a folder
// the user may not write, the core writable or not. The engine cannot read it there, and the
// copier says why in the words every reader of the file gives, not as a file that cannot be
// opened, nor as "attempt to write a readonly database". Nothing is installed or recorded, and
// nothing is made beside the core.
TEST_F(FileCopierTest, ACoreInWriteAheadModeWithoutItsLogIndexWhereNoneCanBeMadeIsTold) {
    const test::JournalOnDisk as_another_program_writes;
    const QString shipped = build_paths::program_dir() + "/dbases/kestran1.mdb";
    const QString folder = home_.filePath("Documents/My KESTRAN Files");
    for (const auto& place : test::FolderTakingNoWrites::kCases) {
        for (const test::LogLeft& log : test::kLogsLeft) {
            SCOPED_TRACE(testing::Message() << place.where << ", " << log.left);
            test::FolderTakingNoWrites left(place.way, 64 << 20);
            ASSERT_TRUE(left.ready()) << left.why_not().toStdString();
            const QString core = left.filePath("kestran1.mdb");
            ASSERT_TRUE(QFile::copy(shipped, core));
            ASSERT_TRUE(QFile::setPermissions(core, QFile::ReadOwner | QFile::WriteOwner));
            test::left_without_log_index(core, "UPDATE Emissions SET CH4 = CH4 * 2", log);
            const QStringList beside = QDir(left.path()).entryList(QDir::Files | QDir::Hidden);
            ASSERT_TRUE(left.close()) << left.why_not().toStdString();
            ASSERT_TRUE(QFile::remove(folder) || QDir(folder).removeRecursively());
            ASSERT_TRUE(QFile::link(left.path(), folder));

            const CopierRun result = run();

            EXPECT_EQ(result.failure, source("kestran1.mdb") + " was not installed: " +
                                          missing_log_index_text(source("kestran1.mdb")));
            EXPECT_EQ(recorded(), QStringList());
            EXPECT_EQ(read_all(old_database()), "old database");
            EXPECT_EQ(QDir(left.path()).entryList(QDir::Files | QDir::Hidden), beside);
        }
    }
}

}  // namespace
}  // namespace kestran::file_copier
