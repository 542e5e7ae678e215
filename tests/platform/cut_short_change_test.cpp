#include "cut_short_change.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "database.h"
#include "database_file_access.h"
#include "journal_on_disk.h"
#include "killed_writer.h"
#include "refused_lock_attempts.h"
#include "sqlite_file_check.h"

namespace kestran {
namespace {

// A file of the program's own holding the texts of `rows`, each beside 5000 bytes, so that each
// row fills pages of its own.
QString own_file(const QTemporaryDir& dir, const char* name,
                 std::initializer_list<const char*> rows) {
    const QString path = dir.filePath(QString::fromUtf8(name));
    Database db = Database::create(path);
    db.exec_script(QStringLiteral("CREATE TABLE t (a TEXT, b BLOB)"));
    for (const char* row : rows)
        db.execute(QStringLiteral("INSERT INTO t VALUES (?, zeroblob(5000))"),
                   {QString::fromUtf8(row)});
    return path;
}

QStringList rows_of(const QString& path) {
    QStringList rows;
    Database db = Database::open(path);
    for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("t"))); !rs.Eof(); rs.MoveNext())
        rows << rs.text(QStringLiteral("a"));
    return rows;
}

// A change cut short in a file of the program's own is played back, the file byte for byte as
// before the change and the journal gone. A writer still at work (another process stopped inside
// its transaction, holding the file's lock) is left alone: its change stays in the file and its
// journal beside it, for it to commit or undo, and the file is told as in use after one wait for
// the lock, as long as an ordinary reading's (as many refused attempts at the lock), so that the
// opening that follows need not wait again; once the writer is killed, its change is undone.
TEST(CutShortChange, AChangeCutShortIsUndoneAndAWriterAtWorkLeftAloneAfterOneWait) {
    const test::JournalOnDisk as_the_program_writes;
    QTemporaryDir dir;
    const QString path = own_file(dir, "kestran1.mdb", {"core", "core"});
    const QString journal = path + QStringLiteral("-journal");
    const QByteArray before = test::read_all(path);
    test::WriterAtWork writer(path, QStringLiteral("UPDATE t SET a = 'saved half way'"));
    const QByteArray at_work = test::read_all(path);

    test::RefusedLockAttempts attempts;
    const int one_wait =
        attempts.during([&] { EXPECT_THROW(Database::open_for_reading(path), DatabaseError); });
    EXPECT_GT(one_wait, 1);
    const int finishing = attempts.during([&] {
        try {
            finish_cut_short_change(path);
            ADD_FAILURE() << "a file held past the wait was not told as in use";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), file_in_use_text(path));
        }
    });
    EXPECT_EQ(finishing, one_wait);
    EXPECT_EQ(test::read_all(path), at_work);
    EXPECT_TRUE(QFile::exists(journal));

    writer.kill();
    finish_cut_short_change(path);
    EXPECT_EQ(test::read_all(path), before);
    EXPECT_FALSE(QFile::exists(journal));
}

// The admin console's working copy, cut short while a step wrote it, is replaced by a new copy of
// the core: the journal beside it is the old file's, and is undone before the copy takes its
// place. Before, it stayed beside the copy, and the next connection that may write it played the
// old file's pages back into the copy: its rows read "earlier" again.
TEST(CutShortChange, ACopyPutInThePlaceOfAFileCutShortIsReadAsTheCopy) {
    const test::JournalOnDisk as_the_program_writes;
    QTemporaryDir dir;
    const QString core = own_file(dir, "kestran1.mdb", {"core", "core"});
    const QString copy = own_file(dir, "working copy.mdb", {"earlier", "earlier"});
    test::cut_short_by_a_killed_writer(copy, QStringLiteral("UPDATE t SET a = 'saved half way'"));

    replace_with_database_copy(core, copy);
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral("-journal")));
    EXPECT_EQ(rows_of(copy), (QStringList{"core", "core"}));
}

}  // namespace
}  // namespace kestran
