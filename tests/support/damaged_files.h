#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "database.h"
#include "sqlite_file_check.h"
#include "user_database_files.h"

namespace kestran::test {

// A file named as one of the program's documents that is none, as a damaged download or a
// double-click on the wrong file gives it, or one whose disk damaged a page of it.
struct DamagedFile {
    const char* what;
    QString path;
    QString said;  // what the refusal says of the file besides its name, where it must
};

// Damages the database file at `path` as a failing disk or a bad copy does, leaving it readable:
// on the table page holding `text` (never the first page, the table list's), the second cell is
// made to point at the first one's bytes. The page then reads its first row twice and its second
// not at all, without an error, while SQLite's integrity check finds "Multiple uses for byte" of
// that page.
inline void damage_page_holding(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    ASSERT_GT(bytes.size(), 100);
    const auto two_bytes = [&bytes](qsizetype at) {
        return static_cast<uchar>(bytes[at]) << 8 | static_cast<uchar>(bytes[at + 1]);
    };
    const qsizetype page_size = two_bytes(16) == 1 ? 65536 : two_bytes(16);
    const qsizetype found = bytes.indexOf(text, page_size);
    ASSERT_GE(found, 0) << "no page after the first holds " << text.toStdString();
    const qsizetype page = found / page_size * page_size;
    ASSERT_EQ(bytes[page], 13) << "a table's leaf page";
    ASSERT_GE(two_bytes(page + 3), 2) << "two cells at least";
    bytes[page + 10] = bytes[page + 8];
    bytes[page + 11] = bytes[page + 9];
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The file at `path` replaced under its name, as another program replaces a file it saves, by a
// copy of itself with the page holding `text` damaged (`damage_page_holding`).
inline void replace_by_a_damaged_copy(const QString& path, const QByteArray& text) {
    const QString copy = path + QStringLiteral(".damaged copy");
    ASSERT_TRUE(QFile::copy(path, copy));
    damage_page_holding(copy, text);
    ASSERT_EQ(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()),
              0);
}

// A file of the program's own kind for `extension` ("kbf", "kmd", "kpp") at `path`, with one
// page damaged (`damage_page_holding`): a farm file's ticked items, or two rows of a table of
// notes beside a bookmark file's or a policy project's tables.
inline void make_file_with_damaged_page(const QString& path, const QString& extension) {
    if (extension == QLatin1String("kmd")) {
        create_farm_save_db(path);
        Database::open(path).exec_script(
            QStringLiteral("INSERT INTO [XSave Items] VALUES ('E1'), ('C1'), ('S12'), ('S13');"));
        damage_page_holding(path, "S12");
        return;
    }
    if (extension == QLatin1String("kpp"))
        create_policy_project_db(path);
    else
        create_bookmark_db(path);
    Database::open(path).exec_script(QStringLiteral(
        "CREATE TABLE [Notes] ([Note] TEXT); INSERT INTO [Notes] VALUES ('first note'), "
        "('second note');"));
    damage_page_holding(path, "second note");
}

// The start of a PNG picture: signature and header chunk of a 1 x 1 image.
inline const QByteArray kPngStart =
    QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489");

// Every kind of damaged file, each named `stem` and the kind's own word, ending `extension`
// ("kbf", "kmd", "kpp"), in `folder`. The sparse file takes no space on disk; the links lead
// from one to another and back.
inline std::vector<DamagedFile> damaged_files(const QDir& folder, const QString& extension) {
    const auto name = [&](const char* kind) {
        return folder.filePath(QStringLiteral("%1.%2").arg(QLatin1String(kind), extension));
    };
    std::vector<DamagedFile> files{
        {"an empty file", name("empty"), {}},
        {"a PNG picture", name("picture"), {}},
        {"a folder", name("folder"), {}},
        {"a named pipe", name("pipe"), {}},
        {"a 2 GB sparse file", name("sparse"), {}},
        {"a database without the tables", name("other"), {}},
        {"links that lead round", name("loop"), QString::fromLocal8Bit(std::strerror(ELOOP))},
        {"a file with a damaged page", name("page"), kFailsIntegrityCheckReason}};
    QFile(files[0].path).open(QIODevice::WriteOnly);
    QFile picture(files[1].path);
    EXPECT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write(kPngStart);
    picture.close();
    EXPECT_TRUE(folder.mkpath(files[2].path));
    EXPECT_EQ(::mkfifo(QFile::encodeName(files[3].path).constData(), 0600), 0);
    QFile sparse(files[4].path);
    EXPECT_TRUE(sparse.open(QIODevice::WriteOnly));
    EXPECT_TRUE(sparse.resize(qint64(2) << 30));
    sparse.close();
    Database::create(files[5].path).exec_script(QStringLiteral("CREATE TABLE other (a);"));
    const QString round = QStringLiteral("round.") + extension;
    EXPECT_TRUE(QFile::link(round, files[6].path));
    EXPECT_TRUE(QFile::link(QFileInfo(files[6].path).fileName(), folder.filePath(round)));
    make_file_with_damaged_page(files[7].path, extension);
    return files;
}

// What a refusal must leave of the file: its size and modification time as they were.
struct FileState {
    qint64 size = -1;
    qint64 modified_ns = -1;
    bool operator==(const FileState&) const = default;
};

inline FileState file_state(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return {};
    return {static_cast<qint64>(info.st_size),
            static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

}  // namespace kestran::test
