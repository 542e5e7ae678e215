#include "core_database_check.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core_test_db.h"
#include "file_bytes.h"
#include "older_core_layouts.h"

namespace kestran::update {
namespace {

using test::read_all;
using test::write_all;

TEST(CoreDatabaseCheckTest, AcceptsOnlyAnIntactDatabaseWithTheCoreTables) {
    const test::TempCoreDatabase core;
    EXPECT_TRUE(is_core_database(core.path()));

    const QByteArray bytes = read_all(core.path());
    ASSERT_GT(bytes.size(), 8192);

    // Page 2 onwards overwritten: the header still says SQLite, the tables are damaged.
    QByteArray damaged = bytes;
    for (qsizetype i = 4096; i < damaged.size(); ++i) damaged[i] = char(0x5a);
    write_all(core.file_path("damaged.mdb"), damaged);
    EXPECT_FALSE(is_core_database(core.file_path("damaged.mdb")));

    write_all(core.file_path("cut.mdb"), bytes.left(bytes.size() / 2));
    EXPECT_FALSE(is_core_database(core.file_path("cut.mdb")));

    write_all(core.file_path("text.mdb"), "not a database at all");
    EXPECT_FALSE(is_core_database(core.file_path("text.mdb")));
    EXPECT_FALSE(is_core_database(core.file_path("absent.mdb")));
    EXPECT_FALSE(QFile::exists(core.file_path("absent.mdb")));

    const test::TempCoreDatabase other;
    other.exec("DROP TABLE [Calculations]");
    EXPECT_FALSE(is_core_database(other.path()));
}

// An archive's core is judged by the layout every run reads, as the copier, the tool and the
// program's start judge it: one without a table or field the runs read is none, one without a
// table no run reads is.
TEST(CoreDatabaseCheckTest, JudgesTheLayoutAsTheRunsRead) {
    for (const test::OlderCoreLayout& c : test::kOlderCoreLayouts) {
        SCOPED_TRACE(c.name);
        const test::TempCoreDatabase core;
        core.exec(QString::fromLatin1(c.change));
        EXPECT_EQ(is_core_database(core.path()), !test::refused(c));
    }
}

}  // namespace
}  // namespace kestran::update
