// Speed of reading, as the component data editor's Excel import reads it, a workbook of about
// 1 MB whose sheet unpacks to 250 MB: five data rows, a row without column A (where the import
// ends) and then some 270,000 rows of 40 cells it never takes. Every part is still unpacked and
// checked against its checksum. Goal: the five rows in well under a second.

#include <benchmark/benchmark.h>
#include <zip.h>

#include <QByteArray>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>

#include "xlsx_reader.h"

namespace kestran {
namespace {

QByteArray huge_sheet() {
    QByteArray sheet = "<worksheet><sheetData>";
    for (int r = 2; r <= 6; ++r)
        sheet +=
            QStringLiteral(R"(<row r="%1"><c r="A%1"><v>10</v></c><c r="B%1"><v>%1</v></c></row>)")
                .arg(r)
                .toUtf8();
    sheet += R"(<row r="7"><c r="B7"><v>7</v></c></row>)";
    // Rows numbered by their place alone, each of 40 like cells: what packs so tightly.
    QByteArray row = "<row>";
    for (int c = 0; c < 40; ++c) row += "<c><v>12345.678</v></c>";
    row += "</row>";
    while (sheet.size() < 250 * 1000 * 1000) sheet += row;
    return sheet + "</sheetData></worksheet>";
}

void add_part(zip_t* archive, const char* name, const QByteArray& bytes) {
    zip_source_t* source =
        zip_source_buffer(archive, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
    if (!source || zip_file_add(archive, name, source, ZIP_FL_OVERWRITE) < 0) std::abort();
}

void BM_ImportFiveRowsOfAHugeSheet(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.xlsx"));
    const QByteArray workbook =
        R"(<workbook xmlns:r="urn:r"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    const QByteArray rels =
        R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)";
    const QByteArray sheet = huge_sheet();
    int error = 0;
    zip_t* archive = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) std::abort();
    add_part(archive, "xl/workbook.xml", workbook);
    add_part(archive, "xl/_rels/workbook.xml.rels", rels);
    add_part(archive, "xl/worksheets/sheet1.xml", sheet);
    if (zip_close(archive) != 0) std::abort();

    SheetBounds import_bounds{65'537, 40, true};
    for (auto _ : state) {
        const SheetCells cells = read_first_sheet(path, QLatin1Char('.'), import_bounds);
        if (cells.text(6, 2) != u"6" || !cells.text(8, 1).isEmpty()) {
            state.SkipWithError("the five rows were not read as they stand");
            break;
        }
    }
    state.counters["sheet_mb"] = static_cast<double>(sheet.size()) / (1024.0 * 1024.0);
    state.counters["file_kb"] = static_cast<double>(QFileInfo(path).size()) / 1024.0;
}
BENCHMARK(BM_ImportFiveRowsOfAHugeSheet)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kestran

BENCHMARK_MAIN();
