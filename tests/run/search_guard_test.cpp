// The results of a whole run with the mitigation search, workspace and grids, cell for cell as
// they stood when the expected files were made (tests/tools/make_guard_expected): work on the
// search's speed must leave every result unchanged.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <algorithm>

#include "build_paths.h"
#include "guard_farm.h"
#include "run_dump.h"
#include "synthetic_farm.h"

namespace kestran {
namespace {

QString read_text(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// The first line where the two texts differ, both versions and how many lines differ in all.
QString first_difference(const QString& expected, const QString& actual) {
    const QStringList want = expected.split(QLatin1Char('\n'));
    const QStringList got = actual.split(QLatin1Char('\n'));
    const qsizetype lines = std::max(want.size(), got.size());
    qsizetype first = -1;
    int differing = 0;
    for (qsizetype i = 0; i < lines; ++i) {
        const QString a = i < want.size() ? want[i] : QStringLiteral("(no line)");
        const QString b = i < got.size() ? got[i] : QStringLiteral("(no line)");
        if (a == b) continue;
        ++differing;
        if (first < 0) first = i;
    }
    if (first < 0) return {};
    return QStringLiteral("%1 lines differ; first at line %2:\n  expected: %3\n  actual:   %4")
        .arg(differing)
        .arg(first + 1)
        .arg(first < want.size() ? want[first] : QStringLiteral("(no line)"),
             first < got.size() ? got[first] : QStringLiteral("(no line)"));
}

TEST(SearchGuard, EveryWorkspaceRowAndGridCellIsAsBefore) {
    SyntheticFarm farm;
    build_synthetic_farm(farm, test::GuardFarm::components, test::GuardFarm::modifiers,
                         test::GuardFarm::classes);
    ProgramState state;
    RunContext ctx;
    run_synthetic_farm(farm, state, ctx);
    EXPECT_GT(state.calc_count, 1000);

    const QString folder = test::guard_expected_folder(kestran::build_paths::source_dir());
    QSet<QString> compared;
    for (const test::DumpPart& part : test::dump_run(state.workspace_db_path, ctx)) {
        const QString path = test::dump_part_file(folder, part.name);
        compared.insert(QFileInfo(path).fileName());
        ASSERT_TRUE(QFile::exists(path)) << "No expected file for " << part.name.toStdString();
        const QString difference = first_difference(read_text(path), part.text);
        EXPECT_TRUE(difference.isEmpty())
            << part.name.toStdString() << ": " << difference.toStdString();
    }
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.txt")}, QDir::Files))
        EXPECT_TRUE(compared.contains(file)) << "Nothing of the run left " << file.toStdString();
}

}  // namespace
}  // namespace kestran
