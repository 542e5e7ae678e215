#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>

#include "csv_export.h"
#include "file_bytes.h"
#include "file_size_limit.h"
#include "page_writer.h"
#include "report_test_pages.h"

namespace kestran {
namespace {

// A one-column grid whose CSV is `bytes` long: rows of 98 letters, each written as 98 + 2 quotes
// + CR LF = 102 bytes.
Grid grid_of_bytes(int bytes) {
    Grid grid(bytes / 102, 1);
    for (int row = 0; row < grid.Rows(); ++row)
        grid.setTextMatrix(row, 0, QString(98, QLatin1Char('a' + row % 26)));
    return grid;
}

// Writes the grid's text as a page of one line per row; the page's error when it failed.
QString write_page(const QString& path, const Grid& grid) {
    PageWriter page;
    if (!page.open(path)) return page.error();
    for (int row = 0; row < grid.Rows(); ++row) page.line(grid.TextMatrix(row, 0));
    return page.close() ? QString() : page.error();
}

// Every writer through a save file, onto a disk that fills at half the file: a CSV export and a
// page, each small enough to stay in the save file's 16 KB buffer until it is put in place, or
// larger, over no file or over an earlier one. Each says it failed and why, the earlier file
// keeps its bytes, no new file appears and nothing is left beside it; without the limit the same
// writes are whole.
TEST(SaveFileWriters, AFileCutShortByAFullDiskIsToldAndLeavesTheEarlierFile) {
    const struct {
        const char* writer;
        std::function<QString(const QString& path, const Grid& grid)> write;
        int row_bytes;  // CSV: 98 letters, 2 quotes, CR LF; a page's line: 98 letters, CR LF
    } writers[] = {
        {"CSV export",
         [](const QString& path, const Grid& grid) {
             QString error;
             return write_csv_file(path, grid, &error) ? QString() : error;
         },
         102},
        {"page", write_page, 100},
    };
    const struct {
        const char* size;
        int bytes;
    } sizes[] = {{"under 16 KB", 6 * 1024}, {"over 16 KB", 60 * 1024}};
    const QByteArray earlier = "the earlier file\r\n";
    for (const auto& writer : writers) {
        for (const auto& size : sizes) {
            for (const bool existing : {false, true}) {
                SCOPED_TRACE(std::string(writer.writer) + ", " + size.size +
                             (existing ? ", over an earlier file" : ", new file"));
                QTemporaryDir dir;
                const QString path = dir.filePath(QStringLiteral("out.csv"));
                if (existing) test::write_all(path, earlier);
                const Grid grid = grid_of_bytes(size.bytes);
                QString said;
                {
                    const test::FileSizeLimit full(static_cast<rlim_t>(size.bytes / 2));
                    said = writer.write(path, grid);
                }
                EXPECT_TRUE(said.contains(QStringLiteral("too large"))) << said.toStdString();
                if (existing)
                    EXPECT_EQ(test::read_all(path), earlier);
                else
                    EXPECT_FALSE(QFile::exists(path));
                EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
                          existing ? 1 : 0);

                ASSERT_EQ(writer.write(path, grid), QString());
                EXPECT_EQ(test::read_all(path).size(), grid.Rows() * writer.row_bytes);
            }
        }
    }
}

}  // namespace
}  // namespace kestran
