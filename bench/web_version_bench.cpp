// Speed of the component data editor's web version: 1,000 components (200 first-level ones,
// each with four sub-components), five factor rows in each of the five sections, 50
// references. Goal: the whole site in under 5 s.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "build_paths.h"
#include "data3_frame.h"
#include "database.h"
#include "dialog_service.h"
#include "editor_pages.h"

namespace kestran {
namespace {

// The schema is read from the source tree; without it the benchmark cannot build its core, so a
// missing file aborts.
QString schema_text() {
    QFile file(kestran::build_paths::source_dir() + QStringLiteral("/data/core/schema.sql"));
    if (!file.open(QIODevice::ReadOnly)) std::abort();
    return QString::fromUtf8(file.readAll());
}

// Rows of every component and section: the first two carry modifier classes, every row a
// unit and two references.
const char* const kGeneratedData = R"sql(
INSERT INTO [Modifiers] VALUES (1, 'Tillage', 2, 1), (2, 'Fertiliser', 2, 1);
INSERT INTO [Modifier Classes] VALUES (3, 'Plough', 1, 2, '', ''), (17, 'Low N', 2, 2, '', '');
INSERT INTO [Units] VALUES (1, 'kilogram', 'kg');
INSERT INTO [Impact categories] VALUES (1, 'Biodiversity', 'good', 'bad', 'better', 'worse');
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
INSERT INTO [Components] SELECT i, 'Component ' || i, 1, CASE WHEN i <= 200 THEN 1 ELSE 2 END, 0
FROM n;
WITH RECURSIVE n(i) AS (SELECT 201 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
INSERT INTO [Component Structure] SELECT (i - 201) % 200 + 1, i, 0 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50)
INSERT INTO [References] SELECT i, 'Author ' || i, 'Title ' || i, 'https://example.org/' || i
FROM n;
CREATE TABLE generated_rows AS
WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 1000),
               s(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM s WHERE j < 5)
SELECT i AS component, j AS sequence,
       CASE j WHEN 1 THEN '-3-' WHEN 2 THEN '-3-17-' ELSE '' END AS key,
       ((i + j) % 50 + 1) || ', ' || ((i * j) % 50 + 1) AS refs
FROM c, s;
INSERT INTO [Emissions] SELECT component, sequence, key, sequence, 0.5, 0.25, 1.5, 10, 1, refs,
    '', 'A', 'note' FROM generated_rows;
INSERT INTO [Sequestration] SELECT component, sequence, key, 1, 2, 3, 4, 1, refs, '', 'B', ''
FROM generated_rows;
INSERT INTO [Economic] SELECT component, sequence, key, 12.5, 'Capital', 1, refs, '', '', ''
FROM generated_rows;
INSERT INTO [Other impacts] SELECT component, sequence, key, '+', 2, 1, 1, refs, '', '', ''
FROM generated_rows;
INSERT INTO [Energy] SELECT component, sequence, key, 100, 1, refs, '', '', '' FROM generated_rows;
DROP TABLE generated_rows;
)sql";

// Builds the generated core once, outside the timing, then times whole runs of write_web_version
// on one frame. The script makes components 1 to 200 first-level and puts each of 201 to 1000
// under (i - 201) % 200 + 1, so component 1 gets 201, 401, 601 and 801. Each component has five
// rows per section, keyed '-3-', '-3-17-' and three empty keys. Component 1's first row cites
// references 3 and 2.
void BM_WebVersionOfAThousandComponents(benchmark::State& bench) {
    QTemporaryDir dir;
    const QString core = dir.filePath(QStringLiteral("core.mdb"));
    {
        Database db = Database::create(core);
        db.exec_script(schema_text());
        db.exec_script(QString::fromUtf8(kGeneratedData));
    }
    ProgramState state;
    state.core_db_path = core;
    state.decimal_separator = QStringLiteral(".");
    ScriptedDialogService dialogs;
    Data3Memory memory;
    Data3Frame frame(state, memory, dialogs);
    frame.open();
    // A fixed version text, date and C locale make every run write the same pages whatever the
    // machine's clock and language.
    const PageStamp stamp{QStringLiteral("KESTRAN: Beta Version 1.0.0"),
                          [] { return QDate(2026, 1, 1); }, QLocale::c()};
    for (auto _ : bench) {
        // An empty result is taken as success; anything else aborts, so a failed run is never
        // timed.
        if (!write_web_version(frame, state, dialogs, dir.path(), stamp).isEmpty()) std::abort();
    }
    // Checks after the loop that this page was written, so a run that wrote nothing cannot pass as
    // fast.
    if (!QFile::exists(dir.filePath(QStringLiteral("web/report_1000_5.htm")))) std::abort();
}
BENCHMARK(BM_WebVersionOfAThousandComponents)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kestran

BENCHMARK_MAIN();
