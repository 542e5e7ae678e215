// Speed of the duplicate removal of the typology map: 20,000 rows of which 10,000 repeat an
// earlier row's marks. Goal: under a second for the whole removal.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "build_paths.h"
#include "database.h"
#include "typology_tools.h"

namespace kestran {
namespace {

constexpr int kDistinct = 10000;
constexpr int kRepeats = 10000;

QString schema_text() {
    QFile file(kestran::build_paths::source_dir() + QStringLiteral("/data/core/schema.sql"));
    if (!file.open(QIODevice::ReadOnly)) std::abort();
    return QString::fromUtf8(file.readAll());
}

// Row i marks the columns of the bits of i (as a set of E1..E33), so every row is distinct;
// the repeats follow as a second copy of the first kRepeats rows.
void fill_map(Database& db) {
    Transaction transaction(db);
    Recordset rs = db.OpenRecordset(Select(QStringLiteral("Typology Map")));
    for (int n = 0; n < kDistinct + kRepeats; ++n) {
        const int i = n < kDistinct ? n : n - kDistinct;
        rs.AddNew();
        for (int k = 0; k < kTypologyMapColumns && (i >> k) != 0; ++k)
            if ((i >> k) & 1) rs.setField(QStringLiteral("E%1").arg(k + 1), QStringLiteral("X"));
        rs.Update();
    }
    transaction.commit();
}

void BM_RemoveTypologyDuplicates(benchmark::State& state) {
    const QString schema = schema_text();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        Database db = Database::create(dir.filePath(QStringLiteral("core.mdb")));
        db.exec_script(schema);
        fill_map(db);
        state.ResumeTiming();
        const int deleted = remove_typology_duplicates(db);
        if (deleted != kRepeats) std::abort();
    }
}
BENCHMARK(BM_RemoveTypologyDuplicates)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kestran

BENCHMARK_MAIN();
