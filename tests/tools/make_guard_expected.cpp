// Writes the files the search guard test compares a run with: every workspace table and every
// grid of the run context after a run on the guard's synthetic farm. Run by hand, only when a
// change of results is intended: make_guard_expected [folder], the repository's folder unless
// named.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "build_paths.h"
#include "guard_farm.h"
#include "run_dump.h"
#include "synthetic_farm.h"

int main(int argc, char** argv) {
    using namespace kestran;
    QTemporaryDir settings_home;
    setenv("XDG_CONFIG_HOME", settings_home.path().toUtf8().constData(), 1);
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString folder = args.size() > 1
                               ? args.at(1)
                               : test::guard_expected_folder(kestran::build_paths::source_dir());

    SyntheticFarm farm;
    build_synthetic_farm(farm, test::GuardFarm::components, test::GuardFarm::modifiers,
                         test::GuardFarm::classes);
    ProgramState state;
    RunContext ctx;
    run_synthetic_farm(farm, state, ctx);

    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "Cannot make %s\n", qPrintable(folder));
        return 1;
    }
    for (const QString& old : dir.entryList({QStringLiteral("*.txt")}, QDir::Files))
        dir.remove(old);
    for (const test::DumpPart& part : test::dump_run(state.workspace_db_path, ctx)) {
        QFile file(test::dump_part_file(folder, part.name));
        if (!file.open(QIODevice::WriteOnly) || file.write(part.text.toUtf8()) < 0) {
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    std::printf("%lld options; files in %s\n", static_cast<long long>(state.calc_count),
                qPrintable(folder));
    return 0;
}
