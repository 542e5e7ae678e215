#include "xlsx_reader.h"

#include <xlsxwriter.h>

#include "file_bytes.h"
#include "zip_writer.h"

namespace kestran {
namespace {

using Cells = std::map<std::pair<int, int>, QString>;

const QByteArray kWorkbook =
    R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="First" sheetId="1" r:id="rId7"/><sheet name="Second" sheetId="2" r:id="rId1"/></sheets></workbook>)";
const QByteArray kRels =
    R"(<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="worksheets/other.xml"/><Relationship Id="rId7" Type="x/worksheet" Target="/xl/worksheets/first.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="strings.xml"/></Relationships>)";

// A part no cell is read from.
const QByteArray kStyles =
    R"(<styleSheet><numFmts count="1"><numFmt numFmtId="164"/></numFmts></styleSheet>)";

class XlsxReader : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString path = dir.filePath("book.xlsx");

    void zip_sheet(const QByteArray& sheet_data, const QByteArray& strings = {}) {
        zip_parts(sheet_data, "<sst>" + strings + "</sst>");
    }
    // The workbook with the shared-strings and relationship parts exactly as given.
    void zip_parts(const QByteArray& sheet_data, const QByteArray& strings_part,
                   const QByteArray& rels = kRels,
                   test::ZipStorage storage = test::ZipStorage::Compressed) {
        test::write_zip(path,
                        {{"xl/workbook.xml", kWorkbook},
                         {"xl/_rels/workbook.xml.rels", rels},
                         {"xl/worksheets/first.xml",
                          "<worksheet><sheetData>" + sheet_data + "</sheetData></worksheet>"},
                         {"xl/worksheets/other.xml", "<worksheet/>"},
                         {"xl/strings.xml", strings_part},
                         {"xl/styles.xml", kStyles}},
                        storage);
    }
    // The message read_first_sheet refuses the workbook with; empty when it reads it.
    QString refusal(SheetBounds bounds = {}) {
        try {
            read_first_sheet(path, QLatin1Char('.'), bounds);
        } catch (const XlsxError& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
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

// A number cell beyond a double's range refuses the workbook, naming its figure, unless the
// caller keeps such figures to name the cell itself; a malformed one refuses it all the same.
TEST_F(XlsxReader, ANumberBeyondTheRangeIsKeptForTheCallerWhenAsked) {
    zip_sheet(R"(<row r="2"><c r="B2"><v>1.5E+309</v></c><c r="C2"><v>7.25</v></c></row>)");
    EXPECT_TRUE(refusal().contains(QStringLiteral("1.5E+309"))) << refusal().toStdString();
    SheetBounds keep;
    keep.keep_numbers_beyond_range = true;
    EXPECT_EQ(read_first_sheet(path, QLatin1Char(','), keep).cells,
              (Cells{{{2, 2}, "1,5E+309"}, {{2, 3}, "7,25"}}));
    zip_sheet(R"(<row r="2"><c r="B2"><v>1.5x</v></c></row>)");
    EXPECT_FALSE(refusal(keep).isEmpty());
}

// A part that is cut short, damaged or refers to an entity refuses the import, naming the part,
// instead of reading as a cell missing or empty; references and row numbers are read strictly.
TEST_F(XlsxReader, EveryPartMustBeWholeAndEveryReferenceExact) {
    const QByteArray a1 = R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)";
    const struct {
        const char* what;
        std::function<void()> make;
        const char* message;
    } cases[] = {
        {"truncated shared strings", [&] { zip_parts(a1, "<sst><si><t>first</t></si><si><t>sec"); },
         "the part xl/strings.xml is damaged"},
        {"external entity",
         [&] {
             zip_parts(a1, R"(<!DOCTYPE sst [<!ENTITY x SYSTEM "file:///etc/hostname">]>)"
                           R"(<sst><si><t>&x;</t></si></sst>)");
         },
         "the part xl/strings.xml is damaged"},
        {"damaged relationships",
         [&] { zip_parts(a1, "<sst><si><t>first</t></si></sst>", kRels.left(kRels.size() - 20)); },
         "the part xl/_rels/workbook.xml.rels is damaged"},
        {"row number beyond a whole number",
         [&] { zip_sheet(R"(<row r="2147483648"><c><v>1</v></c></row>)"); },
         "the row number 2147483648 is invalid"},
        {"row number with a sign", [&] { zip_sheet(R"(<row r="+3"><c><v>1</v></c></row>)"); },
         "the row number +3 is invalid"},
        {"reference with a sign", [&] { zip_sheet(R"(<row r="5"><c r="A+5"><v>1</v></c></row>)"); },
         "the cell reference A+5 is invalid"},
        {"reference with a blank",
         [&] { zip_sheet(R"(<row r="5"><c r="A 5"><v>1</v></c></row>)"); },
         "the cell reference A 5 is invalid"},
        {"reference with a leading zero",
         [&] { zip_sheet(R"(<row r="5"><c r="A05"><v>1</v></c></row>)"); },
         "the cell reference A05 is invalid"},
        {"rows out of order",
         [&] { zip_sheet(R"(<row r="3"><c r="A3"><v>1</v></c></row><row r="2"/>)"); },
         "its rows are not in ascending order (row 2 comes after row 3)"},
        {"a row given twice",
         [&] { zip_sheet(R"(<row r="2"><c r="A2"><v>1</v></c></row><row r="2"/>)"); },
         "its rows are not in ascending order (row 2 comes after row 2)"},
        {"a cell of an earlier row",
         [&] { zip_sheet(R"(<row r="3"><c r="A3"><v>1</v></c><c r="B2"><v>1</v></c></row>)"); },
         "its rows are not in ascending order (row 2 comes after row 3)"},
        {"a cell given twice",
         [&] { zip_sheet(R"(<row r="2"><c r="AB2"><v>1</v></c><c r="AB2"><v>2</v></c></row>)"); },
         "the cell AB2 is given twice"},
        {"a cell given twice, once by its place",
         [&] {
             zip_sheet(
                 R"(<row r="2"><c r="B2"><v>1</v></c><c r="A2"><v>1</v></c><c><v>2</v></c></row>)");
         },
         "the cell B2 is given twice"},
        {"a first sheet that is the workbook part",
         [&] {
             zip_parts(
                 a1, "<sst><si><t>first</t></si></sst>",
                 R"(<Relationships><Relationship Id="rId7" Target="workbook.xml"/></Relationships>)");
         },
         "its first sheet is no worksheet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const QString message = refusal();
        EXPECT_TRUE(
            message.startsWith(QStringLiteral("The workbook \"%1\" cannot be read: ").arg(path)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
    }
}

// A part whose bytes no longer match the checksum the archive stores for them refuses the
// workbook, naming the part, even where the changed bytes still read as good XML.
TEST_F(XlsxReader, APartThatFailsItsChecksumRefusesTheWorkbook) {
    const struct {
        const char* part;
        QByteArray stored;
        QByteArray damaged;
    } cases[] = {
        {"xl/workbook.xml", R"(name="First")", R"(name="Firsx")"},
        {"xl/_rels/workbook.xml.rels", R"(Id="rId1")", R"(Id="rId2")"},
        {"xl/worksheets/first.xml", "<v>0.25</v>", "<v>9.25</v>"},
        {"xl/strings.xml", "<t>plain</t>", "<t>plaix</t>"},
        // Parts the reading takes nothing from are checked all the same.
        {"xl/styles.xml", R"(numFmtId="164")", R"(numFmtId="165")"},
        {"xl/worksheets/other.xml", "<worksheet/>", "<worksheex/>"},
    };
    zip_parts(R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>0.25</v></c></row>)",
              "<sst><si><t>plain</t></si></sst>", kRels, test::ZipStorage::Stored);
    ASSERT_EQ(read_first_sheet(path, QLatin1Char('.')).cells,
              (Cells{{{1, 1}, "plain"}, {{1, 2}, "0.25"}}));
    const QByteArray intact = test::read_all(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        QByteArray bytes = intact;
        const qsizetype at = bytes.indexOf(c.stored);
        ASSERT_GE(at, 0);
        test::write_all(path, bytes.replace(at, c.stored.size(), c.damaged));
        const QString message = refusal();
        EXPECT_TRUE(message.contains(QStringLiteral("the part %1 is damaged").arg(c.part)))
            << message.toStdString();
    }
}

// A text longer than a cell holds is refused before it is taken in whole; cells beyond what the
// caller reads are not kept, nor the shared strings only they name.
TEST_F(XlsxReader, WhatIsKeptIsBoundedByTheCellsTheCallerReads) {
    zip_sheet(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)",
              "<si><t>" + QByteArray(2'000'000, 'x') + "</t></si>");
    EXPECT_TRUE(refusal().contains(
        QStringLiteral("a text in the part xl/strings.xml is longer than a cell can hold")));
    zip_sheet(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)",
              "<si><t>" + QByteArray(32'768, 'x') + "</t></si>");
    EXPECT_FALSE(refusal().isEmpty());
    zip_sheet(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)",
              "<si><t>" + QByteArray(32'767, 'x') + "</t></si>");
    EXPECT_EQ(read_first_sheet(path, QLatin1Char('.')).text(1, 1).size(), 32'767);

    zip_sheet(R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>2</v></c>)"
              R"(<c r="C1" t="s"><v>1</v></c></row><row r="2"><c r="A2"><v>3</v></c></row>)",
              "<si><t>kept</t></si><si><t>passed over</t></si>");
    EXPECT_EQ(read_first_sheet(path, QLatin1Char('.'), {1, 2}).cells,
              (Cells{{{1, 1}, "kept"}, {{1, 2}, "2"}}));
}

// The sheet's rows are read up to the first row beyond those the caller takes, or, for data rows
// ending at the first row without a first column, up to that row, and on to the next row only:
// what follows is not read as XML (so even a broken tail does not matter), but its bytes are
// still checked.
TEST_F(XlsxReader, ReadingStopsAtTheRowsTheCallerTakes) {
    const QByteArray taken = R"(<row r="1"><c r="A1"><v>1</v></c></row>)"
                             R"(<row r="2"><c r="A2"><v>2</v></c><c r="B2"><v>3</v></c></row>)"
                             R"(<row r="3"><c r="B3"><v>4</v></c></row>)";
    const QByteArray broken_tail = R"(<row r="5"><c r="A5"><v>5</v></c><row r="6"><c r="A0">)"
                                   R"(</row></row></row><row r="2"><c r="A2"><v>99</v></c></row>)";
    zip_sheet(taken + broken_tail);
    EXPECT_FALSE(refusal().isEmpty());
    EXPECT_EQ(read_first_sheet(path, QLatin1Char('.'), {4, 2}).cells,
              (Cells{{{1, 1}, "1"}, {{2, 1}, "2"}, {{2, 2}, "3"}, {{3, 2}, "4"}}));
    SheetBounds data_rows;
    data_rows.data_ends_at_empty_first_column = true;
    EXPECT_EQ(read_first_sheet(path, QLatin1Char('.'), data_rows).cells,
              (Cells{{{1, 1}, "1"}, {{2, 1}, "2"}, {{2, 2}, "3"}, {{3, 2}, "4"}}));

    // A row without its first column ends the data only once the reading is past it.
    zip_sheet(R"(<row r="1"/><row r="2"><c r="A2" t="s"><v>0</v></c></row>)"
              R"(<row r="3"><c r="B3"><v>4</v></c><c r="A3"><v>7</v></c></row>)"
              R"(<row r="4"><c r="A4" t="inlineStr"><is><t>x</t></is></c></row>)"
              R"(<row r="6"><c r="A6"><v>6</v></c></row><row r="7"><c r="A7"><v>x)",
              "<si><t>shared</t></si>");
    EXPECT_EQ(read_first_sheet(path, QLatin1Char('.'), data_rows).cells,
              (Cells{{{2, 1}, "shared"}, {{3, 1}, "7"}, {{3, 2}, "4"}, {{4, 1}, "x"}}));

    // Bytes beyond the rows taken that fail their checksum still refuse the workbook.
    zip_parts(taken + R"(<row r="9"><c r="A9"><v>0.25</v></c></row>)", "<sst/>", kRels,
              test::ZipStorage::Stored);
    ASSERT_TRUE(refusal({4, 2}).isEmpty());
    QByteArray bytes = test::read_all(path);
    bytes.replace("<v>0.25</v>", "<v>9.25</v>");
    test::write_all(path, bytes);
    EXPECT_TRUE(
        refusal({4, 2}).contains(QStringLiteral("the part xl/worksheets/first.xml is damaged")));
}

// Rows out of order just past those taken would otherwise read as a row absent, which ends a
// section's data rows or leaves a grid's cells empty: the row after the stop must come later.
TEST_F(XlsxReader, RowsOutOfOrderPastTheRowsTakenAreRefused) {
    SheetBounds data_rows;
    data_rows.data_ends_at_empty_first_column = true;
    zip_sheet(R"(<row r="1"><c r="A1"><v>1</v></c></row><row r="3"><c r="A3"><v>3</v></c></row>)"
              R"(<row r="2"><c r="A2"><v>2</v></c></row>)");
    for (const SheetBounds& bounds : {SheetBounds{2, 2}, data_rows})
        EXPECT_TRUE(refusal(bounds).endsWith(
            QStringLiteral("its rows are not in ascending order (row 2 comes after row 3)")))
            << refusal(bounds).toStdString();
}

// A workbook a writer cut short is found whole or not by every part, read or not: a part that
// ends early though the archive holds it intact, and a part that fails its checksum.
TEST_F(XlsxReader, AWorkbookCutShortInAnyPartIsNotWhole) {
    zip_sheet(R"(<row r="1"><c r="A1"><v>1</v></c></row>)");
    EXPECT_EQ(workbook_damage(path), QString());
    const struct {
        const char* part;
        QByteArray bytes;
        const char* damage;
    } cases[] = {
        {"xl/styles.xml", kStyles.left(30), "the part xl/styles.xml is damaged (it ends early)"},
        {"xl/worksheets/other.xml", "",
         "the part xl/worksheets/other.xml is damaged (it ends early)"},
        {"xl/strings.xml", "<sst><si>", "the part xl/strings.xml is damaged (it ends early)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        std::vector<std::pair<QString, QByteArray>> parts{
            {"xl/workbook.xml", kWorkbook},
            {"xl/_rels/workbook.xml.rels", kRels},
            {"xl/worksheets/first.xml", R"(<worksheet><sheetData/></worksheet>)"},
            {"xl/worksheets/other.xml", "<worksheet/>"},
            {"xl/strings.xml", "<sst/>"},
            {"xl/styles.xml", kStyles}};
        for (auto& part : parts)
            if (part.first == QLatin1String(c.part)) part.second = c.bytes;
        test::write_zip(path, parts);
        EXPECT_EQ(workbook_damage(path), QString::fromUtf8(c.damage));
    }
    test::write_all(path, "PK\x03\x04 cut short");
    EXPECT_EQ(workbook_damage(path), QStringLiteral("it is no complete workbook file"));
}

}  // namespace
}  // namespace kestran
