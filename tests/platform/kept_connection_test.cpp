// Connections kept between reads (held, handed again to later openers of the file, kept by the
// memo of values worked from a file) read a database file as it stands when they read, also when
// another copy was laid over it in place carrying the change count of the content before it.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

#include "database.h"
#include "database_content_memo.h"
#include "file_laid_over.h"

namespace kestran {
namespace {

class KeptConnection : public testing::Test {
  public:
    QTemporaryDir dir;

    // A file of one table holding `value`, written by the same two commits whatever the value,
    // so that two files made so carry the same change count and size.
    QString made(const QString& name, int value) {
        const QString path = dir.filePath(name);
        Database db = Database::create(path);
        db.exec_script(QStringLiteral("CREATE TABLE t (v INTEGER)"));
        db.execute(QStringLiteral("INSERT INTO t VALUES (?)"), {value});
        return path;
    }
};

long long value_in(Database db) {
    return db.OpenRecordset(Select(QStringLiteral("t"))).whole(QStringLiteral("v"));
}

long long held_value(const std::optional<Database>& held, const QString&) {
    return value_in(*held);
}

long long later_readers_value(const std::optional<Database>&, const QString& path) {
    return value_in(Database::open_for_reading(path));
}

long long worked_value(const std::optional<Database>&, const QString& path) {
    Database db = Database::open_for_reading(path);
    return worked_once_for_content(db, QStringLiteral("value"),
                                   [](Database& on) { return QString::number(value_in(on)); })
        .toLongLong();
}

// Each way a connection is kept: the file holds 1, then a copy holding 2, made alike, is laid
// over it in place, and again with the file's modification time put back (`touch -r`), its size
// being the same; the next read reads 2. Before, each read 1 again: the engine kept its pages,
// the header's change count being the same (with the time put back, until the file's change time
// was among its marks).
TEST_F(KeptConnection, EveryKeptConnectionReadsAFileCopiedOverInPlaceAsTheCopy) {
    const struct {
        const char* kept;
        // Opens the connection the test keeps from before the copy is laid; none when null.
        Database (*keep)(const QString& path);
        long long (*read)(const std::optional<Database>& kept, const QString& path);
    } kHolders[] = {
        {"held, read only", Database::open_for_reading, held_value},
        {"held, a user's file", Database::open_user_file, held_value},
        {"held, the program's own", Database::open, held_value},
        {"handed again to a later reader", Database::open_for_reading, later_readers_value},
        {"kept for a value worked once for the file's content", nullptr, worked_value},
    };
    for (const auto& holder : kHolders) {
        for (const test::LaidTimes laid : {test::LaidTimes::Written, test::LaidTimes::PutBack}) {
            SCOPED_TRACE(std::string(holder.kept) +
                         (laid == test::LaidTimes::PutBack ? ", times put back" : ""));
            const QString path = made(QStringLiteral("file.mdb"), 1);
            const QString copy = made(QStringLiteral("copy.mdb"), 2);
            ASSERT_EQ(test::change_count(copy), test::change_count(path));
            std::optional<Database> kept;
            if (holder.keep) kept = holder.keep(path);
            EXPECT_EQ(holder.read(kept, path), 1);
            test::lay_over_in_place(copy, path, laid);
            EXPECT_EQ(holder.read(kept, path), 2);
            QFile::remove(path);
            QFile::remove(copy);
        }
    }
}

// A connection reads its own writes without being opened again: what it holds beside the file (a
// temporary table) stays, in a transaction and out of one.
TEST_F(KeptConnection, AConnectionsOwnWritesLeaveItAsItIs) {
    const QString path = made(QStringLiteral("file.mdb"), 1);
    Database db = Database::open(path);
    db.execute(QStringLiteral("CREATE TEMP TABLE beside (x)"));
    db.execute(QStringLiteral("UPDATE t SET v = 2"));
    EXPECT_EQ(value_in(Database::open(path)), 2);
    {
        Transaction transaction(db);
        db.execute(QStringLiteral("UPDATE t SET v = 3"));
        transaction.commit();
    }
    {
        Transaction transaction(db);
        db.execute(QStringLiteral("UPDATE t SET v = 4"));
    }
    EXPECT_EQ(value_in(db), 3);
    EXPECT_NO_THROW(db.execute(QStringLiteral("INSERT INTO beside VALUES (1)")));
}

// A file replaced under its name by another (a rename, as an update installs one): the connection
// held reads the new file, and later openers of the file are handed that same connection, never
// one kept under the inode the file no longer has.
TEST_F(KeptConnection, AConnectionHeldAcrossAReplacementIsSharedUnderTheFileNow) {
    const QString path = made(QStringLiteral("file.mdb"), 1);
    const Database held = Database::open_for_reading(path);
    EXPECT_EQ(value_in(held), 1);
    const QString update = made(QStringLiteral("update.mdb"), 2);
    ASSERT_EQ(
        std::rename(QFile::encodeName(update).constData(), QFile::encodeName(path).constData()), 0);
    EXPECT_EQ(value_in(held), 2);
    EXPECT_EQ(Database::open_for_reading(path).handle(), held.handle());
}

}  // namespace
}  // namespace kestran
