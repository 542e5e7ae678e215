#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cerrno>
#include <cstring>
#include <vector>

#include "database.h"

namespace kestran::test {

// A file named as one of the program's documents that is none, as a damaged download or a
// double-click on the wrong file gives it.
struct DamagedFile {
    const char* what;
    QString path;
    QString said;  // what the refusal says of the file besides its name, where it must
};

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
        {"links that lead round", name("loop"), QString::fromLocal8Bit(std::strerror(ELOOP))}};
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
