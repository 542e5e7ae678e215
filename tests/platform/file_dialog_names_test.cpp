/*
 * Tests two helpers for file dialogs: appending the single extension named in a filter's "(*.ext)"
 * pattern to a path that lacks it, and finding the nearest existing folder a dialog can start in,
 * with ".." after a link resolved as the system resolves it.
 */
#include "file_dialog_names.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace kestran {
namespace {

TEST(FileDialogNames, TheFiltersOneExtensionIsAddedToANameNotEndingWithIt) {
    const struct {
        const char* path;
        const char* filter;
        const char* saved;
    } cases[] = {
        {"/f/hillside", "KESTRAN Farm Assessment (*.kmd)", "/f/hillside.kmd"},
        {"/f/hillside.kmd", "KESTRAN Farm Assessment (*.kmd)", "/f/hillside.kmd"},
        {"/f/hill.KMD", "KESTRAN Farm Assessment (*.kmd)", "/f/hill.KMD"},
        {"/f/St. Mary's", "KESTRAN Farm Assessment (*.kmd)", "/f/St. Mary's.kmd"},
        {"/f/Hill Farm v1.2", "KESTRAN Farm Assessment (*.kmd)", "/f/Hill Farm v1.2.kmd"},
        {"/f/farm.kmd.bak", "KESTRAN Farm Assessment (*.kmd)", "/f/farm.kmd.bak.kmd"},
        {"/f.d/report", "CSV file (*.csv)", "/f.d/report.csv"},
        {"/f/.hidden", "Excel (*.xlsx)", "/f/.hidden.xlsx"},
        {"/f/book", "Tables (*.csv *.txt)", "/f/book"},
        {"/f/book", "All files (*)", "/f/book"},
        {"", "CSV file (*.csv)", ""},
    };
    // A name already ending in the extension, in any letter case, is kept; a filter with several
    // patterns or only "*" adds nothing; an empty path stays empty; a dot in a folder or earlier
    // in the name is not an extension.
    for (const auto& c : cases)
        EXPECT_EQ(with_filter_extension(c.path, c.filter), c.saved) << c.path << " " << c.filter;
    EXPECT_EQ(filter_extension("Excel (*.xlsx)"), "xlsx");
    // A pattern repeated twice still counts as the one extension.
    EXPECT_EQ(filter_extension("Tables (*.csv *.csv)"), "csv");
}

TEST(FileDialogNames, ADialogStartsInTheNearestFolderThatExists) {
    QTemporaryDir dir;
    const QString documents = dir.path();
    EXPECT_EQ(existing_dialog_folder(documents), QDir::cleanPath(documents));
    // Missing folders at the end, one or more deep and with or without a trailing slash, are
    // dropped back to the folder that exists.
    EXPECT_EQ(existing_dialog_folder(documents + "/My KESTRAN Files/"), QDir::cleanPath(documents));
    EXPECT_EQ(existing_dialog_folder(documents + "/Desktop/inner"), QDir::cleanPath(documents));

    // A folder named through a link and "..": the folder the system shows there, beside the
    // folder the link leads to, not beside the link.
    const QString base = QFileInfo(documents).canonicalFilePath();
    ASSERT_TRUE(QDir(base).mkpath("here") && QDir(base).mkpath("other/inner"));
    ASSERT_TRUE(QFile::link(base + "/other/inner", base + "/here/lnk"));
    EXPECT_EQ(existing_dialog_folder(base + "/here/lnk/.."), base + "/other");
    EXPECT_EQ(existing_dialog_folder(base + "/here/lnk/../gone"), base + "/other");
}

}  // namespace
}  // namespace kestran
