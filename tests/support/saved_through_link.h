#pragma once
// What a save through a symbolic link must leave: the link leading where it did, the linked file
// with its permissions, and no save's temporary (a hidden file) in any folder it touched.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace kestran::test {

inline void expect_saved_through_link(const QString& link, const QString& file, mode_t mode,
                                      const QStringList& folders) {
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), file);
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, mode);
    for (const QString& folder : folders)
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << name.toStdString();
}

}  // namespace kestran::test
