#include "section_workbook.h"

#include "editor_test_fixture.h"
#include "file_bytes.h"
#include "file_size_limit.h"
#include "grid_cells.h"
#include "section_loader.h"
#include "section_saver.h"
#include "user_c_locale.h"
#include "zip_entry_reader.h"
#include "zip_writer.h"

namespace kestran {
namespace {

using test::row_cells;

class SectionWorkbook : public test::EditorTest {
  protected:
    QString path = db.file_path("Alpha herd.xlsx");
    void load(int section, long long component) {
        load_section(state, grids, section, component, modifiers, dialogs);
    }
    // A workbook made by hand around the first sheet's XML.
    void write_workbook(const QByteArray& sheet,
                        test::ZipStorage storage = test::ZipStorage::Compressed) {
        test::write_sheet_workbook(path, sheet, test::kSheetRelationships, storage);
    }
};

TEST_F(SectionWorkbook, ExportInterleavesIDsAndTextsWithIDOverTheFixedColumns) {
    load(1, 10);
    ASSERT_EQ(write_section_workbook(grids, path, state.decimal_char()), "");
    const SheetCells sheet = read_first_sheet(path, QLatin1Char('.'));
    EXPECT_EQ(sheet.text(1, 1), "");  // the ID grid's column-0 header is empty
    EXPECT_EQ(sheet.text(1, 2), "tCO2");
    EXPECT_EQ(sheet.text(1, 3), "ID");
    EXPECT_EQ(sheet.text(1, 21), "1");  // Tillage's modifier ID
    EXPECT_EQ(sheet.text(1, 22), "Tillage");
    for (int s = 2; s <= 4; ++s) EXPECT_EQ(sheet.text(s, 1), "10");
    EXPECT_EQ(sheet.text(2, 11), "2");
    EXPECT_EQ(sheet.text(2, 12), "hectare");
    EXPECT_EQ(sheet.text(3, 21), "12");
    EXPECT_EQ(sheet.text(3, 22), "Zero till");
}

// Cells whose text is a number as the program writes one are numbers in the sheet, as a
// spreadsheet would take the text; the rest stay text, so reading back gives the same texts.
TEST_F(SectionWorkbook, NumbersGoInAsNumbersAndOtherTextsAsTexts) {
    for (const QString separator : {".", ","}) {
        SCOPED_TRACE(separator.toStdString());
        state.decimal_separator = separator;
        load(1, 10);
        grids.display.setTextMatrix(1, 0, QStringLiteral("2") + separator + QStringLiteral("5"));
        grids.display.setTextMatrix(1, 1, QStringLiteral("0") + separator + QStringLiteral("10"));
        grids.display.setTextMatrix(1, 2, QStringLiteral("-7"));
        grids.display.setTextMatrix(1, 3, QStringLiteral(" 4"));
        ASSERT_EQ(write_section_workbook(grids, path, state.decimal_char()), "");
        EXPECT_TRUE(test::sheet_cell_holds_number(path, "A2"));  // the component
        EXPECT_TRUE(test::sheet_cell_holds_number(path, "B2"));  // 2.5
        EXPECT_FALSE(
            test::sheet_cell_holds_number(path, "D2"));          // "0.10" would lose its last digit
        EXPECT_TRUE(test::sheet_cell_holds_number(path, "F2"));  // -7
        EXPECT_FALSE(test::sheet_cell_holds_number(path, "H2"));  // " 4" would lose its blank
        EXPECT_TRUE(test::sheet_cell_holds_number(path, "K2"));   // the unit's ID
        EXPECT_FALSE(test::sheet_cell_holds_number(path, "L2"));  // "hectare"
        EXPECT_FALSE(test::sheet_cell_holds_number(path, "B1"));  // "tCO2"
        EXPECT_TRUE(test::sheet_cell_holds_number(path, "U1"));   // Tillage's modifier ID
        const SheetCells sheet = read_first_sheet(path, state.decimal_char());
        EXPECT_EQ(sheet.text(2, 2), QStringLiteral("2") + separator + QStringLiteral("5"));
        EXPECT_EQ(sheet.text(2, 4), QStringLiteral("0") + separator + QStringLiteral("10"));
        EXPECT_EQ(sheet.text(2, 8), QStringLiteral(" 4"));
    }
}

TEST_F(SectionWorkbook, ExportThenImportGivesTheSameRows) {
    for (const QString separator : {".", ","}) {
        state.decimal_separator = separator;
        load(1, 10);
        grids.display.setTextMatrix(2, 0, QStringLiteral("0") + separator + QStringLiteral("50"));
        const SectionGrids exported = grids;
        ASSERT_EQ(write_section_workbook(grids, path, state.decimal_char()), "");
        grids.set_data_rows(0);
        fill_section_from_sheet(grids, read_first_sheet(path, state.decimal_char()));
        ASSERT_EQ(grids.data_rows(), 3);
        for (int r = 0; r <= 3; ++r) {
            EXPECT_EQ(row_cells(grids.display, r), row_cells(exported.display, r));
            QStringList ids = row_cells(exported.ids, r);
            if (r > 0) ids[0] = "";
            EXPECT_EQ(row_cells(grids.ids, r), ids);
        }
    }
}

// A section whose large load was declined shows none of its rows, and a save is refused then; a
// sheet imported whole is meant to replace them, and saves as a loaded section's rows do.
TEST_F(SectionWorkbook, ASheetImportedOverRowsNotLoadedIsSavedOverThem) {
    dialogs.answer_msgbox(msgbox::Yes);
    load(1, 13);
    ASSERT_EQ(grids.data_rows(), 101);
    grids.display.setTextMatrix(101, 0, QStringLiteral("0.5"));
    ASSERT_EQ(write_section_workbook(grids, path, state.decimal_char()), "");
    dialogs.answer_msgbox(msgbox::No);
    load(1, 13);
    ASSERT_TRUE(grids.rows_left_unloaded());
    dialogs.answer_file(path);
    excel_import(state, grids, dialogs, {});
    EXPECT_FALSE(grids.rows_left_unloaded());
    ASSERT_EQ(grids.data_rows(), 101);
    ASSERT_EQ(save_section(state, grids, dialogs), SaveResult::Saved);
    const auto rows = stored("Emissions", 13);
    ASSERT_EQ(rows.size(), 101u);
    EXPECT_EQ(rows.back()[2], "0.5");
}

// Excel Export and Import as a user whose locale writes "0,117" meets them: the file holds the
// figure in the format's own form, the import gives the rows back as exported, and a user of
// the "C" locale opens the same file with the point.
TEST_F(SectionWorkbook, AnExportUnderACommaLocaleComesBackUnderItAndUnderC) {
    for (const char* locale : test::kCommaLocales) {
        SCOPED_TRACE(locale);
        {
            const test::UserCLocale user(locale);
            state.decimal_separator = QStringLiteral(",");
            load(1, 10);
            grids.display.setTextMatrix(1, 1, QStringLiteral("0,117"));
            grids.display.setTextMatrix(2, 0, QStringLiteral("100,5"));
            const SectionGrids exported = grids;
            dialogs.answer_file(path);
            excel_export(state, grids, QStringLiteral("Alpha herd"), dialogs);
            const std::map<QString, QString> numbers = test::sheet_numbers(path);
            EXPECT_EQ(numbers.at(QStringLiteral("D2")), QStringLiteral("0.117"));
            EXPECT_EQ(numbers.at(QStringLiteral("B3")), QStringLiteral("100.5"));

            dialogs.answer_file(path);
            excel_import(state, grids, dialogs);
            ASSERT_EQ(grids.data_rows(), exported.data_rows());
            for (int r = 0; r <= exported.data_rows(); ++r)
                EXPECT_EQ(row_cells(grids.display, r), row_cells(exported.display, r));
        }
        state.decimal_separator = QStringLiteral(".");
        dialogs.answer_file(path);
        excel_import(state, grids, dialogs);
        EXPECT_EQ(grids.display.TextMatrix(1, 1), QStringLiteral("0.117"));
        EXPECT_EQ(grids.display.TextMatrix(2, 0), QStringLiteral("100.5"));
        for (const auto& asked : dialogs.asked())
            EXPECT_NE(asked.kind, QStringLiteral("MsgBox")) << asked.prompt.toStdString();
    }
}

// An export that fails half way through the file, over a workbook exported earlier, says so and
// leaves that workbook byte for byte, with nothing of its own beside it.
TEST_F(SectionWorkbook, AnExportFailingHalfWayLeavesTheEarlierWorkbook) {
    load(1, 10);
    dialogs.answer_file(path);
    excel_export(state, grids, QStringLiteral("Alpha herd"), dialogs);
    const QByteArray earlier = test::read_all(path);
    ASSERT_FALSE(earlier.isEmpty());
    const QStringList beside =
        QDir(db.file_path(QString())).entryList(QDir::AllEntries | QDir::Hidden);

    grids.display.setTextMatrix(1, 0, QStringLiteral("2.5"));
    dialogs.answer_file(path);
    dialogs.answer_msgbox(msgbox::OK);
    {
        // Any workbook takes more than this.
        const test::FileSizeLimit full(1024);
        excel_export(state, grids, QStringLiteral("Alpha herd"), dialogs);
    }
    EXPECT_EQ(dialogs.asked().back().title, QStringLiteral("Excel Export"));
    EXPECT_TRUE(dialogs.asked().back().prompt.startsWith(
        QStringLiteral("The file \"%1\" cannot be written: ").arg(path)))
        << dialogs.asked().back().prompt.toStdString();
    EXPECT_EQ(test::read_all(path), earlier);
    EXPECT_EQ(QDir(db.file_path(QString())).entryList(QDir::AllEntries | QDir::Hidden), beside);
}

TEST_F(SectionWorkbook, ImportStopsAtAnEmptyColumnAAndReadsByPosition) {
    load(5, 10);  // six columns
    // Row 2 has more pairs than the grid has columns, row 3 fewer; row 5 comes after the gap.
    const QByteArray sheet =
        R"(<worksheet><sheetData>)"
        R"(<row r="2"><c r="A2" t="inlineStr"><is><t>any</t></is></c><c r="B2"><v>7</v></c><c r="C2"><v>2</v></c><c r="D2" t="inlineStr"><is><t>ha</t></is></c><c r="M2" t="inlineStr"><is><t>extra</t></is></c></row>)"
        R"(<row r="3"><c r="A3"><v>10</v></c><c r="L3" t="inlineStr"><is><t>note</t></is></c></row>)"
        R"(<row r="5"><c r="A5"><v>10</v></c></row>)"
        R"(</sheetData></worksheet>)";
    write_workbook(sheet);
    state.desktop_folder = db.file_path("");
    dialogs.answer_file(path);
    excel_import(state, grids, dialogs);
    ASSERT_EQ(grids.data_rows(), 2);
    EXPECT_EQ(row_cells(grids.display, 1), (QStringList{"7", "ha", "", "", "", ""}));
    EXPECT_EQ(row_cells(grids.ids, 1), (QStringList{"", "2", "", "", "", ""}));
    EXPECT_EQ(row_cells(grids.display, 2), (QStringList{"", "", "", "", "", "note"}));
    EXPECT_EQ(grids.display.Cols(), 6);
}

// A sheet longer than an import takes is refused whole rather than cut short without a word;
// one that fills the limit exactly comes in whole.
TEST_F(SectionWorkbook, ASheetPastTheRowLimitIsRefusedWhole) {
    const auto sheet_of = [](int last_row) {
        QByteArray xml = "<worksheet><sheetData>";
        for (int r = 2; r <= last_row; ++r)
            xml += QStringLiteral(
                       R"(<row r="%1"><c r="A%1"><v>1</v></c><c r="B%1"><v>%1</v></c></row>)")
                       .arg(r)
                       .toLatin1();
        return xml + "</sheetData></worksheet>";
    };
    for (const int last_row : {65'536, 65'537}) {
        load(1, 10);
        write_workbook(sheet_of(last_row));
        const std::size_t asked = dialogs.asked().size();
        dialogs.answer_file(path);
        dialogs.answer_msgbox(msgbox::OK);
        excel_import(state, grids, dialogs);
        if (last_row == 65'536) {
            EXPECT_EQ(grids.data_rows(), 65'535);
            EXPECT_EQ(grids.display.TextMatrix(65'535, 0), "65536");
            EXPECT_EQ(dialogs.asked().size(), asked + 1);  // the file dialog alone
        } else {
            EXPECT_EQ(grids.data_rows(), 3);  // the section as loaded
            EXPECT_EQ(dialogs.asked().back().title, "Cannot import");
        }
    }
}

TEST_F(SectionWorkbook, ABadFileLeavesTheGridsWithAMessage) {
    load(1, 10);
    const SectionGrids before = grids;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK\x03\x04 cut short");
    f.close();
    dialogs.answer_file(path);
    dialogs.answer_msgbox(msgbox::OK);
    excel_import(state, grids, dialogs);
    EXPECT_EQ(dialogs.asked().back().title, "Cannot import");
    EXPECT_TRUE(dialogs.asked().back().prompt.contains(path));
    EXPECT_EQ(grids.data_rows(), 3);
    EXPECT_EQ(row_cells(grids.display, 3), row_cells(before.display, 3));
}

// A workbook whose sheet was damaged after it was written (a stored 0.25 now reads 9.25, its
// checksum unchanged) is refused whole with a message, and the section keeps its rows.
TEST_F(SectionWorkbook, AWorkbookWithADamagedPartIsRefusedWhole) {
    load(1, 10);
    const SectionGrids before = grids;
    const QByteArray sheet =
        R"(<worksheet><sheetData><row r="2"><c r="A2"><v>10</v></c><c r="B2"><v>0.25</v></c></row></sheetData></worksheet>)";
    write_workbook(sheet, test::ZipStorage::Stored);
    QByteArray bytes = test::read_all(path);
    const qsizetype at = bytes.indexOf("<v>0.25</v>");
    ASSERT_GE(at, 0);
    bytes[at + 3] = '9';
    test::write_all(path, bytes);

    dialogs.answer_file(path);
    dialogs.answer_msgbox(msgbox::OK);
    excel_import(state, grids, dialogs);
    EXPECT_EQ(dialogs.asked().back().title, "Cannot import");
    EXPECT_TRUE(dialogs.asked().back().prompt.contains("xl/worksheets/sheet1.xml"))
        << dialogs.asked().back().prompt.toStdString();
    ASSERT_EQ(grids.data_rows(), before.data_rows());
    for (int r = 0; r <= before.data_rows(); ++r)
        EXPECT_EQ(row_cells(grids.display, r), row_cells(before.display, r));
}

// The import takes the rows up to the first without column A and reads no further: what
// follows, however long, and even cut short, is not read.
TEST_F(SectionWorkbook, TheImportReadsNoFurtherThanTheRowsItTakes) {
    load(1, 10);
    QByteArray sheet = "<worksheet><sheetData>";
    for (int r = 2; r <= 6; ++r)
        sheet +=
            QStringLiteral(R"(<row r="%1"><c r="A%1"><v>10</v></c><c r="B%1"><v>%2</v></c></row>)")
                .arg(r)
                .arg(r * 0.5)
                .toUtf8();
    sheet += R"(<row r="7"><c r="B7"><v>7</v></c></row>)";
    for (int r = 8; r < 20'000; ++r)
        sheet += QStringLiteral(R"(<row r="%1"><c r="A%1"><v>1</v></c></row>)").arg(r).toUtf8();
    sheet += R"(<row r="20000"><c r="A0"><v>)";
    write_workbook(sheet);
    dialogs.answer_file(path);
    excel_import(state, grids, dialogs);
    ASSERT_EQ(dialogs.asked().size(), 1u) << dialogs.asked().back().prompt.toStdString();
    EXPECT_EQ(dialogs.asked()[0].kind, "open_file");
    ASSERT_EQ(grids.data_rows(), 5);
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(grids.display.TextMatrix(r, 0), QString::number((r + 1) * 0.5));
}

// A sheet the import cannot take as it stands is refused in words and the section keeps its
// rows, as Save would then write them: rows out of order (read as written they would pass for a
// sheet whose row 2 is empty, and empty the section), a relationship that points the sheet at the
// workbook's own part (read as a sheet, no rows), a cell given twice (the later would win).
TEST_F(SectionWorkbook, ASheetThatCannotBeTakenIsRefusedAndTheSectionKeepsItsRows) {
    const QByteArray& to_sheet = test::kSheetRelationships;
    const QByteArray to_workbook =
        R"(<Relationships><Relationship Id="rId1" Target="/xl/workbook.xml"/></Relationships>)";
    const auto row = [](int r, const char* more = "") {
        return QStringLiteral(
                   R"(<row r="%1"><c r="A%1"><v>10</v></c><c r="B%1"><v>%1</v></c>%2</row>)")
            .arg(r)
            .arg(QLatin1String(more))
            .toUtf8();
    };
    const struct {
        const char* what;
        QByteArray rows;
        QByteArray rels;
        const char* reason;
    } cases[] = {
        {"rows out of order", row(1) + row(3) + row(2), to_sheet,
         "its rows are not in ascending order (row 2 comes after row 3)"},
        {"rows given in reverse", row(4) + row(3) + row(2), to_sheet,
         "its rows are not in ascending order (row 3 comes after row 4)"},
        {"a relationship to the workbook part", row(2), to_workbook,
         "its first sheet is no worksheet"},
        {"a cell given twice", row(2) + row(3, R"(<c r="B3"><v>9</v></c>)"), to_sheet,
         "the cell B3 is given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        load(1, 10);
        const SectionGrids before = grids;
        test::write_sheet_workbook(
            path, "<worksheet><sheetData>" + c.rows + "</sheetData></worksheet>", c.rels);
        dialogs.answer_file(path);
        dialogs.answer_msgbox(msgbox::OK);
        excel_import(state, grids, dialogs);
        EXPECT_EQ(dialogs.asked().back().title, "Cannot import");
        EXPECT_EQ(dialogs.asked().back().prompt,
                  QStringLiteral("The workbook \"%1\" cannot be read: %2")
                      .arg(path, QString::fromUtf8(c.reason)));
        ASSERT_EQ(grids.data_rows(), before.data_rows());
        for (int r = 0; r <= before.data_rows(); ++r) {
            EXPECT_EQ(row_cells(grids.display, r), row_cells(before.display, r));
            EXPECT_EQ(row_cells(grids.ids, r), row_cells(before.ids, r));
        }
    }
}

// A sheet's text cells come in as they stand and are read, at Save, as every number a user
// brings in is read: the machine's decimal mark, the other mark only between groups of three
// whole digits. What cannot be read so is refused in words, and nothing is written.
TEST_F(SectionWorkbook, TextCellsAreSavedAsTypedNumbersAreReadAndTheRestIsRefusedInWords) {
    QByteArray sheet = "<worksheet><sheetData>";
    const char* texts[] = {"1.000", "1,000", "0.5"};
    for (int r = 2; r <= 4; ++r)
        sheet +=
            QStringLiteral(
                R"(<row r="%1"><c r="A%1"><v>10</v></c><c r="D%1" t="inlineStr"><is><t>%2</t></is></c></row>)")
                .arg(r)
                .arg(QLatin1String(texts[r - 2]))
                .toUtf8();
    write_workbook(sheet + "</sheetData></worksheet>");
    const struct {
        const char* locale;
        const char* separator;
        QStringList saved_ch4;  // empty: refused
        const char* refusal;
    } cases[] = {
        {"C", ".", {"1", "1000", "0.5"}, ""},
        {test::kCommaLocales[0],
         ",",
         {},
         "Row 3, column \"tCH4\": \"0.5\" is not a number: this computer's decimal mark is "
         "\",\", and \".\" may only part the whole digits into groups of three. Nothing has "
         "been saved."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const test::UserCLocale user(c.locale);
        state.decimal_separator = QString::fromLatin1(c.separator);
        load(1, 10);
        dialogs.answer_file(path);
        excel_import(state, grids, dialogs);
        ASSERT_EQ(grids.data_rows(), 3);
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(grids.display.TextMatrix(r, 1), QString::fromLatin1(texts[r - 1]));
        if (c.saved_ch4.isEmpty()) {
            const auto alpha = stored("Emissions", 10);
            dialogs.answer_msgbox(msgbox::OK);
            EXPECT_EQ(save_section(state, grids, dialogs), SaveResult::Refused);
            EXPECT_EQ(dialogs.asked().back().prompt, QString::fromUtf8(c.refusal));
            EXPECT_EQ(stored("Emissions", 10), alpha);
            // The text "1.000" reads a thousand here; the one refusal keeps the grid as it was.
            grids.display.setTextMatrix(3, 1, QStringLiteral("0,5"));
        }
        dialogs.answer_msgbox(msgbox::Yes);  // the component is linked with another
        ASSERT_EQ(save_section(state, grids, dialogs), SaveResult::Saved);
        const auto saved = stored("Emissions", 10);
        ASSERT_EQ(saved.size(), 3u);
        const QStringList expected =
            c.saved_ch4.isEmpty() ? QStringList{"1000", "1", "0.5"} : c.saved_ch4;
        for (int r = 0; r < 3; ++r) EXPECT_EQ(saved[r][3], expected[r]) << r;
    }
}

TEST_F(SectionWorkbook, ATextTooLongForACellIsRefusedBeforeWriting) {
    load(1, 10);
    grids.display.setTextMatrix(2, 9, QString(32768, 'n'));
    dialogs.answer_file(path);
    dialogs.answer_msgbox(msgbox::OK);
    excel_export(state, grids, "Alpha herd", dialogs);
    EXPECT_TRUE(dialogs.asked().back().prompt.startsWith("Row 2, column \"Notes\""));
    EXPECT_FALSE(QFile::exists(path));
    grids.display.setTextMatrix(2, 9, QString(32767, 'n'));
    dialogs.answer_file(path);
    excel_export(state, grids, "Alpha herd", dialogs);
    EXPECT_EQ(read_first_sheet(path, QLatin1Char('.')).text(3, 20).size(), 32767);
}

TEST_F(SectionWorkbook, TheExportNameHasNoSlashAndGetsItsExtension) {
    EXPECT_EQ(proposed_export_name("Straw/chaff"), "Straw-chaff");
    load(1, 10);
    state.desktop_folder = "/desk";
    dialogs.answer_file(db.file_path("chosen"));
    excel_export(state, grids, "Straw/chaff", dialogs);
    EXPECT_EQ(dialogs.asked().back().title, "Save Excel file");
    EXPECT_EQ(dialogs.asked().back().prompt, "/desk");
    EXPECT_EQ(dialogs.asked().back().file_name, "Straw-chaff");
    EXPECT_TRUE(QFile::exists(db.file_path("chosen.xlsx")));
    EXPECT_FALSE(QFile::exists(db.file_path("chosen")));
}

}  // namespace
}  // namespace kestran
