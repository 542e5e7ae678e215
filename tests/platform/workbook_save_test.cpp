#include "workbook_save.h"

#include <unistd.h>

#include <QDir>
#include <clocale>

#include "file_bytes.h"
#include "file_size_limit.h"
#include "user_c_locale.h"
#include "xlsx_reader.h"
#include "zip_entry_reader.h"

namespace kestran {
namespace {

// Figures of row 1, the form the file format holds each in (the library's 16 significant
// digits, "." as decimal mark), and what a reader with "," as decimal mark shows.
const struct {
    double value;
    const char* ref;
    const char* in_file;
    const char* with_comma;
} kFigures[] = {
    {0.117, "A1", "0.117", "0,117"},      {100.5, "B1", "100.5", "100,5"},
    {-7.25, "C1", "-7.25", "-7,25"},      {27648, "D1", "27648", "27648"},
    {1.5e-7, "E1", "1.5E-07", "1,5E-07"},
};

QString write_figures(lxw_worksheet* sheet) {
    lxw_col_t col = 0;
    for (const auto& figure : kFigures)
        worksheet_write_number(sheet, 0, col++, figure.value, nullptr);
    return {};
}

class WorkbookSave : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("book.xlsx"));

    QStringList names() const {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

// A workbook written under any of the locales is read under any of them with the figures the
// program wrote: the file holds them in its own form, never in the writer's locale.
TEST_F(WorkbookSave, FiguresAreInTheFilesOwnFormUnderEveryLocaleAndReadUnderAnyOther) {
    const char* locales[] = {"C", test::kCommaLocales[0], test::kCommaLocales[1]};
    for (const char* written_under : locales) {
        SCOPED_TRACE(written_under);
        {
            const test::UserCLocale user(written_under);
            ASSERT_EQ(save_workbook(path, write_figures), QString());
            // The user's own locale is in force again once the workbook is written.
            const bool comma = std::string(written_under) != "C";
            EXPECT_STREQ(std::localeconv()->decimal_point, comma ? "," : ".");
        }
        const std::map<QString, QString> numbers = test::sheet_numbers(path);
        for (const auto& figure : kFigures) {
            const auto found = numbers.find(QString::fromLatin1(figure.ref));
            ASSERT_NE(found, numbers.end()) << figure.ref;
            EXPECT_EQ(found->second, QString::fromLatin1(figure.in_file)) << figure.ref;
        }
        for (const char* read_under : locales) {
            SCOPED_TRACE(read_under);
            const test::UserCLocale user(read_under);
            const bool comma = std::string(read_under) != "C";
            const SheetCells sheet =
                read_first_sheet(path, comma ? QLatin1Char(',') : QLatin1Char('.'));
            int col = 1;
            for (const auto& figure : kFigures)
                EXPECT_EQ(sheet.text(1, col++),
                          comma ? QString::fromLatin1(figure.with_comma)
                                : QString::fromLatin1(figure.with_comma).replace(u',', u'.'));
        }
    }
}

// A save that fails, at the start or half way through the file, leaves the workbook it was to
// replace byte for byte, and nothing of its own beside it.
TEST_F(WorkbookSave, AFailedSaveLeavesTheEarlierWorkbookByteForByte) {
    ASSERT_EQ(save_workbook(path, write_figures), QString());
    const QByteArray earlier = test::read_all(path);
    const auto many_texts = [](lxw_worksheet* sheet) -> QString {
        for (lxw_row_t r = 0; r < 2000; ++r)
            worksheet_write_string(sheet, r, 0, QByteArray::number(r * 7919).constData(), nullptr);
        return {};
    };
    const struct {
        const char* what;
        std::function<QString()> save;
    } cases[] = {
        {"the sheet's writer gives up",
         [&] {
             return save_workbook(path, [](lxw_worksheet*) { return QStringLiteral("stop"); });
         }},
        {"the disk fills half way",
         [&] {
             const test::FileSizeLimit full(static_cast<rlim_t>(earlier.size() / 2));
             return save_workbook(path, many_texts);
         }},
        {"the file is read-only",
         [&] {
             // Whoever runs the test as the administrator may write any file.
             if (::geteuid() == 0) return QStringLiteral("left out");
             QFile::setPermissions(path, QFileDevice::ReadOwner);
             const QString said = save_workbook(path, many_texts);
             QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
             return said;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(c.save(), QString());
        EXPECT_EQ(test::read_all(path), earlier);
        EXPECT_EQ(names(), QStringList{QStringLiteral("book.xlsx")});
    }
}

// The workbook replaces the file a link leads to, and the link stays a link.
TEST_F(WorkbookSave, ASaveThroughALinkReplacesTheLinkedFile) {
    const QString target = dir.filePath(QStringLiteral("kept.xlsx"));
    test::write_all(target, "earlier");
    ASSERT_TRUE(QFile::link(target, path));
    ASSERT_EQ(save_workbook(path, write_figures), QString());
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(read_first_sheet(target, QLatin1Char('.')).text(1, 2), QStringLiteral("100.5"));
}

}  // namespace
}  // namespace kestran
