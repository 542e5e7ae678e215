#include "update_publisher.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "changed_sources.h"
#include "core_test_db.h"
#include "database_content.h"
#include "database_error.h"
#include "database_archive.h"
#include "file_bytes.h"
#include "journal_on_disk.h"
#include "qt_print.h"
#include "sqlite_file_check.h"
#include "update_signing.h"
#include "update_verifier.h"
#include "zip_entry_reader.h"

namespace kestran::downloader {
namespace {

using test::read_all;
using test::write_all;

// What the publisher prepares is what the downloader's checks accept.
TEST(UpdatePublisherTest, PackedAndSignedFolderPassesTheDownloadersChecks) {
    const test::TempCoreDatabase core;
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("update"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("dbases"));
    ASSERT_TRUE(QFile::copy(core.path(), dir.filePath("kestran1.mdb")));
    pack_database(dir.filePath("kestran1.mdb"), dir.filePath("update/kestran1.zip"));
    ASSERT_TRUE(QFile::copy(dir.filePath("kestran1.mdb"), dir.filePath("update/KESTRAN_DB1")));

    const update::KeyPair keys = update::generate_key_pair();
    QString error;
    ASSERT_TRUE(sign_update_folder(dir.filePath("update"), keys.secret_key, error))
        << error.toStdString();
    const auto manifest =
        update::UpdateVerifier(keys.public_key).verify_folder(dir.filePath("update"));
    ASSERT_TRUE(manifest);
    ASSERT_EQ(manifest->items().size(), 2u);
    EXPECT_EQ(manifest->items()[0].name, "KESTRAN_DB1");
    EXPECT_TRUE(manifest->lists_file("kestran1.zip", dir.filePath("update/kestran1.zip")));

    EXPECT_TRUE(unzip_to_dbases(dir.filePath("update/kestran1.zip"), dir.filePath("dbases")).ok);
    EXPECT_EQ(test::database_content(dir.filePath("dbases/kestran1.mdb")),
              test::database_content(core.path()));

    EXPECT_FALSE(sign_update_folder(dir.filePath("update"), keys.public_key, error));
    EXPECT_FALSE(error.isEmpty());
}

// The core database the publisher packs as another program left it, its change every CH4 factor
// doubled: the change cut short (its journal beside the file), the change committed in
// the write-ahead log beside it, the change cut short on a disk mounted read-only. The archive
// holds the database as SQLite reads it, in the rollback journal mode: the change undone, or the
// commit taken in; where the change cannot be undone nothing is packed and the failure names the
// journal. Before, the file's bytes were packed as they lay, the change never committed with them
// and the commit in the log without it.
TEST(UpdatePublisherTest, TheDatabaseIsPackedAsSQLiteReadsIt) {
    const test::JournalOnDisk as_the_program_writes;
    const QString change = "UPDATE Emissions SET CH4 = CH4 * 2";
    for (const test::SourceState& state : test::kSourceStates) {
        SCOPED_TRACE(state.what);
        const test::TempCoreDatabase committed;
        if (state.how == test::SourceLeft::CommittedInLog) committed.exec(change);
        const test::ChangedSource database(
            state.how, "kestran1.mdb",
            [](const QString& path) { ASSERT_TRUE(QFile::copy(test::TempCoreDatabase().path(), path)); },
            change);
        QTemporaryDir dir;
        const QString archive = dir.filePath("kestran1.zip");

        QString failure;
        try {
            pack_database(database.path(), archive);
        } catch (const DatabaseError& error) {
            failure = QString::fromUtf8(error.what());
        }

        if (database.readable()) {
            EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
            const QString unpacked = dir.filePath("unpacked.mdb");
            write_all(unpacked, test::zip_entry(archive, "kestran1.mdb"));
            EXPECT_EQ(test::header_journal_mode(unpacked), test::kRollbackMode);
            EXPECT_EQ(test::database_content(unpacked), test::database_content(committed.path()));
        } else {
            EXPECT_TRUE(failure.contains(unfinished_change_reason(database.path())))
                << failure.toStdString();
            EXPECT_FALSE(QFile::exists(archive));
        }
    }
}

}  // namespace
}  // namespace kestran::downloader
