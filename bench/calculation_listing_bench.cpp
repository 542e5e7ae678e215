// Speed of the calculation listing `allcalcs`: 5,000 calculations of 10 tokens each (data
// items, operators, sources and values), over 500 data items and 100 components. Goal: well
// under a second for the whole listing.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "build_paths.h"
#include "calculation_listing.h"
#include "database.h"
#include "lookup_tables.h"

namespace kestran {
namespace {

constexpr int kCalculations = 5000;
constexpr int kTokens = 10;
constexpr int kDataItems = 500;
constexpr int kComponents = 100;

QString schema_text() {
    QFile file(kestran::build_paths::source_dir() + QStringLiteral("/data/core/schema.sql"));
    if (!file.open(QIODevice::ReadOnly)) std::abort();
    return QString::fromUtf8(file.readAll());
}

void fill_core(Database& db) {
    Transaction transaction(db);
    for (int c = 1; c <= kComponents; ++c)
        db.execute(QStringLiteral("INSERT INTO [Components] VALUES (?, ?, 1, 2, 0)"),
                   {c, QStringLiteral("Component %1").arg(c)});
    for (int d = 1; d <= kDataItems; ++d)
        db.execute(QStringLiteral("INSERT INTO [Data Items] ([Data ID], [Description]) "
                                  "VALUES (?, ?)"),
                   {d, QStringLiteral("Data item number %1").arg(d)});
    for (int id = 1; id <= kCalculations; ++id) {
        db.execute(QStringLiteral("INSERT INTO [Calculations] VALUES (?, ?, 0, 1, ?, '', ?, 0, 2)"),
                   {id, 1 + id % kComponents, id % 7 == 0 ? 1 : 0,
                    QStringLiteral("Calculation %1").arg(id)});
        // data item * ( source + value ) / data item - source
        const int types[kTokens] = {1, 2, 2, 3, 2, 4, 2, 2, 1, 3};
        const int codes[kTokens] = {1 + id % kDataItems,       1, 5, 1 + id % 11, 2, 0, 6, 4,
                                    1 + (id * 7) % kDataItems, 4};
        for (int t = 0; t < kTokens; ++t)
            db.execute(
                QStringLiteral("INSERT INTO [Calculations Details] VALUES (?, ?, ?, ?, ?)"),
                {id, t + 1, types[t] == 4 ? QStringLiteral("0.5") : QString(), codes[t], types[t]});
    }
    transaction.commit();
}

void BM_AllCalcs(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kestran1.mdb"));
    {
        Database db = Database::create(path);
        db.exec_script(schema_text());
        fill_core(db);
    }
    ProgramState program;
    program.core_db_path = path;
    program.decimal_separator = QStringLiteral(".");
    for (auto _ : state) {
        CalculationListing listing(program);
        listing.allcalcs();
        if (listing.MSFlexGrid1.Rows() != kCalculations + 1) std::abort();
        benchmark::DoNotOptimize(listing.MSFlexGrid1.TextMatrix(kCalculations, 4));
    }
}
BENCHMARK(BM_AllCalcs)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace kestran

BENCHMARK_MAIN();
