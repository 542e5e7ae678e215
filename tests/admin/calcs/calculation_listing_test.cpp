#include "calculation_listing.h"

#include <gtest/gtest.h>

#include <QFile>

#include "build_paths.h"
#include "calcs_fixture.h"
#include "lookup_tables.h"

namespace kestran {
namespace {

QStringList row_of(const Grid& grid, int row) {
    QStringList cells;
    for (int col = 0; col < grid.Cols(); ++col) cells << grid.TextMatrix(row, col);
    return cells;
}

int row_with_id(const Grid& grid, const QString& id) {
    for (int row = 1; row < grid.Rows(); ++row)
        if (grid.TextMatrix(row, 0) == id) return row;
    return -1;
}

PageStamp fixed_stamp() {
    return {QStringLiteral("KESTRAN: Beta Version 1.0.0"), [] { return QDate(2024, 6, 1); },
            QLocale::c()};
}

// Calculation 18 holds the sources without a field name, a missing data item and a value;
// 19 and 20 have descriptions that are numbers.
const QString kExtra = QStringLiteral(
    "INSERT INTO [Calculations] VALUES (18, 7, 40, 1, NULL, '', 'Sources', 0, 2),"
    " (19, 4, 0, 1, 0, '', '10', 0, 2), (20, 4, 0, 1, 0, '', '9', 0, 2);"
    "INSERT INTO [Calculations Details] VALUES (18, 1, 'Cost', 8, 3), (18, 2, '+', 2, 2),"
    " (18, 3, 'CS bio', 10, 3), (18, 4, '-', 3, 2), (18, 5, 'PM bio', 11, 3),"
    " (18, 6, 'gone', 77, 1), (18, 7, '0.5', 0, 4), (18, 8, 'odd', 3, 9);");

TEST(CalculationListing, RendersEveryCalculationWithItsEquationInWords) {
    test::CalcsFixture f(kExtra);
    CalculationListing listing(f.state);
    listing.allcalcs();
    const Grid& grid = listing.MSFlexGrid1;
    ASSERT_EQ(grid.Rows(), 21);
    EXPECT_EQ(row_of(grid, 0),
              QStringList({"ID", "Component", "Mod class", "Description", "Equation"}));
    EXPECT_EQ(row_of(grid, 1),
              QStringList({"1", "Dairy cows", "", "Enteric methane", "Number of dairy cows*CH4"}));
    EXPECT_EQ(row_of(grid, 5), QStringList({"5", "Slurry store", "Covered store",
                                            "Cover nitrous oxide", "Covered slurry area*N2O"}));
    EXPECT_EQ(grid.TextMatrix(3, 4), "Milk produced*0.05");
    EXPECT_EQ(grid.TextMatrix(8, 4), "Area of grassland*Annual t CO2 eq");
    EXPECT_EQ(grid.TextMatrix(15, 4), "Diesel used*CO2e/1000");
    EXPECT_EQ(grid.TextMatrix(18, 2), "Rotational grazing");
    EXPECT_EQ(grid.TextMatrix(18, 4), "Cost+CS bio-PM bio0.5");
    EXPECT_EQ(grid.TextMatrix(19, 4), "");
}

TEST(CalculationListing, ASuspendedRowsColouredIdCellMovesWithItsRowInASort) {
    test::CalcsFixture f(kExtra);
    CalculationListing listing(f.state);
    listing.allcalcs();
    Grid& grid = listing.MSFlexGrid1;
    for (int row = 1; row < grid.Rows(); ++row)
        EXPECT_EQ(listing.id_cell_colour(row).has_value(), row == 17) << row;
    EXPECT_EQ(listing.id_cell_colour(17), 8421631);

    listing.double_click(4, 3);  // by description
    EXPECT_EQ(grid.TextMatrix(0, 3), "Description");
    EXPECT_EQ(grid.TextMatrix(1, 3), "9");  // numbers as numbers, before texts
    EXPECT_EQ(grid.TextMatrix(2, 3), "10");
    EXPECT_EQ(grid.TextMatrix(3, 3), "Biodiversity");
    for (int row = 2; row < grid.Rows(); ++row)
        if (grid.TextMatrix(row - 1, 3) != QLatin1String("9")) {
            EXPECT_LE(QString::compare(grid.TextMatrix(row - 1, 3), grid.TextMatrix(row, 3),
                                       Qt::CaseInsensitive),
                      0);
        }
    const int hedgerow = row_with_id(grid, QStringLiteral("17"));
    EXPECT_EQ(grid.TextMatrix(hedgerow, 3), "Hedgerow carbon");
    for (int row = 1; row < grid.Rows(); ++row)
        EXPECT_EQ(listing.id_cell_colour(row).has_value(), row == hedgerow) << row;
    EXPECT_EQ(grid.Cols(), 5);

    // A double-click on the fixed ID column sorts by the column current before.
    listing.double_click(2, 1);
    listing.double_click(5, 0);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.TextMatrix(1, 1), "Dairy cows");
    EXPECT_EQ(listing.id_cell_colour(row_with_id(grid, QStringLiteral("17"))), 8421631);
}

TEST(CalculationListing, EveryColumnTakesAnEqualShareOfTheGrid) {
    EXPECT_EQ(CalculationListing::column_width(9480, 5), 1815);
    EXPECT_EQ(CalculationListing::column_width(9480, 2), 4539);
    // Halves go to the even neighbour: 1.5 to 2, 2.5 to 2, 3.5 to 4.
    EXPECT_EQ(CalculationListing::column_width(405, 2), 2);
    EXPECT_EQ(CalculationListing::column_width(407, 2), 2);
    EXPECT_EQ(CalculationListing::column_width(409, 2), 4);
    EXPECT_EQ(CalculationListing::column_width(100, 5), 0);
}

// The list asks for the core's lookup tables once, not once per row it names.
TEST(CalculationListing, DataCompCalcsNamesComponentsAndDataItems) {
    test::CalcsFixture f;
    CalculationListing listing(f.state);
    const long long asked = core_lookup_tables_asks();
    listing.datacompcalcs();
    EXPECT_EQ(core_lookup_tables_asks() - asked, 1);
    const Grid& grid = listing.MSFlexGrid1;
    ASSERT_EQ(grid.Rows(), 10);
    EXPECT_EQ(row_of(grid, 0), QStringList({"Component", "Data Item"}));
    EXPECT_EQ(row_of(grid, 1), QStringList({"Diesel use", "Diesel used"}));
    EXPECT_EQ(row_of(grid, 7), QStringList({"Grassland", "Share of the year spent grazing"}));
    EXPECT_FALSE(listing.id_cell_colour(1).has_value());

    test::CalcsFixture empty(QStringLiteral("DELETE FROM [Data-Comp-Calcs];"));
    CalculationListing none(empty.state);
    none.datacompcalcs();
    EXPECT_EQ(none.MSFlexGrid1.Rows(), 1);
}

TEST(CalculationListing, PrintWritesTheRowsInTheirSortedOrderAndOpensThePage) {
    test::CalcsFixture f;
    CalculationListing listing(f.state);
    listing.allcalcs();
    listing.double_click(1, 3);
    QStringList opened;
    QString error;
    const QString folder = f.db.file_path(QString());
    ASSERT_TRUE(listing.print(
        folder, [&](const QString& path) { opened << path; }, error, fixed_stamp()));
    const QString path = QDir(folder).filePath(QStringLiteral("print.htm"));
    EXPECT_EQ(opened, QStringList({path}));
    QFile page(path);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_LT(html.indexOf(QStringLiteral("Biodiversity")),
              html.indexOf(QStringLiteral("Cover nitrous oxide")));
    EXPECT_TRUE(html.contains(QStringLiteral("<strong>Equation</strong>")));

    opened.clear();
    EXPECT_FALSE(listing.print(
        f.db.file_path(QStringLiteral("no/such/folder")), [&](const QString& p) { opened << p; },
        error, fixed_stamp()));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Both listings as pages, against the pages kept beside this test; the description holding
// "<" and "&" shows them escaped.
TEST(CalculationListing, PrintedPagesOfBothListingsMatchTheKeptPages) {
    test::CalcsFixture f(QStringLiteral(
        "UPDATE [Calculations] SET [Description] = 'Heat < 5 & more' WHERE [Calc ID] = 3;"));
    struct Case {
        void (CalculationListing::*fill)();
        const char* golden;
    };
    for (const Case& c : {Case{&CalculationListing::allcalcs, "allcalcs_print.htm"},
                          Case{&CalculationListing::datacompcalcs, "datacompcalcs_print.htm"}}) {
        CalculationListing listing(f.state);
        (listing.*c.fill)();
        QString error;
        const QString folder = f.db.file_path(QString());
        ASSERT_TRUE(listing.print(
            folder, [](const QString&) {}, error, fixed_stamp()))
            << error.toStdString();
        const QString written = QDir(folder).filePath(QStringLiteral("print.htm"));
        EXPECT_EQ(file_bytes(written), file_bytes(kestran::build_paths::source_dir() +
                                                  QStringLiteral("/tests/admin/calcs/golden/") +
                                                  QString::fromLatin1(c.golden)))
            << c.golden;
    }
}

}  // namespace
}  // namespace kestran
