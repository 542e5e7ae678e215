#pragma once

// The headless run tool as the tests start it, and the reference dairy farm they give it. The
// including test program defines KESTRAN_BENCH_RUN, the tool's path.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <initializer_list>

#include "database.h"
#include "user_database_files.h"

namespace kestran::test {

struct ToolRun {
    int exit_code = -1;
    QStringList output;  // lines of standard output
    QString errors;      // standard error
};

// Runs the tool in `folder` (the test's own working folder when empty) with `arguments`, in
// `environment` (the test's own when empty).
inline ToolRun run_bench_tool(const QString& folder, const QStringList& arguments,
                              const QProcessEnvironment& environment = {}) {
    QProcess tool;
    if (!folder.isEmpty()) tool.setWorkingDirectory(folder);
    if (!environment.isEmpty()) tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(KESTRAN_BENCH_RUN), arguments);
    EXPECT_TRUE(tool.waitForFinished(120000));
    ToolRun run;
    run.exit_code = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.output = QString::fromUtf8(tool.readAllStandardOutput())
                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.errors = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

// An assessment file at `path` with `items` ticked; its quantities are the caller's to add.
inline Database farm_ticking(const QString& path, std::initializer_list<const char*> items) {
    create_farm_save_db(path);
    Database farm = Database::open(path);
    for (const char* code : items)
        farm.execute(QStringLiteral("INSERT INTO [XSave Items] VALUES (?)"),
                     {QString::fromLatin1(code)});
    return farm;
}

// The reference dairy farm saved as an assessment file: 100 cows, housed half the year, on
// slurry without a crust and fed no additive and the usual crude protein.
inline QString save_dairy_farm(const QTemporaryDir& dir, int cows = 100,
                               const QString& name = QStringLiteral("dairy.kmd")) {
    const QString path = dir.filePath(name);
    Database farm =
        farm_ticking(path, {"E1", "C1", "S12", "S13", "S7", "M1", "N1", "M4", "N7", "M12", "N27"});
    farm.execute(QStringLiteral("INSERT INTO [XSave Data] VALUES (1, ?), (45, 50)"), {cows});
    return path;
}

}  // namespace kestran::test
