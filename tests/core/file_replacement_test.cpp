#include "file_replacement.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <utility>

#include "changed_sources.h"
#include "damaged_files.h"
#include "database_file_access.h"
#include "file_bytes.h"
#include "file_stamps.h"
#include "journal_on_disk.h"
#include "killed_save.h"
#include "killed_writer.h"
#include "log_writer.h"
#include "lock_wait.h"
#include "qt_print.h"
#include "save_temporaries.h"
#include "sqlite_file_check.h"
#include "user_database_files.h"
#include "write_lock_probe.h"

namespace kestran {
namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

bool any_path(const QString&) { return true; }

// A group of the user's other than the one new files take; none when the user has no other.
std::optional<gid_t> another_group() {
    if (::geteuid() == 0) {
        const struct group* users = ::getgrnam("users");
        return users ? users->gr_gid : 100;
    }
    gid_t groups[64];
    const int count = ::getgroups(64, groups);
    for (int i = 0; i < count; ++i)
        if (groups[i] != ::getegid()) return groups[i];
    return std::nullopt;
}

bool present(const QString& path) {
    struct stat info {};
    return ::lstat(native(path).constData(), &info) == 0;
}

QSet<QString> names_in(const QString& folder) {
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot);
    return {names.begin(), names.end()};
}

void write_file(const QString& path, const QByteArray& bytes, mode_t mode) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
    f.close();
    ASSERT_EQ(::chmod(native(path).constData(), mode), 0);
}

QString farm_file(const QString& path, const QString& farm) {
    create_farm_save_db(path);
    Database::open(path).execute("INSERT INTO [XSave Farm] VALUES (?)", {farm});
    return path;
}

QString farm_of(const QString& path) {
    return Database::open_for_reading(path).OpenRecordset(Select("XSave Farm")).text("Farm");
}

// A save of `path` killed (kill -9) half way through writing its new content, as the shipped
// program writes it: journal on disk. Returns the names it left in the folder.
QSet<QString> killed_save(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    const QSet<QString> before = names_in(folder);
    test::save_killed_half_way(path);
    return names_in(folder) - before;
}

QStringList items_of(const QString& path) {
    QStringList items;
    Database db = Database::open_for_reading(path);
    for (Recordset rs = db.OpenRecordset(Select("XSave Items")); !rs.Eof(); rs.MoveNext())
        items << rs.text("Numbers");
    return items;
}

void add_item(Database& db, const QString& item) {
    db.execute("INSERT INTO [XSave Items] VALUES (?)", {item});
}

// A name of `count` Greek letters, then `ending`: two bytes a letter.
QString greek(int count, const QString& ending) { return QString(count, QChar(0x3B1)) + ending; }

// What killed saves of a file left is cleared by its next save, for a file whose name holds
// brackets, stars and question marks as for a plain one, and for one too long to take the
// temporary's marker whole; whether the save was killed half way or just before its rename, its
// temporary then holding the permissions of the file it was to replace. Nothing else is
// touched: not the file, not what killed saves of a file whose name those wildcards would match
// (or whose long name begins alike) left, not a link, folder, named pipe, hard-linked or another
// user's file under a temporary's very form of name, not a user's file of a similar name.
TEST(FileReplacement, ASaveRemovesOnlyWhatItsFilesKilledSavesLeft) {
    const struct {
        QString target;
        QString neighbour;  // a file the target's name would match, read as a pattern
    } files[] = {
        {"North farm.kmd", "North farm.kmd.old"},
        {"Hill Farm [v2].kmd", "Hill Farm v.kmd"},
        {"Farm*.kmd", "Farm2.kmd"},
        {"Farm?.kmd", "FarmX.kmd"},
        {"[a-z]*?.kpp", "b.kpp"},
        {greek(118, ".kmd"), greek(118, "2.kmd")},
        {greek(125, ".kmd"), greek(124, "[*].kmd")},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.target.toStdString());
        QTemporaryDir dir;
        const QString& name = file.target;
        const QString target = farm_file(dir.filePath(name), "North");
        const QString neighbour = farm_file(dir.filePath(file.neighbour), "Next");
        const QString outside = dir.filePath("outside");
        write_file(outside, "pointed at", 0600);

        const QSet<QString> own = killed_save(target) + killed_save(target);
        const QSet<QString> neighbours = killed_save(neighbour);
        ASSERT_EQ(neighbours.size(), 2);
        // The second killed save cleared what the first left: one temporary and its journal.
        const QSet<QString> own_left = own & names_in(dir.path());
        ASSERT_EQ(own_left.size(), 2);
        QString temporary_name;
        for (const QString& left : own_left)
            if (!left.endsWith("-journal")) temporary_name = left;
        ASSERT_TRUE(own_left.contains(temporary_name + "-journal"));
        // Saves killed just before their rename, the file shared, group-readable or read-only.
        QSet<QString> renaming;
        for (const mode_t mode : {mode_t(0644), mode_t(0640), mode_t(0400)}) {
            SCOPED_TRACE(mode);
            ASSERT_EQ(::chmod(native(target).constData(), mode), 0);
            const QSet<QString> before = names_in(dir.path());
            test::save_killed_before_rename(target);
            const QSet<QString> left = names_in(dir.path()) - before;
            ASSERT_EQ(left.size(), 1);
            struct stat info {};
            ASSERT_EQ(::stat(native(dir.filePath(*left.begin())).constData(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, mode);
            renaming += left;
        }
        ASSERT_EQ(::chmod(native(target).constData(), 0644), 0);

        // Things under names of the temporaries' own form that no save made.
        const QString stem = dir.filePath(temporary_name.chopped(12));
        QStringList kept;
        const auto plant = [&](const char* suffix) {
            kept << stem + QString::fromUtf8(suffix);
            return kept.last();
        };
        ASSERT_TRUE(QFile::link(outside, plant("symlinkfile1")));
        ASSERT_TRUE(QFile::link(dir.path(), plant("symlinkdir01")));
        ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), plant("symlinkgone1")));
        ASSERT_EQ(::mkfifo(native(plant("namedpipe001")).constData(), 0600), 0);
        ASSERT_TRUE(QDir().mkdir(plant("folder000001")));
        write_file(plant("hardlinked01"), "linked", 0644);
        ASSERT_EQ(
            ::link(native(kept.last()).constData(), native(dir.filePath("second")).constData()), 0);
        if (::geteuid() == 0) {
            write_file(plant("foreign00001"), "another user's", 0644);
            ASSERT_EQ(::chown(native(kept.last()).constData(), 65534, 65534), 0);
        }
        ASSERT_TRUE(QFile::link(outside, plant("symlinkfile1-journal")));
        ASSERT_EQ(::mkfifo(native(plant("namedpipe002-journal")).constData(), 0600), 0);
        // A user's own files of similar names, those the file system can hold.
        for (const QString& similar :
             {"." + name + ".backup", "." + name + ".AbCdEf", "." + name + ".AbCdEf-journal",
              name + ".kestran-save-abcdefghijkl", "." + name + ".kestran-save-abcdefghijk",
              "." + name + ".kestran-save-abcdefghijklm", "." + name + ".kestran-save-ABCDEFGHIJKL",
              "." + name + ".kestran-save-abcdefghijkl.bak",
              "." + name + ".kestran-save-abc?efghijkl",
              "." + name + ".kestran-save-abcdefghijkl-journal.old",
              stem.mid(dir.path().size() + 1) + "abcdefghijk",
              stem.mid(dir.path().size() + 1) + "abcdefghijkl.bak"}) {
            if (native(similar).size() > NAME_MAX) continue;
            kept << dir.filePath(similar);
            write_file(kept.last(), "the user's own", 0644);
        }

        update_user_file(target, [](Database& db) { add_item(db, "C1"); });

        for (const QString& left : own + renaming)
            EXPECT_FALSE(present(dir.filePath(left))) << left.toStdString();
        for (const QString& left : neighbours)
            EXPECT_TRUE(present(dir.filePath(left))) << left.toStdString();
        for (const QString& path : kept) EXPECT_TRUE(present(path)) << path.toStdString();
        EXPECT_EQ(farm_of(target), "North");
        EXPECT_EQ(items_of(target), QStringList{"C1"});
        EXPECT_EQ(farm_of(neighbour), "Next");
        EXPECT_TRUE(QFileInfo(dir.filePath("second")).isFile());
        QFile pointed(outside);
        ASSERT_TRUE(pointed.open(QIODevice::ReadOnly));
        EXPECT_EQ(pointed.readAll(), "pointed at");
    }
}

// A save's temporary file is its own: another process's save of the same file, made while the
// first is writing, leaves it alone, and both saves succeed. The later one, finding the file
// changed once it holds the file's lock, builds its content again from the file as the earlier
// one left it, so neither save's item is lost.
// A save starts from a page copy of the file it replaces: a file damaged since it was read (a
// copy laid over it, a disk fault) is never that start, whichever kind of user file it is.
TEST(FileReplacement, ASaveOntoADamagedFileWritesNothingIntoIt) {
    for (const char* extension : {"kmd", "kpp", "kbf"}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("damaged.") + extension);
        test::make_file_with_damaged_page(path, QString::fromLatin1(extension));
        const QByteArray before = test::read_all(path);
        try {
            update_user_file(path, [](Database& db) {
                db.exec_script(QStringLiteral("CREATE TABLE [Added] ([Field] TEXT)"));
            });
            ADD_FAILURE() << extension << ": the save went ahead";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()),
                      QStringLiteral("the file \"%1\" is damaged: %2, so nothing was written "
                                     "into it.")
                          .arg(path, kFailsIntegrityCheckReason))
                << extension;
        }
        EXPECT_EQ(test::read_all(path), before) << extension;
        EXPECT_EQ(names_in(dir.path()), QSet<QString>{QFileInfo(path).fileName()}) << extension;
    }
}

// A copy of a user's file (a Save As from the assessment list or the policy window) carries
// every page of it: a damaged one is refused naming it, and neither a new name nor a sound file
// of the same kind under the chosen name is written, whichever kind of user file it is.
TEST(FileReplacement, ACopyOfADamagedFileIsRefusedAndWritesNothing) {
    for (const char* extension : {"kmd", "kpp", "kbf"}) {
        for (const bool over_a_sound_file : {false, true}) {
            SCOPED_TRACE(testing::Message() << extension << (over_a_sound_file ? " over" : " new"));
            QTemporaryDir dir;
            const QString damaged = dir.filePath(QStringLiteral("damaged.") + extension);
            test::make_file_with_damaged_page(damaged, QString::fromLatin1(extension));
            const QString target = dir.filePath(QStringLiteral("sound.") + extension);
            if (over_a_sound_file) farm_file(target, QStringLiteral("Sound"));
            const QByteArray source_before = test::read_all(damaged);
            const QByteArray target_before = over_a_sound_file ? test::read_all(target) : "";
            const QSet<QString> names_before = names_in(dir.path());
            try {
                copy_user_file(damaged, target, FileStamp::of(target));
                ADD_FAILURE() << "the copy went ahead";
            } catch (const DatabaseError& error) {
                EXPECT_EQ(QString::fromUtf8(error.what()),
                          QStringLiteral("the file \"%1\" is damaged: %2. It was not copied.")
                              .arg(damaged, kFailsIntegrityCheckReason));
            }
            EXPECT_EQ(test::read_all(damaged), source_before);
            EXPECT_EQ(present(target), over_a_sound_file);
            if (over_a_sound_file) EXPECT_EQ(test::read_all(target), target_before);
            EXPECT_EQ(names_in(dir.path()), names_before);
        }
    }
}

TEST(FileReplacement, ASaveLeavesTheTemporaryOfAnotherLiveSaveAlone) {
    for (const QString name : {"North farm.kmd", "Hill Farm [v2].kmd"}) {
        SCOPED_TRACE(name.toStdString());
        QTemporaryDir dir;
        const QString path = farm_file(dir.filePath(name), "North");
        int to_parent[2];
        int to_child[2];
        ASSERT_EQ(::pipe(to_parent), 0);
        ASSERT_EQ(::pipe(to_child), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            sqlite3_reset_auto_extension();
            bool waited = false;
            try {
                update_user_file(path, [&](Database& db) {
                    add_item(db, "first");
                    char go = 0;
                    if (std::exchange(waited, true)) return;
                    if (::write(to_parent[1], "w", 1) != 1 || ::read(to_child[0], &go, 1) != 1)
                        ::_exit(2);
                });
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        char writing = 0;
        ASSERT_EQ(::read(to_parent[0], &writing, 1), 1);
        update_user_file(path, [](Database& db) { add_item(db, "second"); });
        EXPECT_EQ(items_of(path), QStringList{"second"});
        ASSERT_EQ(::write(to_child[1], "g", 1), 1);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the first save failed";
        EXPECT_EQ(items_of(path), (QStringList{"second", "first"}));
        EXPECT_EQ(names_in(dir.path()), QSet<QString>{name});
        for (const int fd : {to_parent[0], to_parent[1], to_child[0], to_child[1]}) ::close(fd);
    }
}

void write_saved_farm(Database& db) {
    db.execute("DELETE FROM [XSave Farm]");
    db.execute("INSERT INTO [XSave Farm] VALUES ('Saved')");
}

// The ways the program puts a new file in the place of a user's file, each with the farm the
// file holds after it (none: the file holds empty tables).
struct ReplacementWay {
    const char* how;
    std::function<void(const QString& path, const QString& other)> replace;
    const char* farm_after;
    // Whether it starts from the file it replaces, and so saves no file that is not there.
    bool starts_from_the_file = false;
    // Whether what it puts in place is a copy of the other file.
    bool copies_the_other = false;
};

const ReplacementWay kReplacementWays[] = {
    {"update_user_file",
     [](const QString& path, const QString&) {
         update_user_file(path, write_saved_farm, any_path);
     },
     "Saved", true},
    {"build_user_file",
     [](const QString& path, const QString&) {
         build_user_file(path, FileStamp::of(path), farm_save_tables(), write_saved_farm, any_path);
     },
     "Saved"},
    {"create_farm_save_db", [](const QString& path, const QString&) { create_farm_save_db(path); },
     ""},
    {"replace_with_database_copy",
     [](const QString& path, const QString& other) { replace_with_database_copy(other, path); },
     "Other", false, true},
    {"replace_with_checked_copy",
     [](const QString& path, const QString& other) { replace_with_checked_copy(other, path); },
     "Other", false, true},
    {"update_user_file_from",
     [](const QString& path, const QString& other) {
         update_user_file_from(
             other, path, FileStamp::of(path), [](Database&) {}, any_path);
     },
     "Other", false, true},
    {"copy_user_file",
     [](const QString& path, const QString& other) {
         copy_user_file(other, path, FileStamp::of(path));
     },
     "Other", false, true},
};

// Whether the farm file at `path` holds what `way` writes.
void expect_written(const QString& path, const ReplacementWay& way) {
    if (*way.farm_after)
        EXPECT_EQ(farm_of(path), QString::fromUtf8(way.farm_after));
    else
        EXPECT_EQ(
            Database::open_for_reading(path).OpenRecordset(Select("XSave Farm")).RecordCount(), 0);
}

// Every way the program puts a new file in the place of a user's file keeps that file's
// permission bits (a read-only file stays read-only, a shared one shared) and its group.
TEST(FileReplacement, AReplacedFileKeepsItsPermissionsAndGroup) {
    const std::optional<gid_t> group = another_group();
    for (const auto& way : kReplacementWays) {
        for (const mode_t mode : {mode_t(0444), mode_t(0640), mode_t(0600), mode_t(0664)}) {
            SCOPED_TRACE(std::string(way.how) + " " + std::to_string(mode));
            QTemporaryDir dir;
            const QString path = dir.filePath("Hill Farm [v2].kmd");
            create_farm_save_db(path);
            Database::open(path).execute("INSERT INTO [XSave Farm] VALUES ('Before')");
            const QString other = dir.filePath("other.kmd");
            create_farm_save_db(other);
            Database::open(other).execute("INSERT INTO [XSave Farm] VALUES ('Other')");
            ASSERT_EQ(::chmod(native(path).constData(), mode), 0);
            if (group) ASSERT_EQ(::chown(native(path).constData(), -1, *group), 0);

            way.replace(path, other);

            struct stat info {};
            ASSERT_EQ(::stat(native(path).constData(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, mode);
            if (group) EXPECT_EQ(info.st_gid, *group);
            expect_written(path, way);
            EXPECT_EQ(QDir(dir.path())
                          .entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                     QDir::NoDotAndDotDot),
                      (QStringList{"Hill Farm [v2].kmd", "other.kmd"}));
        }
    }
}

// The farm the file at `path` holds (empty when none), read as any later opener that may write it
// reads it: such an opening plays back a journal it finds beside the file.
QString farm_read_to_write(const QString& path) {
    Recordset rs = Database::open_user_file_alone(path).OpenRecordset(Select("XSave Farm"));
    return rs.Eof() ? QString() : rs.text("Farm");
}

// Another program writing the user's file was killed inside its transaction (a power cut), its
// journal left beside the file; then the program saves the file every way it puts a new file in
// the place of one: a farm's Save and Save As (`update_user_file_from`, `build_user_file`), a
// policy project's Save, Save As and duplicate (`update_user_file_from`, `build_user_file`,
// `copy_user_file`) and a new project (`create_database_file`), a bookmark added and a bookmark
// file saved as (`update_user_file`, `create_database_file`), an assessment copied by Save As
// from the list (`copy_user_file`, through `replace_with_checked_copy`), the program's own copies
// (`replace_with_database_copy`). The old file's journal is finished with before the new file
// takes its place: the file reads as saved, with no journal beside it. Left there, the next
// opening that may write the file played the old file's pages ("Before") back into the new one.
// So it did where the user then deleted the file but not its journal, and a new file was saved
// under its name: every way that saves a file that is not there yet finishes with that journal.
TEST(FileReplacement, AJournalOfTheReplacedFileIsNeverPlayedBackIntoTheNewOne) {
    const test::JournalOnDisk as_the_program_writes;
    for (const bool file_deleted : {false, true}) {
        for (const auto& way : kReplacementWays) {
            if (file_deleted && way.starts_from_the_file) continue;
            SCOPED_TRACE(std::string(way.how) + (file_deleted ? ", the file deleted" : ""));
            QTemporaryDir dir;
            const QString path = farm_file(dir.filePath("Hill Farm.kmd"), "Before");
            const QString other = farm_file(dir.filePath("other.kmd"), "Other");
            test::cut_short_by_a_killed_writer(path, "UPDATE [XSave Farm] SET Farm = 'Half way'");
            if (file_deleted) {
                ASSERT_TRUE(QFile::remove(path));
            }

            try {
                way.replace(path, other);
            } catch (const ReplacedFileChanged&) {
                // Undone under the save's lock, the file is not the version the save was to
                // replace: the user is asked about it as it now is, and saves again.
                EXPECT_FALSE(present(path + "-journal"));
                EXPECT_EQ(farm_of(path), "Before");
                way.replace(path, other);
            }

            EXPECT_FALSE(present(path + "-journal"));
            EXPECT_EQ(farm_read_to_write(path), QString::fromUtf8(way.farm_after));
            EXPECT_EQ(names_in(dir.path()), (QSet<QString>{"Hill Farm.kmd", "other.kmd"}));
        }
    }
}

// The file another program left as it stood when the program copied it: a change cut short (its
// journal beside it), a change committed into the write-ahead log beside it, a change cut short
// on a disk mounted read-only. Every way the program puts a copy of one file in the place of
// another (the assessment list's and the policy window's Save As, a save that starts from another
// version, the program's own copies) copies it as the engine reads it: the change cut short
// undone, the commit in the log taken in, in the rollback journal mode the program writes its own
// files in, nothing left beside the copy; where the engine cannot undo the change, the copy is
// refused naming the journal and the file it was to replace is left as it was. Before, the Save
// As copied the file's bytes as they lay: the change cut short went with them, the commit in the
// log was dropped, and the copy came out in the log's mode, with a log and its index beside it
// once read.
TEST(FileReplacement, EveryCopyHoldsTheCommittedStateOfItsSource) {
    const test::JournalOnDisk as_the_program_writes;
    for (const test::SourceState& state : test::kSourceStates) {
        for (const auto& way : kReplacementWays) {
            if (!way.copies_the_other) continue;
            SCOPED_TRACE(std::string(way.how) + ", " + state.what);
            QTemporaryDir dir;
            const QString path = farm_file(dir.filePath("Hill Farm.kmd"), "Before");
            const test::ChangedSource other(
                state.how, "other.kmd", [](const QString& p) { farm_file(p, "Other"); },
                "UPDATE [XSave Farm] SET Farm = 'Changed'");
            const QByteArray before = test::read_all(path);

            QString refused;
            try {
                way.replace(path, other.path());
            } catch (const DatabaseError& error) {
                refused = QString::fromUtf8(error.what());
            }

            if (other.readable()) {
                EXPECT_TRUE(refused.isEmpty()) << refused.toStdString();
                EXPECT_EQ(farm_of(path), other.change_committed() ? "Changed" : "Other");
                EXPECT_EQ(test::header_journal_mode(path), test::kRollbackMode);
            } else {
                EXPECT_TRUE(refused.contains(unfinished_change_reason(other.path())))
                    << refused.toStdString();
                EXPECT_EQ(test::read_all(path), before);
            }
            EXPECT_EQ(names_in(dir.path()), QSet<QString>{"Hill Farm.kmd"});
        }
    }
}

// Another SQLite program keeps the user's file in write-ahead mode, its last commit still in the
// log beside the file: the program ended since, or still holds the file open. Every way the
// program puts a new file in the place of that one leaves the log and its index behind with the
// old file, and the new file is in the rollback journal mode: the file reads as saved, and still
// after the other program has ended. A save that starts from the file itself carries the commit
// in the log over. Before, the log stayed beside the new file as its own, and the next reading
// played the other program's pages into it.
TEST(FileReplacement, NoNewFileTakesTheLogOfTheFileItReplaces) {
    const test::JournalOnDisk as_the_program_writes;
    for (const bool other_ended : {true, false}) {
        for (const auto& way : kReplacementWays) {
            SCOPED_TRACE(std::string(way.how) + (other_ended ? "" : ", the other program open"));
            QTemporaryDir dir;
            const QString path = farm_file(dir.filePath("Hill Farm.kmd"), "Before");
            const QString other = farm_file(dir.filePath("other.kmd"), "Other");
            test::LogWriterAtWork writer(path, "INSERT INTO [XSave Items] VALUES ('From the log')");
            if (other_ended) writer.kill();

            way.replace(path, other);
            writer.kill();

            expect_written(path, way);
            EXPECT_EQ(items_of(path).contains("From the log"), way.starts_from_the_file);
            EXPECT_EQ(test::header_journal_mode(path), test::kRollbackMode);
            EXPECT_EQ(names_in(dir.path()), (QSet<QString>{"Hill Farm.kmd", "other.kmd"}));
        }
    }
}

// A journal the engine cannot take away lies beside the name of a file that is not there (here a
// folder of that name, which the engine cannot delete as it deletes a journal left beside an
// empty file): every way that saves a file that is not there yet refuses to put the new file
// beside it, naming the journal, and leaves the folder as it was, with neither the new file nor
// the empty file the save made in the missing file's place to have the engine judge the journal.
TEST(FileReplacement, NoSavePutsANewFileBesideAJournalTheEngineCannotTakeAway) {
    const test::JournalOnDisk as_the_program_writes;
    for (const auto& way : kReplacementWays) {
        if (way.starts_from_the_file) continue;
        SCOPED_TRACE(way.how);
        QTemporaryDir dir;
        const QString path = dir.filePath("Hill Farm.kmd");
        const QString other = farm_file(dir.filePath("other.kmd"), "Other");
        ASSERT_TRUE(QDir(dir.path()).mkdir("Hill Farm.kmd-journal"));

        try {
            way.replace(path, other);
            ADD_FAILURE() << "saved beside the journal";
        } catch (const DatabaseError& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(unfinished_change_reason(path)))
                << error.what();
        }

        EXPECT_EQ(names_in(dir.path()), (QSet<QString>{"Hill Farm.kmd-journal", "other.kmd"}));
    }
}

// Another program is at work in the user's file, its changes in the file and its journal beside
// it, when the program saves the file: every way, the save is refused as for a file in use once
// the wait for the lock runs out, and the writer's file and journal are left as they were, for it
// to commit or undo. Before, a new bookmark file or project, or a copy of the program's own, was
// renamed over it, and the writer's journal, once the writer was killed, played back into the
// new file.
TEST(FileReplacement, NoSaveReplacesAFileAnotherProgramIsWritingInto) {
    for (const auto& way : kReplacementWays) {
        SCOPED_TRACE(way.how);
        QTemporaryDir dir;
        const QString path = farm_file(dir.filePath("Hill Farm.kmd"), "Before");
        const QString other = farm_file(dir.filePath("other.kmd"), "Other");
        test::WriterAtWork writer(path, "UPDATE [XSave Farm] SET Farm = 'Half way'");
        const QByteArray at_work = test::read_all(path);

        try {
            way.replace(path, other);
            ADD_FAILURE() << "saved over the writer at work";
        } catch (const DatabaseError& error) {
            EXPECT_TRUE(file_in_use(error)) << error.what();
        }

        EXPECT_EQ(test::read_all(path), at_work);
        EXPECT_TRUE(present(path + "-journal"));
        EXPECT_EQ(names_in(dir.path()),
                  (QSet<QString>{"Hill Farm.kmd", "Hill Farm.kmd-journal", "other.kmd"}));
    }
}

// What the link at `path` holds; empty when it is no link.
QString link_text(const QString& path) {
    QByteArray text(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink(native(path).constData(), text.data(), size_t(text.size()));
    return length < 0 ? QString() : QFile::decodeName(text.left(length));
}

QStringList entries_of(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// A file whose name is as long as the file system allows (or nearly: the temporary's own name,
// or the engine's journal beside it, would pass the limit) is saved every way, with no file left
// beside it. Names of letters of one, two and three bytes.
TEST(FileReplacement, AFileOfANameAsLongAsTheFileSystemAllowsIsSavedEveryWay) {
    const QString names[] = {
        greek(110, ".kmd"),  // 224 bytes: the temporary fits, its journal would not
        greek(118, ".kmd"),  // 240 bytes
        greek(125, ".kpp"),  // 254 bytes
        QString(251, QLatin1Char('x')) + ".kmd",
        QString(83, QChar(0x8FB2)) + ".kbf",  // 253 bytes
    };
    for (const auto& way : kReplacementWays) {
        for (const QString& name : names) {
            SCOPED_TRACE(std::string(way.how) + " " + std::to_string(native(name).size()));
            QTemporaryDir dir;
            const QString path = farm_file(dir.filePath(name), "Before");
            const QString other = farm_file(dir.filePath("other.kmd"), "Other");
            {
                const test::JournalOnDisk as_the_program_writes;
                way.replace(path, other);
            }
            expect_written(path, way);
            EXPECT_EQ(names_in(dir.path()), (QSet<QString>{name, "other.kmd"}));
        }
    }
}

// Saving a file opened through a symbolic link (absolute, relative, or a link to a link, from
// another folder or the same one) saves the file it leads to, every way: the link stays as it
// was, the file keeps its permissions and group, and no file is left in either folder.
TEST(FileReplacement, ASaveThroughALinkWritesTheLinkedFileAndKeepsTheLink) {
    const struct {
        const char* how;
        const char* link;     // in the folder "mine"
        const char* pointed;  // what the link holds; the farm file is "shared/Hill Farm.kmd"
        const char* between;  // a link the first leads to, when not empty
    } links[] = {
        {"absolute", "mine/Hill Farm.kmd", "", ""},
        {"relative", "mine/Hill Farm.kmd", "../shared/Hill Farm.kmd", ""},
        {"link to a link", "mine/Hill Farm.kmd", "Farm link.kmd", "mine/Farm link.kmd"},
        {"same folder", "shared/Latest.kmd", "Hill Farm.kmd", ""},
    };
    const std::optional<gid_t> group = another_group();
    for (const auto& way : kReplacementWays) {
        for (const auto& link : links) {
            SCOPED_TRACE(std::string(way.how) + " " + link.how);
            QTemporaryDir dir;
            ASSERT_TRUE(QDir(dir.path()).mkdir("mine") && QDir(dir.path()).mkdir("shared"));
            const QString file = farm_file(dir.filePath("shared/Hill Farm.kmd"), "Before");
            const QString other = farm_file(dir.filePath("other.kmd"), "Other");
            ASSERT_EQ(::chmod(native(file).constData(), 0640), 0);
            if (group) {
                ASSERT_EQ(::chown(native(file).constData(), -1, *group), 0);
            }
            const QString pointed = *link.pointed ? QString::fromUtf8(link.pointed) : file;
            const QString path = dir.filePath(QString::fromUtf8(link.link));
            if (*link.between) {
                ASSERT_TRUE(QFile::link(file, dir.filePath(QString::fromUtf8(link.between))));
            }
            ASSERT_EQ(::symlink(native(pointed).constData(), native(path).constData()), 0);
            const QStringList mine = entries_of(dir.filePath("mine"));
            const QStringList shared = entries_of(dir.filePath("shared"));

            way.replace(path, other);

            EXPECT_EQ(link_text(path), pointed);
            expect_written(file, way);
            struct stat info {};
            ASSERT_EQ(::lstat(native(file).constData(), &info), 0);
            EXPECT_TRUE(S_ISREG(info.st_mode));
            EXPECT_EQ(info.st_mode & 07777, 0640u);
            if (group) {
                EXPECT_EQ(info.st_gid, *group);
            }
            EXPECT_EQ(entries_of(dir.filePath("mine")), mine);
            EXPECT_EQ(entries_of(dir.filePath("shared")), shared);
        }
    }
}

// The engine's own verdict on the whole file.
QString integrity_of(const QString& path) {
    sqlite3* db = nullptr;
    QString verdict;
    if (sqlite3_open_v2(native(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<QString*>(out) += QString::fromUtf8(values[0]);
                return 0;
            },
            &verdict, nullptr);
    sqlite3_close(db);
    return verdict;
}

// Saves `rounds` times, each adding one item; returns how many saves failed.
int saves_failed(const QString& path, const QString& who, int rounds) {
    int failed = 0;
    for (int round = 0; round < rounds; ++round) {
        try {
            update_user_file(path, [&](Database& db) {
                db.execute("INSERT INTO [XSave Items] VALUES (?)", {who + QString::number(round)});
            });
        } catch (const std::exception&) {
            ++failed;
        }
    }
    return failed;
}

// Two processes save one farm file at once, again and again (two windows, two users): each
// save's temporary file is its own, so every save of both succeeds and the file stays whole,
// holding what the later of each pair of saves wrote.
TEST(FileReplacement, TwoProcessesSavingOneFileAtOnceBothSucceed) {
    constexpr int kRounds = 60;
    QTemporaryDir dir;
    const QString path = dir.filePath("North farm.kmd");
    create_farm_save_db(path);
    Database::open(path).execute("INSERT INTO [XSave Farm] VALUES ('North')");
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        sqlite3_reset_auto_extension();
        char start = 0;
        if (::read(go[0], &start, 1) != 1) ::_exit(255);
        ::_exit(std::min(saves_failed(path, "C", kRounds), 254));
    }
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    const int failed_here = saves_failed(path, "P", kRounds);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "saves of the other process failed";
    EXPECT_EQ(failed_here, 0) << "saves of this process failed";

    EXPECT_EQ(integrity_of(path), "ok");
    EXPECT_EQ(farm_of(path), "North");
    const int items =
        Database::open_for_reading(path).OpenRecordset(Select("XSave Items")).RecordCount();
    EXPECT_GE(items, kRounds);
    EXPECT_LE(items, 2 * kRounds);
    EXPECT_EQ(QDir(dir.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"North farm.kmd"});
}

// What the program's next wait for another program's lock does, from within that wait.
std::function<void()> next_wait;

void on_lock_wait() {
    if (std::function<void()> act = std::exchange(next_wait, nullptr)) act();
}

// What another instance's save of the farm file at `path` does once it holds the file's write
// lock on `other`, from within this process's wait for that lock: it renames its new version,
// the farm with the other program's item, over the file and lets the lock go.
std::function<void()> another_save_renaming(const QString& path, Database& other) {
    const QString saved = farm_file(path + ".saved", "North");
    Database into_saved = Database::open(saved);
    add_item(into_saved, "the other program's");
    return [path, saved, &other] {
        ASSERT_EQ(std::rename(native(saved).constData(), native(path).constData()), 0);
        other.execute("ROLLBACK");
    };
}

// Another program writes the farm file as the sqlite3 shell does (BEGIN EXCLUSIVE or BEGIN
// IMMEDIATE, a row, COMMIT), committing while a replacement of the file waits for it; or another
// instance's save renames its new file over the file under the lock the replacement waits for,
// which the replacement then holds on a file no longer in its place. No replacement renames its
// earlier copy over that write: one that asks nobody and starts from the file itself copies it
// again under the lock and keeps the write; one given the version it replaces is refused
// (`ReplacedFileChanged`), and an own write that cannot ask is left out.
TEST(FileReplacement, AWriteCommittedWhileASaveWaitsIsNeverRenamedOver) {
    // Connections open as the program's do: the tests' journal setting would wait at every
    // opening, unseen by the program's own wait, for the other program's exclusive lock.
    const test::JournalOnDisk as_the_program_opens;
    set_lock_wait_hook(on_lock_wait);
    struct Way {
        const char* how;
        // Replaces the file at `path`, decided on the version `known`; true when it did.
        std::function<bool(const QString& path, const FileStamp& known)> replace;
        bool keeps_the_write;  // else it replaces nothing
    };
    const auto add_c1 = [](Database& db) { add_item(db, "C1"); };
    const Way ways[] = {
        {"update_user_file, asking nobody",
         [&](const QString& path, const FileStamp&) {
             update_user_file(path, add_c1);
             return true;
         },
         true},
        {"update_user_file of a version",
         [&](const QString& path, const FileStamp& known) {
             update_user_file(path, add_c1, path_is_writable, &known);
             return true;
         },
         false},
        {"update_user_file_from",
         [&](const QString& path, const FileStamp& known) {
             update_user_file_from(path, path, known, add_c1);
             return true;
         },
         false},
        {"build_user_file",
         [&](const QString& path, const FileStamp& known) {
             build_user_file(path, known, farm_save_tables(), add_c1);
             return true;
         },
         false},
        {"copy_user_file",
         [&](const QString& path, const FileStamp& known) {
             const QString other = farm_file(path + ".other", "Other");
             copy_user_file(other, path, known);
             return true;
         },
         false},
        {"FileStamps::own_write",
         [&](const QString& path, const FileStamp&) {
             FileStamps stamps;
             stamps.record(path);
             return stamps.own_write(path, [&](const FileStamp* known) {
                 update_user_file(path, add_c1, path_is_writable, known);
             });
         },
         false},
    };
    const struct {
        const char* how;
        const char* begin;
        bool renames;  // else commits a row in place
    } writes[] = {
        {"BEGIN EXCLUSIVE, a row, COMMIT", "BEGIN EXCLUSIVE", false},
        {"BEGIN IMMEDIATE, a row, COMMIT", "BEGIN IMMEDIATE", false},
        {"another save's rename under its lock", "BEGIN IMMEDIATE", true},
    };
    for (const Way& way : ways)
        for (const auto& write : writes) {
            SCOPED_TRACE(std::string(way.how) + ", " + write.how);
            QTemporaryDir dir;
            const QString path = farm_file(dir.filePath("North farm.kmd"), "North");
            const FileStamp known = FileStamp::of(path);
            Database other = Database::open_user_file_alone(path);
            other.execute(QString::fromLatin1(write.begin));
            if (write.renames) {
                next_wait = another_save_renaming(path, other);
            } else {
                add_item(other, "the other program's");
                next_wait = [&other] { other.execute("COMMIT"); };
            }
            bool replaced = false;
            bool refused = false;
            try {
                replaced = way.replace(path, known);
            } catch (const ReplacedFileChanged&) {
                refused = true;
            }
            EXPECT_FALSE(next_wait) << "the replacement never waited";
            next_wait = nullptr;
            if (way.keeps_the_write) {
                EXPECT_TRUE(replaced);
                EXPECT_EQ(items_of(path), (QStringList{"the other program's", "C1"}));
            } else {
                EXPECT_FALSE(replaced && !refused) << "renamed over the other program's write";
                EXPECT_EQ(items_of(path), QStringList{"the other program's"});
                EXPECT_EQ(farm_of(path), "North");
            }
        }
    set_lock_wait_hook(nullptr);
}

// The path of each rename a save made and what another program's attempt at the replaced file's
// write lock met just before it.
std::vector<std::pair<QString, test::LockAttempt>> attempts_at_rename;

void try_the_lock_at_rename(const QString& path) {
    attempts_at_rename.emplace_back(path, test::another_program_takes_write_lock(path));
}

// From the look at the file under its lock to the rename, the lock stays held: the file is read
// through the lock's own connection, since a descriptor of it opened and closed meanwhile would
// drop every lock the process holds on it, and another program's write then begun would be
// renamed over. Another program trying to write just before the rename is refused as busy, every
// way a save replaces a user's file under the lock: the file as the save found it, the file
// written since the save copied it (copied again under the lock), the file replaced by another
// save while this one waited for its lock (the lock then taken again on the file in its place),
// a file copied onto itself.
TEST(FileReplacement, AnotherProgramIsRefusedFromTheCheckUnderTheLockToTheRename) {
    const test::JournalOnDisk as_the_program_opens;
    const auto add_c1 = [](Database& db) { add_item(db, "C1"); };
    const struct {
        const char* how;
        std::function<void(const QString& path, const QString& other)> replace;
        QStringList items_after;
    } ways[] = {
        {"update_user_file, asking nobody",
         [&](const QString& path, const QString&) { update_user_file(path, add_c1); },
         {"C1"}},
        {"update_user_file, asking nobody, the file written since its copy",
         [&](const QString& path, const QString&) {
             bool written = false;
             update_user_file(path, [&](Database& db) {
                 add_c1(db);
                 if (std::exchange(written, true)) return;
                 Database other = Database::open_user_file_alone(path);
                 add_item(other, "the other program's");
             });
         },
         {"the other program's", "C1"}},
        {"update_user_file, asking nobody, another save's file renamed over it during the wait",
         [&](const QString& path, const QString&) {
             Database other = Database::open_user_file_alone(path);
             other.execute("BEGIN IMMEDIATE");
             next_wait = another_save_renaming(path, other);
             set_lock_wait_hook(on_lock_wait);
             update_user_file(path, add_c1);
             set_lock_wait_hook(nullptr);
             EXPECT_FALSE(next_wait) << "the save never waited";
             next_wait = nullptr;
         },
         {"the other program's", "C1"}},
        {"update_user_file of a version",
         [&](const QString& path, const QString&) {
             const FileStamp known = FileStamp::of(path);
             update_user_file(path, add_c1, path_is_writable, &known);
         },
         {"C1"}},
        {"update_user_file_from",
         [&](const QString& path, const QString& other) {
             update_user_file_from(other, path, FileStamp::of(path), add_c1);
         },
         {"C1"}},
        {"build_user_file",
         [&](const QString& path, const QString&) {
             build_user_file(path, FileStamp::of(path), farm_save_tables(), add_c1);
         },
         {"C1"}},
        {"copy_user_file",
         [](const QString& path, const QString& other) {
             copy_user_file(other, path, FileStamp::of(path));
         },
         {}},
        {"copy_user_file of the file onto itself",
         [](const QString& path, const QString&) {
             copy_user_file(path, path, FileStamp::of(path));
         },
         {}},
        {"FileStamps::own_write",
         [&](const QString& path, const QString&) {
             FileStamps stamps;
             stamps.record(path);
             EXPECT_TRUE(stamps.own_write(path, [&](const FileStamp* known) {
                 update_user_file(path, add_c1, path_is_writable, known);
             }));
         },
         {"C1"}},
    };
    set_before_rename_hook(try_the_lock_at_rename);
    const auto unhook = qScopeGuard([] { set_before_rename_hook(nullptr); });
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        QTemporaryDir dir;
        const QString path = farm_file(dir.filePath("North farm.kmd"), "North");
        const QString other = farm_file(dir.filePath("other.kmd"), "North");
        attempts_at_rename.clear();

        way.replace(path, other);

        ASSERT_EQ(attempts_at_rename.size(), 1u) << "renames made";
        EXPECT_EQ(attempts_at_rename[0].first, path);
        EXPECT_EQ(attempts_at_rename[0].second, test::LockAttempt::Busy);
        EXPECT_EQ(items_of(path), way.items_after);
        // Once the save is done, the file is free to write.
        EXPECT_EQ(test::another_program_takes_write_lock(path), test::LockAttempt::Taken);
    }
}

}  // namespace
}  // namespace kestran
