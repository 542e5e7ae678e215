#include "file_paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "database.h"
#include "linked_folder.h"
#include "save_temporaries.h"
#include "select.h"

namespace kestran {
namespace {

QByteArray bytes_at(const QString& path) {
    if (path.isEmpty()) return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The linked folder with, in "here", a real subfolder "sub", a link "lnkfile" to the file
// "other/x.kmd" and a link "dangling" that leads nowhere; two different files named "x.kmd", one
// beside the link, one in "other", the one the system opens at "here/lnk/../x.kmd". The tests run
// in "here".
struct FilePaths : ::testing::Test {
    QTemporaryDir dir;
    test::LinkedFolder folders{dir.path()};
    QString base = QFileInfo(dir.path()).canonicalFilePath();
    QString started_in = QDir::currentPath();

    void SetUp() override {
        ASSERT_TRUE(QDir(folders.here).mkdir("sub"));
        for (const QString& path : {folders.beside_link("x.kmd"), folders.there("x.kmd")}) {
            Database db = Database::create(path);
            db.execute("CREATE TABLE Farm (Name TEXT)");
            db.execute("INSERT INTO Farm VALUES (?)", {QFileInfo(path).dir().dirName()});
        }
        ASSERT_TRUE(QFile::link("../other/x.kmd", at("here/lnkfile")));
        ASSERT_TRUE(QFile::link("../nowhere", at("here/dangling")));
        ASSERT_TRUE(QDir::setCurrent(folders.here));
    }
    void TearDown() override { ASSERT_TRUE(QDir::setCurrent(started_in)); }
    QString at(const QString& relative) const { return base + "/" + relative; }
};

// Each path is made absolute as the system reads it: the file the system opens at the path given
// is the file at the path made, and the one it fails to open stays one it fails to open. A ".."
// after the link "lnk" leads beside the folder the link leads to, where taking ".." out as text
// led to the other "x.kmd", beside the link.
TEST_F(FilePaths, APathMadeAbsoluteNamesTheFileTheSystemOpensAtIt) {
    const struct {
        QString given;
        QString made;
    } cases[] = {
        {"lnk/../x.kmd", at("other/x.kmd")},
        {at("here/lnk/../x.kmd"), at("other/x.kmd")},
        {"lnk/./../x.kmd", at("other/x.kmd")},
        {"lnk/../new.kmd", at("other/new.kmd")},
        {"lnk/../../here/x.kmd", at("here/x.kmd")},
        {"lnk/x.kmd", at("here/lnk/x.kmd")},
        {"./sub/../x.kmd", at("here/x.kmd")},
        {"sub//./x.kmd", at("here/sub/x.kmd")},
        {"x.kmd", at("here/x.kmd")},
        {"lnkfile", at("here/lnkfile")},
        {"gone/../x.kmd", at("here/gone/../x.kmd")},
        {"x.kmd/../x.kmd", at("here/x.kmd/../x.kmd")},
        {"dangling/../x.kmd", at("here/dangling/../x.kmd")},
        {"sub/", at("here/sub")},
        {"/..", "/"},
        {"/", "/"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        const QString made = absolute_file_path(c.given);
        EXPECT_EQ(made, c.made);
        EXPECT_EQ(QFileInfo::exists(made), QFileInfo::exists(c.given));
        EXPECT_EQ(bytes_at(made), bytes_at(c.given));
    }
}

// One name for every way to a file, as the assessment list and the recent lists hold it: through
// a linked folder, a link to the file, a relative path. A file not made yet is named in its
// folder's one name, as it will be once the save makes it.
TEST_F(FilePaths, EveryWayToAFileHasOneCanonicalName) {
    const struct {
        QString given;
        QString canonical;
    } cases[] = {
        {"lnk/../x.kmd", at("other/x.kmd")},
        {at("other/x.kmd"), at("other/x.kmd")},
        {"lnkfile", at("other/x.kmd")},
        {"lnk/../../other/x.kmd", at("other/x.kmd")},
        {"x.kmd", at("here/x.kmd")},
        {"lnk/new.kmd", at("other/inner/new.kmd")},
        {"lnk/../new.kmd", at("other/new.kmd")},
        {"gone/new.kmd", at("here/gone/new.kmd")},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(canonical_file_path(c.given), c.canonical) << c.given.toStdString();
    EXPECT_EQ(folder_of_file("lnk/../x.kmd"), at("other"));
    EXPECT_EQ(folder_of_file("lnkfile"), at("here"));
}

// A database opened by a path with ".." after a link is the file the system opens there, and a
// save of it is made beside that file, never beside the link.
TEST_F(FilePaths, AFileOpenedOrSavedThroughALinkedFolderIsTheFileThere) {
    for (const QString& given : {QString("lnk/../x.kmd"), at("here/lnk/../x.kmd")}) {
        SCOPED_TRACE(given.toStdString());
        Database db = Database::open_for_reading(given);
        Recordset rs = db.OpenRecordset(Select("Farm"));
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.text("Name"), "other");
        EXPECT_EQ(save_destination(given), at("other/x.kmd"));
        const SaveTemporary temporary(given);
        EXPECT_EQ(QFileInfo(temporary.path()).path(), at("other"));
    }
}

}  // namespace
}  // namespace kestran
