#include "file_management.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "damaged_files.h"
#include "file_replacement.h"
#include "killed_save.h"
#include "linked_folder.h"
#include "qt_print.h"
#include "saved_farm_form.h"
#include "settings_keys.h"
#include "settings_store.h"
#include "unwritable_settings.h"
#include "user_database_files.h"

namespace kestran {
namespace {

QByteArray bytes_of(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct timespec seconds(long long s) {
    return {static_cast<time_t>(s), 0};
}

void set_access_time(const QString& path, long long epoch_seconds) {
    const struct timespec times[2] = {seconds(epoch_seconds), {0, UTIME_OMIT}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

void set_modification_time(const QString& path, long long epoch_seconds) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, seconds(epoch_seconds)};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// A program folder in a short temporary path (so the tests can make paths of a given length),
// with its dbases folder, and the program state pointing there.
class FileManagementTest : public testing::Test {
  protected:
    FileManagementTest() {
        QDir(dir.path()).mkdir("dbases");
        state.files_db_path = dir.filePath("dbases/KESTRAN_Files.mdb");
        state.documents_folder = dir.filePath("documents");
    }

    QString farm_file(const QString& name, const QString& farm = QString()) {
        const QString path = dir.filePath(name);
        create_farm_save_db(path);
        if (!farm.isNull())
            Database::open(path).execute("INSERT INTO [XSave Farm] VALUES (?)", {farm});
        return path;
    }
    QStringList files_rows() {
        QStringList rows;
        Database db = Database::open(state.files_db_path);
        for (Recordset rs = db.OpenRecordset(Select("Files")); !rs.Eof(); rs.MoveNext())
            rows << rs.text("Name") + "|" + rs.text("Farm") + "|" + rs.text("Location");
        return rows;
    }
    std::vector<QString> recent() const {
        return {state.recent_files.begin() + 1, state.recent_files.end()};
    }

    QTemporaryDir dir{QStringLiteral("/tmp/kf-XXXXXX")};
    ProgramState state;
    ScriptedDialogService dialogs;
};

TEST_F(FileManagementTest, OpeningMakesTheFileCurrentAndRecordsIt) {
    const QString path = farm_file("North farm.kmd", "North");
    set_access_time(path, 1000);
    set_modification_time(path, 2000);
    const QByteArray before = bytes_of(path);

    ASSERT_TRUE(open_farm_assessment_file(state, dialogs, path));
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(state.current_assessment_path, path);
    EXPECT_EQ(state.current_farm_name, "North");
    EXPECT_EQ(files_rows(), QStringList{"North farm|North|" + path});
    EXPECT_EQ(recent(), (std::vector<QString>{path, "", "", ""}));
    // Opening reads only; the access time says the file was just used.
    const QFileInfo info(path);
    EXPECT_EQ(bytes_of(path), before);
    EXPECT_EQ(info.lastModified().toSecsSinceEpoch(), 2000);
    EXPECT_GT(info.lastRead().toSecsSinceEpoch(), QDateTime::currentSecsSinceEpoch() - 60);

    // Opened again under a new farm name: the row is rewritten, not doubled.
    Database::open(path).execute("UPDATE [XSave Farm] SET [Farm] = 'South'");
    ASSERT_TRUE(open_farm_assessment_file(state, dialogs, path));
    EXPECT_EQ(files_rows(), QStringList{"North farm|South|" + path});

    // Opened by a path relative to the working folder, as the command line may name it: the
    // same row, by the full path, so the list holds the file once.
    const QString started_in = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QFileInfo(path).absolutePath()));
    const bool opened_relative =
        open_farm_assessment_file(state, dialogs, QStringLiteral("North farm.kmd"));
    ASSERT_TRUE(QDir::setCurrent(started_in));
    ASSERT_TRUE(opened_relative);
    EXPECT_EQ(files_rows(), QStringList{"North farm|South|" + QFileInfo(path).canonicalFilePath()});

    // Every value is bound: a quote in the name or farm is just text.
    const QString quoted = farm_file("Smith's farm.kmd", "Smith's");
    ASSERT_TRUE(open_farm_assessment_file(state, dialogs, quoted));
    EXPECT_EQ(files_rows(),
              (QStringList{"North farm|South|" + path, "Smith's farm|Smith's|" + quoted}));
    EXPECT_EQ(recent()[0], quoted);
}

// A farm opened by a path with ".." after a link to a folder elsewhere is the farm the system
// opens there, beside the folder the link leads to: it is held, read and listed as that file, not
// as the farm of the same name beside the link. Opened again by its own path, through a link to
// its folder or through a link to the file itself, it stays one row of the list.
TEST_F(FileManagementTest, AFarmOpenedThroughALinkedFolderIsTheFileTheSystemOpensThere) {
    const test::LinkedFolder folders(dir.path());
    farm_file("here/Hill.kmd", "Here");
    farm_file("other/Hill.kmd", "There");
    const QString there = folders.there("Hill.kmd");
    ASSERT_TRUE(QFile::link(folders.other, folders.beside_link("Other")));
    ASSERT_TRUE(QFile::link(there, folders.beside_link("Latest.kmd")));

    ASSERT_TRUE(folders.in_here([&] {
        return open_farm_assessment_file(state, dialogs,
                                         test::LinkedFolder::through_link("Hill.kmd"));
    }));
    EXPECT_EQ(state.current_assessment_path, there);
    EXPECT_EQ(state.current_farm_name, "There");
    EXPECT_EQ(files_rows(), QStringList{"Hill|There|" + there});
    EXPECT_EQ(recent(), (std::vector<QString>{there, "", "", ""}));
    // Its folder is asked whether it may be written, not the folder beside the link.
    const auto only_beside_link_refused = [&](const QString& path) { return path != folders.here; };
    const std::optional<QString> refusal = folders.in_here([&] {
        return farm_assessment_file_refusal(test::LinkedFolder::through_link("Hill.kmd"),
                                            only_beside_link_refused);
    });
    EXPECT_EQ(refusal, std::nullopt);

    for (const QString& way :
         {there, folders.beside_link("Other/Hill.kmd"), folders.beside_link("Latest.kmd")}) {
        SCOPED_TRACE(way.toStdString());
        ASSERT_TRUE(open_farm_assessment_file(state, dialogs, way));
        EXPECT_EQ(files_rows().size(), 1);
        EXPECT_TRUE(files_rows().value(0).endsWith("|There|" + there));
    }
}

// Two instances record their files at once: while another program holds the list's write lock
// for a moment, opening a file waits for it instead of saying the file could not be listed.
TEST_F(FileManagementTest, OpeningWaitsForAnotherInstanceWritingTheList) {
    const QString first = farm_file("First.kmd", "First");
    ASSERT_TRUE(open_farm_assessment_file(state, dialogs, first));
    const QString second = farm_file("Second.kmd", "Second");
    int locked[2];
    ASSERT_EQ(::pipe(locked), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // The other instance: takes the write lock, says so, keeps it a second, commits.
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(state.files_db_path).constData(), &db);
        const int rc = sqlite3_exec(db,
                                    "BEGIN IMMEDIATE; INSERT INTO Files VALUES "
                                    "('Other', 'Other', '/other/Other.kmd');",
                                    nullptr, nullptr, nullptr);
        const char said = rc == SQLITE_OK ? 'y' : 'n';
        (void)!::write(locked[1], &said, 1);
        ::sleep(1);
        const int committed = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ::_exit(rc == SQLITE_OK && committed == SQLITE_OK ? 0 : 1);
    }
    char said = 0;
    ASSERT_EQ(::read(locked[0], &said, 1), 1);
    ASSERT_EQ(said, 'y');
    EXPECT_TRUE(open_farm_assessment_file(state, dialogs, second));
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ::close(locked[0]);
    ::close(locked[1]);
    EXPECT_TRUE(dialogs.asked().empty()) << dialogs.asked()[0].prompt.toStdString();
    EXPECT_EQ(files_rows(), (QStringList{"First|First|" + first, "Other|Other|/other/Other.kmd",
                                         "Second|Second|" + second}));
}

TEST_F(FileManagementTest, AFileThatCannotBeOpenedGivesOneMessageAndChangesNothing) {
    struct Case {
        const char* what;
        QString path;
        WritableCheck writable;
        const char* message;
    };
    const QString text = dir.filePath("notes.kmd");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("These are not the tables you are looking for.\n");
    }
    const QString empty_db = dir.filePath("empty.kmd");
    Database::create(empty_db).execute("CREATE TABLE [Other] (x)");
    const QString project = dir.filePath("project.kpp");
    create_policy_project_db(project);
    const QString locked = farm_file("locked.kmd");
    const QString in_locked_folder = farm_file("folder.kmd");
    const auto refuse = [](const QString& refused) {
        return [refused](const QString& p) { return p != refused; };
    };
    const std::vector<Case> cases{
        {"missing", dir.filePath("missing.kmd"), path_is_writable, "does not exist"},
        {"text file", text, path_is_writable, "is not a KESTRAN farm assessment file"},
        {"database without the tables", empty_db, path_is_writable,
         "is not a KESTRAN farm assessment file"},
        {"policy project", project, path_is_writable, "is not a KESTRAN farm assessment file"},
        {"read-only file", locked, refuse(locked), "cannot be written"},
        {"read-only folder", in_locked_folder, refuse(dir.path()), "cannot be written"},
    };
    state.current_assessment_path = "/earlier/farm.kmd";
    state.current_farm_name = "Earlier";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool existed = QFileInfo::exists(c.path);
        if (existed) set_modification_time(c.path, 5000);
        const QByteArray before = bytes_of(c.path);
        ScriptedDialogService answers;
        answers.answer_msgbox(msgbox::OK);
        EXPECT_FALSE(open_farm_assessment_file(state, answers, c.path, c.writable));
        ASSERT_EQ(answers.asked().size(), 1u);
        EXPECT_TRUE(answers.asked()[0].prompt.contains(c.message))
            << answers.asked()[0].prompt.toStdString();
        EXPECT_TRUE(answers.asked()[0].prompt.contains(c.path));
        EXPECT_EQ(QFileInfo::exists(c.path), existed);
        if (existed) {
            EXPECT_EQ(bytes_of(c.path), before);
            EXPECT_EQ(QFileInfo(c.path).lastModified().toSecsSinceEpoch(), 5000);
        }
        EXPECT_EQ(state.current_assessment_path, "/earlier/farm.kmd");
        EXPECT_EQ(state.current_farm_name, "Earlier");
    }
    EXPECT_FALSE(QFileInfo::exists(state.files_db_path));
}

// A farm file with a damaged page still reads, without an error, one of its items lost and another
// in its place, and would total as another farm: the check every opening in the window asks
// refuses it for that, naming the file, and opening it leaves the file and the open assessment
// as they were.
TEST_F(FileManagementTest, AFarmFileWithADamagedPageIsRefusedThoughItStillReads) {
    const QString path = farm_file("damaged.kmd", "Hill farm");
    Database::open(path).exec_script(
        "INSERT INTO [XSave Items] VALUES ('E1'), ('C1'), ('S12'), ('S13');");
    test::damage_page_holding(path, "S12");
    {
        Database db = Database::open_user_file(path);
        EXPECT_EQ(saved_item_codes(db), (std::vector<QString>{"E1", "E1", "S12", "S13"}));
    }
    const QString said = kDamagedFileText.arg(path, kFailsIntegrityCheckReason);
    EXPECT_EQ(farm_file_refusal(path), said);
    EXPECT_EQ(farm_assessment_file_refusal(path), said);

    set_modification_time(path, 5000);
    const QByteArray before = bytes_of(path);
    state.current_assessment_path = "/earlier/farm.kmd";
    state.current_farm_name = "Earlier";
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(open_farm_assessment_file(state, dialogs, path));
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].prompt, said);
    EXPECT_EQ(dialogs.asked()[0].title, kCannotOpenFileTitle);
    EXPECT_EQ(bytes_of(path), before);
    EXPECT_EQ(QFileInfo(path).lastModified().toSecsSinceEpoch(), 5000);
    EXPECT_EQ(state.current_assessment_path, "/earlier/farm.kmd");
    EXPECT_EQ(state.current_farm_name, "Earlier");
    EXPECT_FALSE(QFileInfo::exists(state.files_db_path));
}

// A save killed half way leaves its hidden copy and journal; the next save or open of the file
// clears them away, and nothing else: not the file, not look-alike names.
TEST_F(FileManagementTest, WhatKilledSavesLeftIsClearedByTheNextSaveOrOpen) {
    const QStringList look_alikes{"North farm.kmd.AbCdEf",      ".North farm.kmd.AbCdE",
                                  ".North farm.kmd.AbCdEf.bak", ".North farm.kmd.AbC1Ef",
                                  ".South farm.kmd.AbCdEf",     ".North farm.kmdAbCdEf"};
    const struct {
        const char* what;
        std::function<void(const QString&)> next;
    } cases[] = {
        {"save",
         [](const QString& path) {
             update_user_file(
                 path, [](Database& db) { db.execute("INSERT INTO [XSave Items] VALUES ('C1')"); });
         }},
        {"open",
         [this](const QString& path) {
             ASSERT_TRUE(open_farm_assessment_file(state, dialogs, path));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = farm_file("North farm.kmd", "North");
        for (const QString& name : look_alikes) {
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        const auto leftovers = [&] {
            QStringList names =
                QDir(dir.path()).entryList({".North farm.kmd.*"}, QDir::Files | QDir::Hidden);
            for (const QString& name : look_alikes) names.removeAll(name);
            return names;
        };
        // Each killed save clears what the one before it left: one copy and journal stay.
        for (int kill = 0; kill < 3; ++kill) test::save_killed_half_way(path);
        const QStringList left = leftovers();
        ASSERT_EQ(left.size(), 2) << left.join(", ").toStdString();
        EXPECT_EQ(left.filter("-journal").size(), 1);

        c.next(path);
        EXPECT_EQ(leftovers(), QStringList());
        for (const QString& name : look_alikes) EXPECT_TRUE(QFile::exists(dir.filePath(name)));
        EXPECT_EQ(Database::open(path).OpenRecordset(Select("XSave Farm")).text("Farm"), "North");
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(dir.filePath(name));
    }
}

// A named pipe or a folder is no file to open: opening the pipe would wait for a writer forever.
TEST_F(FileManagementTest, ANamedPipeOrAFolderIsNamedAsNoRegularFile) {
    const QString pipe = dir.filePath("pipe.kmd");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = dir.filePath("folder.kmd");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& path : {pipe, folder}) {
        SCOPED_TRACE(path.toStdString());
        ScriptedDialogService answers;
        answers.answer_msgbox(msgbox::OK);
        EXPECT_FALSE(open_farm_assessment_file(state, answers, path, path_is_writable));
        ASSERT_EQ(answers.asked().size(), 1u);
        EXPECT_EQ(answers.asked()[0].prompt,
                  QStringLiteral("The file \"%1\" is not a regular file.").arg(path));
    }
}

TEST_F(FileManagementTest, TheRecentFilesMenuShowsTheFourNewestExistingFiles) {
    struct File {
        const char* name;
        long long accessed;  // 0: deleted after its row was stored
    };
    struct Case {
        const char* what;
        std::vector<File> rows;  // in stored order; a name may repeat
        std::vector<const char*> expected;
    };
    const std::vector<Case> cases{
        {"the four newest of six",
         {{"a.kmd", 100},
          {"b.kmd", 600},
          {"c.kmd", 300},
          {"d.kmd", 500},
          {"e.kmd", 200},
          {"f.kmd", 400}},
         {"b.kmd", "d.kmd", "f.kmd", "c.kmd"}},
        {"equal times: the row stored later wins",
         {{"a.kmd", 100}, {"b.kmd", 100}},
         {"b.kmd", "a.kmd", "", ""}},
        {"a repeated location is listed once",
         {{"a.kmd", 300}, {"b.kmd", 100}, {"a.kmd", 300}},
         {"a.kmd", "b.kmd", "", ""}},
        {"a deleted file is passed over", {{"gone.kmd", 0}, {"b.kmd", 100}}, {"b.kmd", "", "", ""}},
        {"a name with an apostrophe",
         {{"Smith's farm.kmd", 100}},
         {"Smith's farm.kmd", "", "", ""}},
        {"an empty list", {}, {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(state.files_db_path);
        create_database_file(state.files_db_path, {files_table()});
        Database list = Database::open(state.files_db_path);
        for (const File& f : c.rows) {
            const QString path = dir.filePath(f.name);
            if (!QFileInfo::exists(path)) farm_file(f.name);
            list.execute("INSERT INTO [Files] VALUES (?, '', ?)", {QString(f.name), path});
        }
        for (const File& f : c.rows) {
            const QString path = dir.filePath(f.name);
            if (f.accessed == 0)
                QFile::remove(path);
            else
                set_access_time(path, f.accessed);
        }
        const RecentFilesMenu menu = refresh_recent_files_menu(state);
        std::vector<QString> expected;
        for (const char* name : c.expected)
            expected.push_back(*name ? dir.filePath(name) : QString());
        EXPECT_EQ(recent(), expected);
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(menu.captions[n].isEmpty(), expected[n - 1].isEmpty());
        EXPECT_EQ(menu.separator_visible, !expected[0].isEmpty());
        EXPECT_EQ(files_rows().size(), static_cast<int>(c.rows.size())) << "no row is removed";
    }
}

TEST_F(FileManagementTest, CaptionsShortenPathsLongerThanFortyCharacters) {
    for (const int length : {40, 41}) {
        SCOPED_TRACE(length);
        QFile::remove(state.files_db_path);
        const QString folder = dir.path() + "/";
        const QString name = QString(length - folder.size() - 4, QLatin1Char('x')) + ".kmd";
        const QString path = farm_file(name);
        ASSERT_EQ(path.size(), length);
        remember_recent_file(state, name, "", path);
        const RecentFilesMenu menu = refresh_recent_files_menu(state);
        EXPECT_EQ(menu.captions[1], length == 40 ? path : path.left(3) + "..." + path.right(34));
        QFile::remove(path);
    }
}

TEST_F(FileManagementTest, AMissingOrUnreadableListGivesAnEmptyMenu) {
    state.recent_files[2] = "/left/over.kmd";
    RecentFilesMenu menu = refresh_recent_files_menu(state);
    EXPECT_EQ(recent(), (std::vector<QString>{"", "", "", ""}));
    EXPECT_FALSE(menu.separator_visible);
    QFile f(state.files_db_path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("garbage");
    f.close();
    menu = refresh_recent_files_menu(state);
    EXPECT_FALSE(menu.separator_visible);
}

TEST_F(FileManagementTest, FileHelpers) {
    EXPECT_EQ(file_name_from_path("/home/user/North farm.kmd", 1), "North farm");
    EXPECT_EQ(file_name_from_path("/home/user/North farm.kmd", 0), "North farm.kmd");
    EXPECT_EQ(file_name_from_path("/home/user/", 0), "");
    EXPECT_EQ(file_name_from_path("North farm.kmd", 0), "");
    EXPECT_EQ(file_name_from_path("/a/b.k", 1), "b");
    // A file saved without an extension keeps its whole name.
    EXPECT_EQ(file_name_from_path("/home/user/hillside", 1), "hillside");
    EXPECT_EQ(file_name_from_path("/home/user/.kmd", 1), ".kmd");

    SettingsStore store;
    remember_last_path(state, store, "/home/user/export/report.csv");
    EXPECT_EQ(state.last_path, "/home/user/export");
    EXPECT_EQ(store.GetSetting(settings::kMainApp, settings::kSettings, "LastPath"),
              "/home/user/export");
    remember_last_path(state, store, "/report.csv");
    EXPECT_EQ(state.last_path, "");
    remember_last_path(state, store, "");
    EXPECT_EQ(state.last_path, state.documents_folder);
    remember_last_path(state, store, "report.csv");
    EXPECT_EQ(state.last_path, state.documents_folder);
    {
        // A folder the settings file does not take is told, and the next dialog opens where
        // the file says.
        ScriptedDialogService dialogs;
        test::BlockedMainSettings blocked(store, dialogs,
                                          {{settings::kSettings, "LastPath", "/kept"}});
        ASSERT_TRUE(blocked.ready());
        state.last_path = "/kept";
        dialogs.answer_msgbox(msgbox::OK);
        remember_last_path(state, store, "/home/user/other/report.csv");
        EXPECT_EQ(state.last_path, "/kept");
        EXPECT_EQ(blocked.prompts(), std::vector<QString>{test::BlockedMainSettings::told()});
        store.tell_failures_through(nullptr);
    }

    const QString source = farm_file("source.kmd");
    const QString copy = dir.filePath("copy.kmd");
    {
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("older");
    }
    copy_file(source, copy);
    EXPECT_EQ(bytes_of(copy), bytes_of(source));
    EXPECT_TRUE(file_exists(copy));
    EXPECT_TRUE(file_exists(dir.path())) << "a folder counts";
    EXPECT_FALSE(file_exists(dir.filePath("none")));

    set_access_time(copy, 1234);
    set_modification_time(copy, 5678);
    EXPECT_EQ(get_file_info(copy, 2).toDateTime().toSecsSinceEpoch(), 1234);
    EXPECT_EQ(get_file_info(copy, 3).toDateTime().toSecsSinceEpoch(), 5678);
    EXPECT_EQ(get_file_info(copy, 4).toLongLong(), QFileInfo(copy).size());
    EXPECT_TRUE(get_file_info(copy, 1).toDateTime().isValid());
    EXPECT_FALSE(get_file_info(copy, 5).isValid());
    EXPECT_THROW(get_file_info(dir.filePath("none"), 2), std::runtime_error);
}

}  // namespace
}  // namespace kestran
