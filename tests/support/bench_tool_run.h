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

#include "saved_farm_files.h"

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

}  // namespace kestran::test
