#include "file_install.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "file_bytes.h"

namespace kestran::update {
namespace {

using test::read_all;
using test::write_all;

TEST(FileInstallTest, CopyThenReplaceSwapsTheTargetWhole) {
    QTemporaryDir dir;
    const QString source = dir.filePath("source");
    const QString target = dir.filePath("target");
    write_all(source, QByteArray(200000, 'n'));
    write_all(target, "old");
    ASSERT_TRUE(copy_to_temp(source, part_path_of(target)));
    EXPECT_EQ(read_all(target), "old");
    ASSERT_TRUE(make_executable(part_path_of(target)));
    ASSERT_TRUE(replace_with(part_path_of(target), target));
    EXPECT_EQ(read_all(target), QByteArray(200000, 'n'));
    EXPECT_FALSE(QFile::exists(part_path_of(target)));
    EXPECT_TRUE(QFileInfo(target).permissions().testFlag(QFileDevice::ExeOwner));
    EXPECT_TRUE(QFileInfo(target).permissions().testFlag(QFileDevice::ExeOther));
}

TEST(FileInstallTest, FailuresLeaveTheTargetAndNoTemporaryFile) {
    QTemporaryDir dir;
    const QString target = dir.filePath("target");
    write_all(target, "old");
    EXPECT_FALSE(copy_to_temp(dir.filePath("absent"), part_path_of(target)));
    EXPECT_FALSE(QFile::exists(part_path_of(target)));
    EXPECT_FALSE(copy_to_temp(target, dir.filePath("no-folder/target.part")));
    write_all(part_path_of(target), "new");
    EXPECT_FALSE(replace_with(part_path_of(target), dir.filePath("no-folder/target")));
    EXPECT_FALSE(QFile::exists(part_path_of(target)));
    EXPECT_EQ(read_all(target), "old");
}

// A link (or a stale file) left under the temporary name is replaced, never written through.
TEST(FileInstallTest, ALinkPlantedAsTheTemporaryFileIsNotFollowed) {
    QTemporaryDir dir;
    const QString elsewhere = dir.filePath("elsewhere");
    const QString source = dir.filePath("source");
    const QString target = dir.filePath("target");
    write_all(source, "new");
    const std::function<bool()> installs[] = {
        [&] { return copy_to_temp(source, part_path_of(target)); },
        [&] { return write_over(target, "new"); },
    };
    for (const auto& install : installs) {
        write_all(elsewhere, "kept");
        QFile::remove(part_path_of(target));
        ASSERT_TRUE(QFile::link(elsewhere, part_path_of(target)));
        EXPECT_TRUE(install());
        EXPECT_EQ(read_all(elsewhere), "kept");
    }
    EXPECT_EQ(read_all(target), "new");
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(part_path_of(target)));
}

TEST(FileInstallTest, DatabaseLeftoversAreRemoved) {
    QTemporaryDir dir;
    const QString db = dir.filePath("kestran1.mdb");
    write_all(db, "db");
    write_all(db + "-journal", "j");
    write_all(db + "-wal", "w");
    remove_database_leftovers(db);
    EXPECT_TRUE(QFile::exists(db));
    EXPECT_FALSE(QFile::exists(db + "-journal"));
    EXPECT_FALSE(QFile::exists(db + "-wal"));
}

}  // namespace
}  // namespace kestran::update
