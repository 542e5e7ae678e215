#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "core_test_db.h"
#include "database.h"
#include "database_content.h"
#include "database_archive.h"
#include "file_bytes.h"
#include "journal_on_disk.h"
#include "log_writer.h"
#include "qt_print.h"
#include "quill_unzip_files.h"
#include "quill_zip_files.h"
#include "zip_archive_reader.h"
#include "zip_entry_name.h"
#include "zip_writer.h"

namespace kestran::downloader {
namespace {

using test::read_all;
using test::write_all;

TEST(ZipEntryNameTest, FlatteningKeepsTheBaseNameAndRefusesUnsafeNames) {
    struct Case {
        const char* entry;
        const char* flattened;  // nullptr: refused
    };
    const Case cases[] = {
        {"kestran1.mdb", "kestran1.mdb"},
        {"data/new/kestran1.mdb", "kestran1.mdb"},
        {"data\\kestran1.mdb", "kestran1.mdb"},
        {"./kestran1.mdb", "kestran1.mdb"},
        {"", nullptr},
        {".", nullptr},
        {"..", nullptr},
        {"data/.", nullptr},
        {"../kestran1.mdb", nullptr},
        {"data/../../kestran1.mdb", nullptr},
        {"..\\kestran1.mdb", nullptr},
        {"/etc/kestran1.mdb", nullptr},
        {"\\kestran1.mdb", nullptr},
        {"C:kestran1.mdb", nullptr},
        {"c:\\data\\kestran1.mdb", nullptr},
    };
    for (const Case& c : cases) {
        const auto name = flattened_entry_name(QString::fromUtf8(c.entry));
        if (c.flattened == nullptr) {
            EXPECT_FALSE(name) << c.entry;
        } else {
            EXPECT_EQ(name.value_or("(refused)"), c.flattened) << c.entry;
        }
    }
    EXPECT_EQ(relative_entry_path("data\\new/kestran1.mdb").value_or(""), "data/new/kestran1.mdb");
}

// A program folder's dbases/ holding an old core database, and a new one to ship.
class DatabaseArchiveTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(dir_.path()).mkpath("dbases"));
        old_bytes_ = QByteArray("old database bytes");
        write_all(target(), old_bytes_);
        new_bytes_ = read_all(new_core_.path());
    }
    QString target() const { return dir_.filePath("dbases/kestran1.mdb"); }
    QString archive() const { return dir_.filePath("kestran1.zip"); }
    ArchiveInstall install() { return unzip_to_dbases(archive(), dir_.filePath("dbases")); }
    void expect_old_database_kept() {
        EXPECT_EQ(read_all(target()), old_bytes_);
        EXPECT_EQ(QDir(dir_.filePath("dbases")).entryList(QDir::Files),
                  QStringList{"kestran1.mdb"});
    }

    QTemporaryDir dir_;
    test::TempCoreDatabase new_core_;
    QByteArray old_bytes_;
    QByteArray new_bytes_;
};

TEST_F(DatabaseArchiveTest, EntryInAFolderLandsFlatInDbasesAndReplacesTheOldDatabase) {
    write_all(target() + "-journal", "stale journal");
    test::write_zip(archive(), {{"build/output/kestran1.mdb", new_bytes_}});
    const ArchiveInstall result = install();
    ASSERT_TRUE(result.ok) << result.reason.toStdString();
    EXPECT_EQ(test::database_content(target()), test::database_content(new_core_.path()));
    EXPECT_FALSE(QFile::exists(target() + "-journal"));
    EXPECT_FALSE(QFile::exists(dir_.filePath("dbases/build")));
}

// A core database last written in write-ahead mode keeps that mode in its header, its bytes
// archived as they lie: installed so, it would be read with a log and its index made beside it at
// every reading. The install writes it in the rollback journal mode the program keeps its own
// files in, with what it held, and leaves nothing beside it.
TEST_F(DatabaseArchiveTest, ADatabaseInWriteAheadModeIsInstalledInTheProgramsJournalMode) {
    const test::JournalOnDisk as_the_program_opens;
    test::committed_in_the_log_by_another(new_core_.path(), "PRAGMA user_version = 7");
    Database::open(new_core_.path()).table_names();
    ASSERT_EQ(test::header_journal_mode(new_core_.path()), test::kWriteAheadMode);
    test::write_zip(archive(), {{"kestran1.mdb", read_all(new_core_.path())}});
    const ArchiveInstall result = install();
    ASSERT_TRUE(result.ok) << result.reason.toStdString();
    EXPECT_EQ(test::header_journal_mode(target()), test::kRollbackMode);
    EXPECT_EQ(test::database_content(target()), test::database_content(new_core_.path()));
    EXPECT_EQ(QDir(dir_.filePath("dbases")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"kestran1.mdb"});
}

TEST_F(DatabaseArchiveTest, UnsafeUnexpectedOrDamagedArchivesLeaveTheOldDatabase) {
    const std::vector<std::vector<std::pair<QString, QByteArray>>> archives = {
        {{"../kestran1.mdb", new_bytes_}},
        {{"/tmp/kestran1.mdb", new_bytes_}},
        {{"C:\\kestran1.mdb", new_bytes_}},
        {{"data/../../kestran1.mdb", new_bytes_}},
        {{"kestran1.mdb", new_bytes_}, {"readme.txt", "hello"}},
        {{"other.mdb", new_bytes_}},
        {{"kestran1.mdb", new_bytes_}, {"copy/kestran1.mdb", new_bytes_}},
        {{"kestran1.mdb", "this is no database"}},
        {{"kestran1.mdb", new_bytes_.left(new_bytes_.size() / 2)}},
        {},
    };
    for (const auto& entries : archives) {
        if (entries.empty()) {
            write_all(archive(), "not a zip archive");
        } else {
            test::write_zip(archive(), entries);
        }
        const ArchiveInstall result = install();
        EXPECT_FALSE(result.ok) << (entries.empty() ? "no zip" : entries[0].first.toStdString());
        EXPECT_FALSE(result.reason.isEmpty());
        expect_old_database_kept();
    }
}

// A link planted under the name the install's temporary file once had is never written
// through, whether the archive is refused or installed: the temporary is now made under a name of
// its own, exclusively, and the link is left as it was.
TEST_F(DatabaseArchiveTest, ALinkPlantedAsTheTemporaryFileIsNotFollowed) {
    const QString elsewhere = dir_.filePath("elsewhere.txt");
    write_all(elsewhere, "kept");
    for (const QByteArray& bytes : {QByteArray("this is no database"), new_bytes_}) {
        QFile::remove(target() + ".part");
        ASSERT_TRUE(QFile::link(elsewhere, target() + ".part"));
        test::write_zip(archive(), {{"kestran1.mdb", bytes}});
        const ArchiveInstall result = install();
        EXPECT_EQ(result.ok, bytes == new_bytes_) << result.reason.toStdString();
        EXPECT_EQ(read_all(elsewhere), QByteArray("kept"));
        EXPECT_FALSE(QFileInfo(target()).isSymLink());
    }
    EXPECT_EQ(test::database_content(target()), test::database_content(new_core_.path()));
    EXPECT_EQ(QFileInfo(target() + ".part").symLinkTarget(), elsewhere);
}

// An entry larger than any database the program takes is stopped at the limit and its partial
// file removed; a few hundred kilobytes of archive must not fill the disk.
TEST_F(DatabaseArchiveTest, AnOversizedEntryIsStoppedAndRemoved) {
    test::write_zip(archive(), {{"kestran1.mdb", QByteArray(kMaxExtractedBytes + 1, '\0')}});
    ASSERT_LT(QFileInfo(archive()).size(), 2 * 1024 * 1024);
    const ArchiveInstall result = install();
    EXPECT_FALSE(result.ok);
    expect_old_database_kept();
}

// A dbases folder planted as a link to another folder: the database there is left alone.
TEST_F(DatabaseArchiveTest, ALinkedDbasesFolderIsRefusedAndTheFolderItNamesKept) {
    const QString elsewhere = dir_.filePath("elsewhere");
    ASSERT_TRUE(QDir().rename(dir_.filePath("dbases"), elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, dir_.filePath("dbases")));
    test::write_zip(archive(), {{"kestran1.mdb", new_bytes_}});
    const ArchiveInstall result = install();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.reason.contains("link")) << result.reason.toStdString();
    EXPECT_EQ(read_all(elsewhere + "/kestran1.mdb"), old_bytes_);
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files), QStringList{"kestran1.mdb"});
}

// The old database itself planted as a link to a file elsewhere: that file is left alone, and so
// is the link. A copy put in place follows a link to the file it leads to.
TEST_F(DatabaseArchiveTest, ALinkedOldDatabaseIsRefusedAndTheFileItNamesKept) {
    const QString elsewhere = dir_.filePath("elsewhere.mdb");
    ASSERT_TRUE(QFile::rename(target(), elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, target()));
    test::write_zip(archive(), {{"kestran1.mdb", new_bytes_}});
    const ArchiveInstall result = install();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.reason.contains("link")) << result.reason.toStdString();
    EXPECT_EQ(read_all(elsewhere), old_bytes_);
    EXPECT_EQ(QFileInfo(target()).symLinkTarget(), elsewhere);
}

TEST(QuillZipFilesTest, NameListStartsWithThePlaceholderAndRefusesDuplicates) {
    QuillZipFiles zip;
    EXPECT_EQ(zip.names(), QStringList{"querty"});
    EXPECT_EQ(zip.ZipFileCount(), 0);
    EXPECT_EQ(zip.RootDirectory(), "\\");
    zip.AddFile("a.txt");
    zip.AddFile("b.txt");
    EXPECT_EQ(zip.names(), (QStringList{"querty", "a.txt", "b.txt"}));
    EXPECT_EQ(zip.ZipFileCount(), 2);

    try {
        zip.AddFile("a.txt");
        FAIL() << "a duplicate was added";
    } catch (const ZipListError& error) {
        EXPECT_EQ(error.number(), -2147219503);
        EXPECT_EQ(error.source(), "QuillZip::AddFile");
        EXPECT_EQ(error.description(), "File is already in Zip List");
    }
    zip.RemoveFile("a.txt");
    try {
        zip.RemoveFile("a.txt");
        FAIL() << "an unlisted name was removed";
    } catch (const ZipListError& error) {
        EXPECT_EQ(error.number(), -2147219502);
        EXPECT_EQ(error.source(), "QuillZip::RemoveFile");
        EXPECT_EQ(error.description(), "File is not in Zip List");
    }
    EXPECT_EQ(zip.ZipFileCount(), 1);
}

TEST(QuillZipFilesTest, ArchiveIsReadBackByTheExtractor) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("src/sub"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("out"));
    write_all(dir.filePath("src/one.txt"), "first file");
    write_all(dir.filePath("src/sub/two.txt"), QByteArray(70000, 't'));

    QuillZipFiles zip;
    zip.setRootDirectory(dir.filePath("src"));
    zip.setZipFileName(dir.filePath("made.zip"));
    zip.AddFile("one.txt");
    zip.AddFile("sub\\two.txt");
    EXPECT_EQ(zip.MakeZipFile(), 0);
    EXPECT_TRUE(zip.GetLastMessage().isEmpty());
    EXPECT_EQ(ZipArchiveReader(dir.filePath("made.zip")).entry_names(),
              (QStringList{"one.txt", "sub/two.txt"}));

    QuillUnzipFiles unzip;
    unzip.setHonorDirectories(false);
    ASSERT_EQ(unzip.Unzip(dir.filePath("made.zip"), dir.filePath("out")), unzip_result::Ok);
    EXPECT_EQ(read_all(dir.filePath("out/one.txt")), "first file");
    EXPECT_EQ(read_all(dir.filePath("out/two.txt")), QByteArray(70000, 't'));
    EXPECT_FALSE(QFile::exists(dir.filePath("out/sub")));
}

// The placeholder names no file, whether it is listed or not; once a caller has removed it,
// every listed name is a file to archive, the first as well, and a name "querty" added after
// that is a file like any other. Each archive is read back: its entries and their bytes.
TEST(QuillZipFilesTest, EveryListedFileIsArchivedWithOrWithoutThePlaceholder) {
    const struct {
        const char* name;
        std::function<void(QuillZipFiles&)> list;
        QStringList archived;
    } cases[] = {
        {"the placeholder kept",
         [](QuillZipFiles& zip) {
             zip.AddFile("one.txt");
             zip.AddFile("two.txt");
         },
         {"one.txt", "two.txt"}},
        {"the placeholder removed first",
         [](QuillZipFiles& zip) {
             zip.RemoveFile("querty");
             zip.AddFile("one.txt");
             zip.AddFile("two.txt");
         },
         {"one.txt", "two.txt"}},
        {"the placeholder removed after the files were added",
         [](QuillZipFiles& zip) {
             zip.AddFile("one.txt");
             zip.AddFile("two.txt");
             zip.RemoveFile("querty");
         },
         {"one.txt", "two.txt"}},
        {"a file named querty listed after the placeholder was removed",
         [](QuillZipFiles& zip) {
             zip.RemoveFile("querty");
             zip.AddFile("querty");
             zip.AddFile("one.txt");
         },
         {"querty", "one.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkpath("src"));
        ASSERT_TRUE(QDir(dir.path()).mkpath("out"));
        for (const char* file : {"one.txt", "two.txt", "querty"})
            write_all(dir.filePath(QStringLiteral("src/") + file),
                      QByteArray("bytes of ") + file);
        QuillZipFiles zip;
        zip.setRootDirectory(dir.filePath("src"));
        zip.setZipFileName(dir.filePath("made.zip"));
        c.list(zip);
        ASSERT_EQ(zip.MakeZipFile(), 0);
        const ZipArchiveReader archive(dir.filePath("made.zip"));
        ASSERT_TRUE(archive.is_open());
        ASSERT_EQ(archive.entry_names(), c.archived);
        for (int i = 0; i < c.archived.size(); ++i) {
            const QString out = dir.filePath(QStringLiteral("out/") + c.archived[i]);
            ASSERT_TRUE(archive.extract(i, out));
            EXPECT_EQ(read_all(out), QByteArray("bytes of ") + c.archived[i].toLatin1());
        }
    }
}

TEST(QuillZipFilesTest, FailuresThrowAndKeepAnEarlierArchive) {
    QTemporaryDir dir;
    write_all(dir.filePath("one.txt"), "x");
    write_all(dir.filePath("made.zip"), "earlier archive");
    QuillZipFiles zip;
    zip.setRootDirectory(dir.path());
    zip.setZipFileName(dir.filePath("made.zip"));
    zip.AddFile("one.txt");
    zip.AddFile("absent.txt");
    EXPECT_THROW(
        {
            try {
                zip.MakeZipFile();
            } catch (const ZipListError& error) {
                EXPECT_EQ(error.source(), "QuillZipFiles::MakeZipFile");
                throw;
            }
        },
        ZipListError);
    EXPECT_EQ(read_all(dir.filePath("made.zip")), "earlier archive");

    QuillZipFiles full;
    full.setRootDirectory(dir.path());
    full.setZipFileName(dir.filePath("full.zip"));
    for (int i = 0; i < QuillZipFiles::kMaxEntries; ++i) full.AddFile(QString("f%1").arg(i));
    EXPECT_EQ(full.ZipFileCount(), 100);
    EXPECT_THROW(full.MakeZipFile(), ZipListError);
    EXPECT_FALSE(QFile::exists(dir.filePath("full.zip")));
}

class QuillUnzipFilesTest : public testing::Test {
  protected:
    void SetUp() override {
        test::write_zip(dir_.filePath("a.zip"), {{"top.txt", "top"}, {"d/e/deep.txt", "deep"}});
        ASSERT_TRUE(QDir(dir_.path()).mkpath("x"));
        ASSERT_TRUE(QDir(dir_.path()).mkpath("y"));
    }
    QTemporaryDir dir_;
};

TEST_F(QuillUnzipFilesTest, DefaultsAndArgumentsThatReplaceTheProperties) {
    QuillUnzipFiles unzip;
    EXPECT_EQ(unzip.MessageLevel(), 2);
    EXPECT_TRUE(unzip.HonorDirectories());
    EXPECT_TRUE(unzip.OverWriteFiles());
    EXPECT_TRUE(unzip.CaseSensitive());
    EXPECT_FALSE(unzip.TestZip());
    EXPECT_TRUE(unzip.ZipFileName().isEmpty());

    unzip.setZipFileName(dir_.filePath("a.zip"));
    unzip.setExtractDir(dir_.filePath("x"));
    ASSERT_EQ(unzip.Unzip("", ""), unzip_result::Ok);
    EXPECT_EQ(read_all(dir_.filePath("x/d/e/deep.txt")), "deep");

    ASSERT_EQ(unzip.Unzip("", dir_.filePath("y")), unzip_result::Ok);
    EXPECT_EQ(unzip.ExtractDir(), dir_.filePath("y"));
    EXPECT_EQ(read_all(dir_.filePath("y/top.txt")), "top");
}

TEST_F(QuillUnzipFilesTest, OverwriteTestAndUnsafeArchives) {
    QuillUnzipFiles unzip;
    unzip.setHonorDirectories(false);
    write_all(dir_.filePath("x/top.txt"), "kept");
    unzip.setOverWriteFiles(false);
    ASSERT_EQ(unzip.Unzip(dir_.filePath("a.zip"), dir_.filePath("x")), unzip_result::Ok);
    EXPECT_EQ(read_all(dir_.filePath("x/top.txt")), "kept");
    EXPECT_EQ(read_all(dir_.filePath("x/deep.txt")), "deep");

    unzip.setTestZip(true);
    ASSERT_EQ(unzip.Unzip("", dir_.filePath("y")), unzip_result::Ok);
    EXPECT_TRUE(QDir(dir_.filePath("y")).isEmpty());

    unzip.setTestZip(false);
    test::write_zip(dir_.filePath("bad.zip"), {{"fine.txt", "fine"}, {"../escape.txt", "no"}});
    EXPECT_EQ(unzip.Unzip(dir_.filePath("bad.zip"), dir_.filePath("y")), unzip_result::UnsafeEntry);
    EXPECT_FALSE(unzip.GetLastMessage().isEmpty());
    EXPECT_TRUE(QDir(dir_.filePath("y")).isEmpty());
    EXPECT_FALSE(QFile::exists(dir_.filePath("escape.txt")));
    EXPECT_EQ(unzip.Unzip(dir_.filePath("absent.zip"), ""), unzip_result::NoArchive);
}

// No entry is written through a linked folder, the extraction folder included, and such an
// archive is refused before any of it is written.
TEST_F(QuillUnzipFilesTest, ALinkedFolderOnAnEntrysWayRefusesTheArchive) {
    ASSERT_TRUE(QDir(dir_.path()).mkpath("elsewhere"));
    ASSERT_TRUE(QFile::link(dir_.filePath("elsewhere"), dir_.filePath("linked")));
    ASSERT_TRUE(QFile::link(dir_.filePath("elsewhere"), dir_.filePath("x/d")));
    const struct {
        const char* folder;
        const char* written_first;  // an entry that would come before the refused one
    } cases[] = {{"linked", nullptr}, {"x", "x/top.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        QuillUnzipFiles unzip;
        EXPECT_EQ(unzip.Unzip(dir_.filePath("a.zip"), dir_.filePath(c.folder)),
                  unzip_result::UnsafeEntry);
        EXPECT_TRUE(unzip.GetLastMessage().contains("link"));
        EXPECT_TRUE(QDir(dir_.filePath("elsewhere")).isEmpty());
        if (c.written_first != nullptr) {
            EXPECT_FALSE(QFile::exists(dir_.filePath(c.written_first)));
        }
    }
}

// Entries each within the single-entry bound that together pass the whole-archive bound: a
// small archive is refused before it writes anything.
TEST_F(QuillUnzipFilesTest, AnArchiveThatWouldUnpackPastTheBoundWritesNothing) {
    const QByteArray zeros(100 * 1024 * 1024, '\0');
    ASSERT_GT(3 * qint64(zeros.size()), kMaxArchiveBytes);
    ASSERT_LT(zeros.size(), kMaxExtractedBytes);
    test::write_zip(dir_.filePath("bomb.zip"),
                    {{"a.bin", zeros}, {"b.bin", zeros}, {"c.bin", zeros}});
    ASSERT_LT(QFileInfo(dir_.filePath("bomb.zip")).size(), 2 * 1024 * 1024);
    QuillUnzipFiles unzip;
    EXPECT_EQ(unzip.Unzip(dir_.filePath("bomb.zip"), dir_.filePath("x")), unzip_result::DiskError);
    EXPECT_FALSE(unzip.GetLastMessage().isEmpty());
    EXPECT_TRUE(QDir(dir_.filePath("x")).isEmpty());
}

}  // namespace
}  // namespace kestran::downloader
