#include "xlsx_reader.h"

#include <xlsxwriter.h>

#include "zip_writer.h"

namespace kestran {
namespace {

using Cells = std::map<std::pair<int, int>, QString>;

const QByteArray kWorkbook =
    R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="First" sheetId="1" r:id="rId7"/><sheet name="Second" sheetId="2" r:id="rId1"/></sheets></workbook>)";
const QByteArray kRels =
    R"(<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="worksheets/other.xml"/><Relationship Id="rId7" Type="x/worksheet" Target="/xl/worksheets/first.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="strings.xml"/></Relationships>)";

class XlsxReader : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString path = dir.filePath("book.xlsx");

    void zip_sheet(const QByteArray& sheet_data, const QByteArray& strings = {}) {
        test::write_zip(path, {{"xl/workbook.xml", kWorkbook},
                               {"xl/_rels/workbook.xml.rels", kRels},
                               {"xl/worksheets/first.xml",
                                "<worksheet><sheetData>" + sheet_data + "</sheetData></worksheet>"},
                               {"xl/worksheets/other.xml", "<worksheet/>"},
                               {"xl/strings.xml", "<sst>" + strings + "</sst>"}});
    }
};

TEST_F(XlsxReader, ReadsTheFirstSheetOfAHandMadeWorkbookCellByCell) {
    zip_sheet(
        R"(<row r="1"><c r="A1" t="s"><v>1</v></c><c t="inlineStr"><is><t>inline</t></is></c><c r="D1" t="inlineStr"><is><r><t>rich </t></r><r><t>text</t></r></is></c></row>)"
        R"(<row><c r="C2"><v>1.5</v></c><c t="b"><v>1</v></c><c r="F2" t="b"><v>0</v></c><c r="G2" s="3"><v>45000</v></c><c r="H2" t="str"><v>a_x000D_b</v></c></row>)"
        R"(<row r="9"><c r="AA9" t="s"><v>0</v></c></row>)",
        R"(<si><t>plain</t></si><si><r><t>ruby</t></r><rPh><t>phonetic</t></rPh><t xml:space="preserve"> base</t></si>)");
    const SheetCells sheet = read_first_sheet(path, QLatin1Char(','));
    EXPECT_EQ(sheet.cells, (Cells{{{1, 1}, "ruby base"},
                                  {{1, 2}, "inline"},
                                  {{1, 4}, "rich text"},
                                  {{2, 3}, "1,5"},
                                  {{2, 4}, "True"},
                                  {{2, 6}, "False"},
                                  {{2, 7}, "45000"},
                                  {{2, 8}, "a\rb"},
                                  {{9, 27}, "plain"}}));
}

TEST_F(XlsxReader, ReadsNumbersAndBooleansWrittenByTheWorkbookWriter) {
    lxw_workbook* book = workbook_new(path.toLocal8Bit().constData());
    lxw_worksheet* ws = workbook_add_worksheet(book, nullptr);
    worksheet_write_number(ws, 0, 0, 12, nullptr);
    worksheet_write_number(ws, 0, 1, -0.25, nullptr);
    worksheet_write_boolean(ws, 1, 0, 1, nullptr);
    worksheet_write_string(ws, 1, 2, "Ån <b>", nullptr);
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
    EXPECT_EQ(read_first_sheet(path, QLatin1Char('.')).cells,
              (Cells{{{1, 1}, "12"}, {{1, 2}, "-0.25"}, {{2, 1}, "True"}, {{2, 3}, "Ån <b>"}}));
}

TEST_F(XlsxReader, RefusesFilesItCannotRead) {
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"not a zip",
         [&] {
             QFile f(path);
             f.open(QIODevice::WriteOnly | QIODevice::Truncate);
             f.write("plain text");
         }},
        {"truncated zip",
         [&] {
             zip_sheet(R"(<row r="1"><c r="A1"><v>1</v></c></row>)");
             QFile f(path);
             f.open(QIODevice::ReadWrite);
             f.resize(f.size() / 2);
         }},
        {"no workbook part",
         [&] {
             test::write_zip(path, {{"other.xml", "<x/>"}});
         }},
        {"bad reference", [&] { zip_sheet(R"(<row r="1"><c r="A0"><v>1</v></c></row>)"); }},
        {"column beyond the sheet",
         [&] { zip_sheet(R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)"); }},
        {"missing shared string",
         [&] { zip_sheet(R"(<row r="1"><c r="A1" t="s"><v>5</v></c></row>)"); }},
        {"damaged xml", [&] { zip_sheet(R"(<row r="1"><c r="A1"><v>1</v></row>)"); }},
    };
    for (const auto& c : cases) {
        c.make();
        EXPECT_THROW(read_first_sheet(path, QLatin1Char('.')), XlsxError) << c.what;
    }
}

}  // namespace
}  // namespace kestran
