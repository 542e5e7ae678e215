#include "grid_workbook.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "file_size_limit.h"
#include "modifier_editor_fixture.h"
#include "recording_busy.h"
#include "user_c_locale.h"
#include "xlsx_reader.h"
#include "zip_entry_reader.h"

namespace kestran::test {
namespace {

class GridWorkbookTest : public ModClassTest {
  protected:
    void SetUp() override { state.desktop_folder = db.file_path(QStringLiteral("desktop")); }
    QString book(const QString& name) const { return db.file_path(name); }
    static void write_file(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray file_bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The test's own files beside the core database, a save's hidden temporary among them.
    QStringList files() const {
        return QDir(db.file_path(QString()))
            .entryList({QStringLiteral("*.xlsx*"), QStringLiteral("*.htm")},
                       QDir::Files | QDir::Hidden);
    }
};

TEST_F(GridWorkbookTest, TheLastTableIsReadBackFromTheFirstSheet) {
    ModClass& e = open();
    e.pages.Command9_click();
    dialogs.answer_file(book(QStringLiteral("classes.xlsx")));
    e.pages.Command10_click();
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, QStringLiteral("save_file"));
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("Save Excel file"));
    const SheetCells sheet =
        read_first_sheet(book(QStringLiteral("classes.xlsx")), QLatin1Char('.'));
    const Grid& grid = e.pages.MSFlexGrid2;
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c) {
            EXPECT_EQ(sheet.text(r + 1, c + 1), grid.TextMatrix(r, c)) << r << "," << c;
            // An empty cell stays empty.
            EXPECT_EQ(sheet.cells.contains({r + 1, c + 1}), !grid.TextMatrix(r, c).isEmpty());
        }
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("Modifier"));
    EXPECT_EQ(sheet.text(3, 5), QStringLiteral("- Daily dosing in the ration\n- Licensed product"));
    // Scores are figures in the sheet, as a spreadsheet takes "1"; names and phrases stay text.
    EXPECT_EQ(sheet.text(3, 3), QStringLiteral("1"));
    const QString path = book(QStringLiteral("classes.xlsx"));
    for (const char* score : {"C2", "D2", "C3", "D3"})
        EXPECT_TRUE(sheet_cell_holds_number(path, score)) << score;
    for (const char* text : {"C1", "A2", "B2", "E3"})
        EXPECT_FALSE(sheet_cell_holds_number(path, text)) << text;
    EXPECT_EQ(files(), (QStringList{QStringLiteral("classes.xlsx"), QStringLiteral("print.htm")}));
}

// The class table exported by a user whose locale writes "2,5": the scores are figures in the
// format's own form, and the workbook reads back with the user's mark and with the point.
TEST_F(GridWorkbookTest, TheClassTableUnderACommaLocaleOpensUnderItAndUnderC) {
    db.exec(QStringLiteral("UPDATE [Modifier Classes] SET [Capital costs] = '2.5'"));
    const QString path = book(QStringLiteral("classes.xlsx"));
    ModClass& e = open();
    e.pages.Command9_click();
    ASSERT_EQ(e.pages.MSFlexGrid2.TextMatrix(1, 2), QStringLiteral("2.5"));
    for (const char* locale : kCommaLocales) {
        SCOPED_TRACE(locale);
        {
            const UserCLocale user(locale);
            dialogs.answer_file(path);
            e.pages.Command10_click();
            EXPECT_EQ(sheet_numbers(path).at(QStringLiteral("C2")), QStringLiteral("2.5"));
            EXPECT_EQ(read_first_sheet(path, QLatin1Char(',')).text(2, 3), QStringLiteral("2,5"));
        }
        EXPECT_EQ(read_first_sheet(path, QLatin1Char('.')).text(2, 3), QStringLiteral("2.5"));
    }
    EXPECT_EQ(titles(),
              (QStringList{QStringLiteral("Save Excel file"), QStringLiteral("Save Excel file")}));
}

// An export that fails half way through the file, over a workbook exported earlier, says so and
// leaves that workbook byte for byte, with nothing of its own beside it.
TEST_F(GridWorkbookTest, AnExportFailingHalfWayLeavesTheEarlierWorkbook) {
    const QString path = book(QStringLiteral("classes.xlsx"));
    ModClass& e = open();
    e.pages.Command12_click();
    dialogs.answer_file(path);
    e.pages.Command10_click();
    const QByteArray earlier = file_bytes(path);
    ASSERT_FALSE(earlier.isEmpty());

    e.pages.Command9_click();
    dialogs.answer_file(path);
    acknowledge();
    {
        // Any workbook takes more than this.
        const FileSizeLimit full(1024);
        e.pages.Command10_click();
    }
    EXPECT_EQ(dialogs.asked().back().title, QStringLiteral("Save Error"));
    EXPECT_TRUE(dialogs.asked().back().prompt.startsWith(
        QStringLiteral("The file \"%1\" cannot be written: ").arg(path)))
        << dialogs.asked().back().prompt.toStdString();
    EXPECT_EQ(file_bytes(path), earlier);
    EXPECT_EQ(files(), (QStringList{QStringLiteral("classes.xlsx"), QStringLiteral("print.htm")}));
}

TEST_F(GridWorkbookTest, TheWaitPointerShowsOnlyWhileTheFileIsWritten) {
    RecordingBusy busy;
    QStringList seen;
    write_workbook = [&](const Grid& grid, const QString& path) {
        seen = busy.calls;
        return save_grid_workbook(grid, path);
    };
    const Grid grid(1, 1);
    dialogs.answer_file(QString());
    export_grid_workbook(state, grid, dialogs, write_workbook, &busy);
    EXPECT_TRUE(busy.calls.isEmpty()) << "a cancelled dialog writes nothing";
    dialogs.answer_file(book(QStringLiteral("book.xlsx")));
    export_grid_workbook(state, grid, dialogs, write_workbook, &busy);
    EXPECT_EQ(seen, QStringList{QStringLiteral("busy")});
    EXPECT_EQ(busy.calls, (QStringList{QStringLiteral("busy"), QStringLiteral("normal")}));
}

// Before either print command there is no table: "Excel" says so and writes no file, rather
// than an empty workbook that would pass for an export.
TEST_F(GridWorkbookTest, BeforeAnyPrintNothingIsWrittenAndTheUserIsTold) {
    ModClass& e = open();
    acknowledge();
    e.pages.Command10_click();
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, QStringLiteral("MsgBox"));
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("Excel"));
    EXPECT_TRUE(dialogs.asked()[0].prompt.contains(QStringLiteral("Print variable class info")));
    EXPECT_TRUE(files().isEmpty());

    // Once a table is built the same button exports it.
    e.pages.Command9_click();
    dialogs.answer_file(book(QStringLiteral("classes.xlsx")));
    e.pages.Command10_click();
    EXPECT_EQ(read_first_sheet(book(QStringLiteral("classes.xlsx")), QLatin1Char('.')).text(1, 1),
              QStringLiteral("Modifier"));
}

TEST_F(GridWorkbookTest, ANameWithoutExtensionGetsItAndAnExistingFileIsAskedAbout) {
    ModClass& e = open();
    e.pages.Command12_click();
    // No such file yet: written without a question.
    dialogs.answer_file(book(QStringLiteral("components")));
    e.pages.Command10_click();
    EXPECT_EQ(
        read_first_sheet(book(QStringLiteral("components.xlsx")), QLatin1Char('.')).text(1, 2),
        QStringLiteral("Component"));
    EXPECT_EQ(dialogs.asked().size(), 1u);

    // Now it exists: No writes nothing, Yes replaces it.
    write_file(book(QStringLiteral("components.xlsx")), "earlier");
    dialogs.answer_file(book(QStringLiteral("components")));
    dialogs.answer_msgbox(msgbox::No);
    e.pages.Command10_click();
    ASSERT_EQ(dialogs.asked().size(), 3u);
    EXPECT_EQ(dialogs.asked()[2].style, msgbox::YesNo + msgbox::Exclamation);
    EXPECT_TRUE(dialogs.asked()[2].prompt.contains(QStringLiteral("components.xlsx")));
    EXPECT_EQ(file_bytes(book(QStringLiteral("components.xlsx"))), QByteArray("earlier"));

    dialogs.answer_file(book(QStringLiteral("components")));
    dialogs.answer_msgbox(msgbox::Yes);
    e.pages.Command10_click();
    EXPECT_EQ(
        read_first_sheet(book(QStringLiteral("components.xlsx")), QLatin1Char('.')).text(2, 1),
        QStringLiteral("Feed additive"));
}

TEST_F(GridWorkbookTest, CancellingTheSaveDialogDoesNothing) {
    ModClass& e = open();
    e.pages.Command9_click();
    const QStringList before = files();
    dialogs.answer_file(QString());
    e.pages.Command10_click();
    EXPECT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(files(), before);
}

TEST_F(GridWorkbookTest, AWriteThatFailsIsReportedAndTheEditorGoesOn) {
    write_workbook = [](const Grid&, const QString&) {
        return QStringLiteral("The file cannot be written: No space left on device");
    };
    ModClass& e = open();
    e.pages.Command9_click();
    dialogs.answer_file(book(QStringLiteral("full.xlsx")));
    acknowledge();
    e.pages.Command10_click();
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[1].title, QStringLiteral("Save Error"));
    EXPECT_EQ(dialogs.asked()[1].prompt,
              QStringLiteral("The file cannot be written: No space left on device"));
    EXPECT_FALSE(QFile::exists(book(QStringLiteral("full.xlsx"))));
    e.pages.Command12_click();
    EXPECT_EQ(opened_pages.size(), 2);
}

TEST_F(GridWorkbookTest, AFailedRenameLeavesTheTargetAndNoTemporary) {
    // A folder in the target's place cannot be replaced by a file, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(book(QStringLiteral("taken.xlsx"))));
    const Grid grid(2, 2);
    const QString problem = save_grid_workbook(grid, book(QStringLiteral("taken.xlsx")));
    EXPECT_TRUE(problem.startsWith(QStringLiteral("The file \""))) << problem.toStdString();
    EXPECT_TRUE(QFileInfo(book(QStringLiteral("taken.xlsx"))).isDir());
    EXPECT_TRUE(files().isEmpty()) << files().join(QLatin1Char(' ')).toStdString();
}

}  // namespace
}  // namespace kestran::test
