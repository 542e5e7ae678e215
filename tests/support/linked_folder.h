#pragma once
// A folder holding a link to a folder elsewhere, where a ".." after the link leads beside the
// folder the link leads to: "lnk/../x.kmd" given in "here" is "other/x.kmd" to the system, while
// the same path with ".." taken out as text is "here/x.kmd", a file of its own.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace kestran::test {

struct LinkedFolder {
    // Makes "here", "other/inner" and the link "here/lnk" to "other/inner" in `root`.
    explicit LinkedFolder(const QString& root) {
        const QString base = QFileInfo(root).canonicalFilePath();
        EXPECT_TRUE(QDir(base).mkpath(QStringLiteral("here")) &&
                    QDir(base).mkpath(QStringLiteral("other/inner")));
        here = base + QStringLiteral("/here");
        other = base + QStringLiteral("/other");
        EXPECT_TRUE(QFile::link(other + QStringLiteral("/inner"), here + QStringLiteral("/lnk")));
    }
    // The path given in `here` that the system reads as `there(name)`.
    static QString through_link(const QString& name) { return QStringLiteral("lnk/../") + name; }
    QString beside_link(const QString& name) const { return here + QLatin1Char('/') + name; }
    QString there(const QString& name) const { return other + QLatin1Char('/') + name; }

    // Runs `work` with `here` as the working folder, as a program started there; the working
    // folder is put back after it.
    template <typename Work>
    auto in_here(Work work) const {
        struct Back {
            QString folder = QDir::currentPath();
            ~Back() { QDir::setCurrent(folder); }
        } back;
        EXPECT_TRUE(QDir::setCurrent(here));
        return work();
    }

    QString here;
    QString other;
};

}  // namespace kestran::test
