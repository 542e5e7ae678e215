#include "proforma_workbook.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "grid_cells.h"

namespace kestran {
namespace {

using test::row_cells;

// A data grid of one modifier column and two data columns under the "," locale.
class ProformaWorkbookTest : public ::testing::Test {
  protected:
    ProformaWorkbookTest() {
        const QStringList rows[] = {{"Feed", "Milk (Baseline)", "Milk (Future)"},
                                    {"Grass", "1,5", ""},
                                    {"Maize", "3", "4"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) data.setTextMatrix(r, c, rows[r][c]);
        ids.setTextMatrix(0, 1, QStringLiteral("B3"));
        ids.setTextMatrix(0, 2, QStringLiteral("F3"));
        path = dir.filePath(QStringLiteral("proforma.xlsx"));
    }
    SheetCells written() {
        write_proforma(path, data, ids, kComma);
        return read_first_sheet(path, kComma);
    }
    // The sheet's cell at `at` made a text cell holding `text`, as typing into it makes it.
    static void put_text(SheetCells& sheet, std::pair<int, int> at, const QString& text) {
        sheet.cells[at] = text;
        sheet.number_cells.erase(at);
    }

    static constexpr QChar kComma = u',';
    QTemporaryDir dir;
    QString path;
    Grid data{3, 3};
    Grid ids{3, 3};
};

TEST_F(ProformaWorkbookTest, AWrittenProformaReadsBackAsTheGrid) {
    const SheetCells sheet = written();
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("Feed"));
    EXPECT_EQ(sheet.text(2, 2), QStringLiteral("1,5"));
    EXPECT_EQ(sheet.text(3, 3), QStringLiteral("4"));
    EXPECT_FALSE(sheet.cells.contains({2, 3}));
    EXPECT_TRUE(proforma_matches(data, ids, sheet));
    Grid copy = data;
    EXPECT_TRUE(take_proforma(copy, ids, sheet, kComma).empty());
    for (int r = 0; r < 3; ++r) EXPECT_EQ(row_cells(copy, r), row_cells(data, r));
}

TEST_F(ProformaWorkbookTest, SheetValuesAndHeadersReplaceTheGrid) {
    SheetCells sheet = written();
    put_text(sheet, {1, 2}, QStringLiteral("Milk in litres"));
    put_text(sheet, {2, 3}, QStringLiteral("7,25"));
    put_text(sheet, {4, 1}, QStringLiteral("extra row"));
    put_text(sheet, {2, 4}, QStringLiteral("extra column"));
    ASSERT_TRUE(proforma_matches(data, ids, sheet));
    EXPECT_TRUE(take_proforma(data, ids, sheet, kComma).empty());
    EXPECT_EQ(row_cells(data, 0), (QStringList{"Feed", "Milk in litres", "Milk (Future)"}));
    EXPECT_EQ(row_cells(data, 1), (QStringList{"Grass", "1,5", "7,25"}));
    EXPECT_EQ(data.Rows(), 3);
    EXPECT_EQ(data.Cols(), 3);
}

TEST_F(ProformaWorkbookTest, ModifierCellsMustMatchExactly) {
    SheetCells sheet = written();
    put_text(sheet, {3, 1}, QStringLiteral("maize"));
    EXPECT_FALSE(proforma_matches(data, ids, sheet));
    put_text(sheet, {3, 1}, QStringLiteral("Maize"));
    sheet.cells.erase({3, 1});
    EXPECT_FALSE(proforma_matches(data, ids, sheet));
    data.setTextMatrix(2, 0, QString());
    EXPECT_TRUE(proforma_matches(data, ids, sheet));
}

TEST_F(ProformaWorkbookTest, AGridWithoutModifierColumnsTakesAnySheet) {
    ids.setTextMatrix(0, 0, QStringLiteral(" "));
    SheetCells sheet;
    put_text(sheet, {2, 1}, QStringLiteral("8"));
    EXPECT_TRUE(proforma_matches(data, ids, sheet));
    EXPECT_TRUE(take_proforma(data, ids, sheet, kComma).empty());
    EXPECT_EQ(row_cells(data, 0), (QStringList{"", "", ""}));
    EXPECT_EQ(row_cells(data, 1), (QStringList{"8", "", ""}));
}

// A sheet cell the data cell may not hold refuses the whole import, with its reason.
TEST_F(ProformaWorkbookTest, ADataCellThatIsNoNumberOrNegativeRefusesTheImport) {
    const struct {
        QString text;
        DataValue value;
    } cases[] = {
        {QStringLiteral("abc"), DataValue::NotANumber},
        {QStringLiteral("1 000"), DataValue::NotANumber},
        {QStringLiteral("-5"), DataValue::Negative},
        {QStringLiteral("2.5"), DataValue::Misgrouped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        SheetCells sheet = written();
        put_text(sheet, {3, 2}, c.text);
        const std::vector<RefusedCell> refused = take_proforma(data, ids, sheet, kComma);
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0].row, 2);
        EXPECT_EQ(refused[0].col, 1);
        EXPECT_EQ(refused[0].value, c.value);
        EXPECT_EQ(row_cells(data, 2), (QStringList{"Maize", "3", "4"}));
    }
}

// A sheet cell holding a number of any length within the range is taken; one beyond it refuses
// the import as beyond the range, not as no number, and changes nothing.
TEST_F(ProformaWorkbookTest, ANumberBeyondTheRangeRefusesTheImport) {
    SheetCells sheet = written();
    put_text(sheet, {3, 2}, QStringLiteral("1") + QString(64, u'0'));
    Grid taken = data;
    EXPECT_TRUE(take_proforma(taken, ids, sheet, kComma).empty());
    EXPECT_EQ(taken.TextMatrix(2, 1), QStringLiteral("1") + QString(64, u'0'));
    for (const QString& beyond : {QString(320, u'9'), QStringLiteral("1e309")}) {
        put_text(sheet, {3, 2}, beyond);
        const std::vector<RefusedCell> refused = take_proforma(data, ids, sheet, kComma);
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0].row, 2);
        EXPECT_EQ(refused[0].col, 1);
        EXPECT_EQ(refused[0].value, DataValue::OutOfRange);
        EXPECT_EQ(row_cells(data, 2), (QStringList{"Maize", "3", "4"}));
    }
}

// A sheet's text cells are read as typing reads them under the "," locale: "." only between
// groups of three, kept without it and without the 0s closing the decimals, as the program
// writes numbers; every cell the grid cannot take is returned, in row order.
TEST_F(ProformaWorkbookTest, TextCellsAreReadAsTypedAndEveryRefusedCellIsReturned) {
    SheetCells sheet = written();
    put_text(sheet, {2, 2}, QStringLiteral("21,600"));
    put_text(sheet, {2, 3}, QStringLiteral("1.000"));
    put_text(sheet, {3, 3}, QStringLiteral("1.234,50"));
    Grid taken = data;
    ASSERT_TRUE(take_proforma(taken, ids, sheet, kComma).empty());
    EXPECT_EQ(taken.TextMatrix(1, 1), QStringLiteral("21,6"));
    EXPECT_EQ(taken.TextMatrix(1, 2), QStringLiteral("1000"));
    EXPECT_EQ(taken.TextMatrix(2, 2), QStringLiteral("1234,5"));

    put_text(sheet, {2, 2}, QStringLiteral("0.117"));
    put_text(sheet, {2, 3}, QStringLiteral("-1"));
    put_text(sheet, {3, 3}, QStringLiteral("1e309"));
    const std::vector<RefusedCell> refused = take_proforma(data, ids, sheet, kComma);
    ASSERT_EQ(refused.size(), 3u);
    EXPECT_EQ(std::tuple(refused[0].row, refused[0].col, refused[0].value),
              std::tuple(1, 1, DataValue::Misgrouped));
    EXPECT_EQ(std::tuple(refused[1].row, refused[1].col, refused[1].value),
              std::tuple(1, 2, DataValue::Negative));
    EXPECT_EQ(std::tuple(refused[2].row, refused[2].col, refused[2].value),
              std::tuple(2, 2, DataValue::OutOfRange));
    EXPECT_EQ(row_cells(data, 1), (QStringList{"Grass", "1,5", ""}));
}

// A number cell holds a figure, taken as the reader wrote it, "1E-05" among them; a text cell
// "1e3" is read as typing reads it, which types no exponent, and refused saying so.
TEST_F(ProformaWorkbookTest, NumberCellsAreFiguresAndTextCellsAreReadAsTyped) {
    SheetCells sheet = written();
    sheet.cells[{2, 2}] = QStringLiteral("1E-05");
    sheet.number_cells.insert({2, 2});
    Grid taken = data;
    ASSERT_TRUE(take_proforma(taken, ids, sheet, kComma).empty());
    EXPECT_EQ(taken.TextMatrix(1, 1), QStringLiteral("1E-05"));

    put_text(sheet, {2, 2}, QStringLiteral("1e3"));
    const std::vector<RefusedCell> refused = take_proforma(data, ids, sheet, kComma);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(std::tuple(refused[0].row, refused[0].col, refused[0].value),
              std::tuple(1, 1, DataValue::NotAsTyped));
    EXPECT_EQ(refused_value_text(data, ids, refused[0]),
              QStringLiteral("The value \"1e3\" for \"Milk (Baseline)\" in row 1 (Feed: Grass) is "
                             "not taken: figures here are typed in full, without an exponent."));
}

TEST_F(ProformaWorkbookTest, ATruncatedWorkbookCannotBeRead) {
    written();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.resize(file.size() / 2);
    file.close();
    EXPECT_THROW(read_first_sheet(path, kComma), XlsxError);
}

TEST_F(ProformaWorkbookTest, AnUnwritablePlaceIsReported) {
    EXPECT_THROW(write_proforma(dir.filePath(QStringLiteral("missing/p.xlsx")), data, ids, kComma),
                 ProformaError);
}

}  // namespace
}  // namespace kestran
