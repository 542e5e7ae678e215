#include <QDir>
#include <cerrno>
#include <cstring>

#include "file_size_limit.h"
#include "policy_central_fixture.h"
#include "user_c_locale.h"
#include "zip_entry_reader.h"
#include "zip_writer.h"

namespace kestran {
namespace {

using test::PolicyCentralTest;

// Create and Import Excel Proforma as a user whose locale writes "100,5" meets them: the file
// holds the figure in the format's own form, the import gives it back, and a user of the "C"
// locale opens the same file with the point.
TEST_F(PolicyCentralTest, AProformaUnderACommaLocaleComesBackUnderItAndUnderC) {
    opened();
    model().option_click(QStringLiteral("3"));
    const Grid& data = model().project.FixedModsData;
    const QString path = core.file_path(QStringLiteral("proforma.xlsx"));
    for (const char* locale : test::kCommaLocales) {
        SCOPED_TRACE(locale);
        {
            const test::UserCLocale user(locale);
            state.decimal_separator = QStringLiteral(",");
            model().cell_edited(1, 1, QStringLiteral("100,5"));
            model().cell_edited(2, 2, QStringLiteral("0,117"));
            dialogs.answer_file(path);
            model().create_proforma();
            const std::map<QString, QString> numbers = test::sheet_numbers(path);
            EXPECT_EQ(numbers.at(QStringLiteral("B2")), QStringLiteral("100.5"));
            EXPECT_EQ(numbers.at(QStringLiteral("C3")), QStringLiteral("0.117"));

            model().cell_edited(1, 1, QString());
            model().cell_edited(2, 2, QString());
            dialogs.answer_file(path);
            model().import_proforma();
            EXPECT_EQ(data.TextMatrix(1, 1), QStringLiteral("100,5"));
            EXPECT_EQ(data.TextMatrix(2, 2), QStringLiteral("0,117"));
        }
        state.decimal_separator = QStringLiteral(".");
        dialogs.answer_file(path);
        model().import_proforma();
        EXPECT_EQ(data.TextMatrix(1, 1), QStringLiteral("100.5"));
        EXPECT_EQ(data.TextMatrix(2, 2), QStringLiteral("0.117"));
    }
    for (const auto& asked : dialogs.asked())
        EXPECT_NE(asked.kind, QStringLiteral("MsgBox")) << asked.prompt.toStdString();
}

// A proforma that fails half way through the file, over one created earlier, says so and leaves
// the earlier workbook byte for byte, with nothing of its own beside it.
TEST_F(PolicyCentralTest, AProformaFailingHalfWayLeavesTheEarlierWorkbook) {
    opened();
    model().option_click(QStringLiteral("3"));
    const QString path = core.file_path(QStringLiteral("proforma.xlsx"));
    dialogs.answer_file(path);
    model().create_proforma();
    const QByteArray earlier = test::read_all(path);
    ASSERT_FALSE(earlier.isEmpty());
    const QStringList beside =
        QDir(core.file_path(QString())).entryList(QDir::AllEntries | QDir::Hidden);

    model().cell_edited(1, 1, QStringLiteral("4.5"));
    dialogs.answer_file(path);
    dialogs.answer_msgbox(msgbox::OK);
    {
        // Any workbook takes more than this.
        const test::FileSizeLimit full(1024);
        model().create_proforma();
    }
    EXPECT_EQ(dialogs.asked().back().title, kSaveErrorTitle);
    EXPECT_TRUE(dialogs.asked().back().prompt.startsWith(
        QStringLiteral("The Excel file \"%1\" could not be written: ").arg(path)))
        << dialogs.asked().back().prompt.toStdString();
    EXPECT_TRUE(
        dialogs.asked().back().prompt.endsWith(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << dialogs.asked().back().prompt.toStdString();
    EXPECT_EQ(test::read_all(path), earlier);
    EXPECT_EQ(QDir(core.file_path(QString())).entryList(QDir::AllEntries | QDir::Hidden), beside);
}

// A workbook the reader cannot take is refused saying why, as Data Input's import says it, and
// the grid and the flags stay as they were: rows out of order would otherwise read as rows
// absent, their cells empty.
TEST_F(PolicyCentralTest, AProformaTheReaderCannotTakeIsRefusedSayingWhy) {
    opened();
    model().option_click(QStringLiteral("3"));
    PolicyProject& p = model().project;
    model().cell_edited(1, 1, QStringLiteral("7"));
    const Grid before = p.FixedModsData;
    p.project_modified = 0;
    p.recalc_needed = 0;
    const QString path = core.file_path(QStringLiteral("proforma.xlsx"));
    test::write_sheet_workbook(
        path, R"(<worksheet><sheetData><row r="3"><c r="B3"><v>1</v></c></row>)"
              R"(<row r="2"><c r="B2"><v>2</v></c></row></sheetData></worksheet>)");
    dialogs.answer_file(path);
    dialogs.answer_msgbox(msgbox::OK);
    model().import_proforma();
    EXPECT_EQ(dialogs.asked().back().title, kCannotImportTitle);
    EXPECT_EQ(dialogs.asked().back().prompt,
              QStringLiteral("The Excel file \"%1\" could not be read: its rows are not in "
                             "ascending order (row 2 comes after row 3)")
                  .arg(path));
    for (int r = 0; r < before.Rows(); ++r)
        for (int c = 0; c < before.Cols(); ++c)
            EXPECT_EQ(p.FixedModsData.TextMatrix(r, c), before.TextMatrix(r, c)) << r << "," << c;
    EXPECT_EQ(p.project_modified, 0);
    EXPECT_EQ(p.recalc_needed, 0);
}

}  // namespace
}  // namespace kestran
