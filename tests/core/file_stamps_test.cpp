// What this instance knows of a file it works on, and the question a save asks when another
// instance changed the file since.

#include "file_stamps.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>

#include "database.h"
#include "dialog_service.h"
#include "file_replacement.h"
#include "journal_on_disk.h"
#include "log_writer.h"
#include "msgbox_default_button.h"
#include "user_database_files.h"

namespace kestran {
namespace {

std::filesystem::path native(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).constData());
}

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class FileStampsTest : public testing::Test {
  protected:
    FileStampsTest() { write(path, "0123456789"); }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Farm.kmd"));
    FileStamps stamps;
    ScriptedDialogService dialogs;
};

// What another instance may do to the file after this one read it; each counts as a change,
// the same bytes put back under the old modification time among them (the hash finds it), and a
// commit into the write-ahead log beside it.
TEST_F(FileStampsTest, EveryChangeByAnotherIsFoundAndNothingElse) {
    struct Case {
        const char* what;
        std::function<void(const QString&)> change;
        bool changed;
    };
    const Case cases[] = {
        {"nothing", [](const QString&) {}, false},
        {"only read", [](const QString& p) { FileStamp::of(p); }, false},
        {"longer", [](const QString& p) { write(p, "0123456789a"); }, true},
        {"same size, new content, old time",
         [](const QString& p) {
             const auto time = std::filesystem::last_write_time(native(p));
             write(p, "0123456780");
             std::filesystem::last_write_time(native(p), time);
         },
         true},
        {"same content, new time",
         [](const QString& p) {
             const auto time = std::filesystem::last_write_time(native(p));
             std::filesystem::last_write_time(native(p), time + std::chrono::seconds(5));
         },
         true},
        {"replaced by a rename",
         [](const QString& p) {
             write(p + QStringLiteral(".new"), "9876543210");
             std::filesystem::rename(native(p + QStringLiteral(".new")), native(p));
         },
         true},
        {"removed", [](const QString& p) { QFile::remove(p); }, true},
        // Another SQLite program in write-ahead mode commits into the log beside the file and
        // leaves the file itself as it was; an empty log holds no commit.
        {"its log written", [](const QString& p) { write(p + QStringLiteral("-wal"), "commit"); },
         true},
        {"an empty log made", [](const QString& p) { write(p + QStringLiteral("-wal"), ""); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path + QStringLiteral("-wal"));
        write(path, "0123456789");
        stamps.record(path);
        c.change(path);
        EXPECT_EQ(stamps.changed_on_disk(path), c.changed);
    }
}

// A file this instance never read is not its to guard; one path of the file is as good as any.
TEST_F(FileStampsTest, AFileIsKnownByEveryNameAndOnlyOnceRecorded) {
    EXPECT_FALSE(stamps.changed_on_disk(path));
    EXPECT_EQ(stamps.check_before_save(path, dialogs).check, SaveCheck::Write);
    stamps.record(path);
    const QString link = dir.filePath(QStringLiteral("link.kmd"));
    ASSERT_TRUE(QFile::link(path, link));
    EXPECT_TRUE(stamps.knows(link));
    write(link, "changed through the link");
    EXPECT_TRUE(stamps.changed_on_disk(path));
    EXPECT_TRUE(stamps.changed_on_disk(dir.path() + QStringLiteral("/./Farm.kmd")));
    stamps.forget(link);
    EXPECT_FALSE(stamps.knows(path));
    EXPECT_FALSE(stamps.changed_on_disk(path));
    EXPECT_TRUE(dialogs.asked().empty());
}

// Unchanged: no question. Changed: one question, its answer deciding the save.
TEST_F(FileStampsTest, TheQuestionAndEachAnswer) {
    stamps.record(path);
    EXPECT_EQ(stamps.check_before_save(path, dialogs).check, SaveCheck::Write);
    EXPECT_TRUE(dialogs.asked().empty());

    write(path, "written by the other instance");
    const std::pair<int, SaveCheck> answers[] = {{msgbox::Yes, SaveCheck::Write},
                                                 {msgbox::No, SaveCheck::SaveAs},
                                                 {msgbox::Cancel, SaveCheck::Cancel}};
    for (const auto& [answer, check] : answers) {
        dialogs.answer_msgbox(answer);
        EXPECT_EQ(stamps.check_before_save(path, dialogs).check, check);
    }
    ASSERT_EQ(dialogs.asked().size(), 3u);
    const auto& asked = dialogs.asked().front();
    EXPECT_EQ(asked.title, QStringLiteral("File changed"));
    // Cancel is the default button: Enter never replaces the other instance's work.
    EXPECT_EQ(asked.style, msgbox::YesNoCancel + msgbox::Exclamation + msgbox::DefaultButton3);
    EXPECT_TRUE(asked.prompt.contains(QStringLiteral("\"%1\"").arg(path)));
    // Asking writes nothing and keeps what is known: the file is still found changed.
    EXPECT_TRUE(stamps.changed_on_disk(path));
}

// A write of the program's own (results after a run) moves the record along when the file was
// as recorded; into a file another changed since it writes nothing, since it cannot ask.
TEST_F(FileStampsTest, AnOwnWriteKeepsTheRecordTrueAndLeavesAnothersChangeAlone) {
    stamps.record(path);
    EXPECT_TRUE(stamps.own_write(path, [this](const FileStamp*) { write(path, "results added"); }));
    EXPECT_FALSE(stamps.changed_on_disk(path));

    write(path, "the other instance's save");
    bool ran = false;
    EXPECT_FALSE(stamps.own_write(path, [&](const FileStamp*) { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(stamps.changed_on_disk(path));

    const QString unknown = dir.filePath(QStringLiteral("Other.kmd"));
    EXPECT_TRUE(stamps.own_write(unknown, [&](const FileStamp*) { write(unknown, "results"); }));
    EXPECT_FALSE(stamps.knows(unknown));
}

// A save starts from the version this instance knows: the file itself while it is as recorded,
// a copy of the recorded bytes once another changed or removed it, and each record takes the
// version then on disk.
TEST_F(FileStampsTest, TheKnownVersionIsTheOneRecorded) {
    const auto bytes = [](const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    stamps.record(path);
    EXPECT_EQ(stamps.known_version(path), path);
    for (const auto& change : {std::function<void()>([this] { write(path, "the other's"); }),
                               std::function<void()>([this] { QFile::remove(path); })}) {
        change();
        const QString known = stamps.known_version(path);
        EXPECT_NE(known, path);
        EXPECT_EQ(bytes(known), "0123456789");
    }
    write(path, "this instance's next save");
    stamps.record(path);
    EXPECT_EQ(stamps.known_version(path), path);
    write(path, "the other's again");
    EXPECT_EQ(bytes(stamps.known_version(path)), "this instance's next save");
    stamps.forget(path);
    EXPECT_EQ(stamps.known_version(path), path);
}

// The cows of the farm file at `path` (data item 1), and its items, as any reader reads them.
QString cows_of(const QString& path) {
    Database db = Database::open_for_reading(path);
    Recordset rs = db.OpenRecordset(Select(QStringLiteral("XSave Data")));
    return rs.Eof() ? QString() : rs.text(QStringLiteral("User Data"));
}
QStringList items_of(const QString& path) {
    QStringList items;
    Database db = Database::open_for_reading(path);
    for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("XSave Items"))); !rs.Eof();
         rs.MoveNext())
        items << rs.text(QStringLiteral("Numbers"));
    return items;
}

// Another SQLite program keeps the farm file in write-ahead mode and commits into its log (the
// cows set to 777) while this instance holds the file, whose cows it saves as 100; the file was
// in the rollback mode when this instance read it, or in write-ahead mode already, a commit (an
// item) in its log. The file's own bytes stay as they were; its log does not. The save asks "File
// changed" as for any other change, and once allowed writes this instance's version, the item it
// read from the log with it: the file holds what was saved, in the rollback journal mode, no log
// or index beside it, and still once the other program has ended. Before, the stamp took the
// file's bytes alone: the save asked nothing and replaced the file, and the other program's log,
// left beside the new file, was read into it at the next opening, 777 in place of the saved 100
// without a word.
TEST(FileStampsOfALog, ASaveOverACommitInTheLogAsksAndWritesWhatWasSaved) {
    const test::JournalOnDisk as_the_program_writes;
    for (const bool log_when_read : {false, true}) {
        SCOPED_TRACE(log_when_read ? "in write-ahead mode when read" : "in rollback mode when read");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Farm.kmd"));
        create_farm_save_db(path);
        Database::open(path).execute(QStringLiteral("INSERT INTO [XSave Data] VALUES (1, 50)"));
        if (log_when_read)
            test::committed_in_the_log_by_another(
                path, QStringLiteral("INSERT INTO [XSave Items] VALUES ('From the log')"));
        FileStamps stamps;
        stamps.record(path);
        EXPECT_FALSE(stamps.changed_on_disk(path));

        test::LogWriterAtWork other(path,
                                    QStringLiteral("UPDATE [XSave Data] SET [User Data] = 777"));
        EXPECT_TRUE(stamps.changed_on_disk(path));
        ScriptedDialogService dialogs;
        dialogs.answer_msgbox(msgbox::Yes);
        const SaveCheck done =
            stamps.checked_save(path, dialogs, [&](const FileStamp& replaced) {
                update_user_file_from(stamps.known_version(path), path, replaced, [](Database& db) {
                    db.execute(QStringLiteral("UPDATE [XSave Data] SET [User Data] = 100"));
                });
            });

        EXPECT_EQ(done, SaveCheck::Write);
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked()[0].title, kFileChangedTitle);
        const QStringList saved_items =
            log_when_read ? QStringList{QStringLiteral("From the log")} : QStringList{};
        for (const bool other_ended : {false, true}) {
            if (other_ended) other.kill();
            EXPECT_EQ(cows_of(path), QStringLiteral("100"));
            EXPECT_EQ(items_of(path), saved_items);
            EXPECT_EQ(test::header_journal_mode(path), test::kRollbackMode);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                      QStringList{QStringLiteral("Farm.kmd")});
        }
    }
}

}  // namespace
}  // namespace kestran
