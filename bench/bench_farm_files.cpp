// Writes into a folder the files the headless run tool is timed on: `synthetic.mdb` and
// `synthetic.kmd`, the synthetic farm of 10 sub-components managed by 4 modifiers of 6 classes
// (12,960 emission rows; 12,960 options with the search), and `dairy.kmd`, the reference dairy
// farm of 100 cows for the shipped core.
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "database.h"
#include "synthetic_farm.h"
#include "user_database_files.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestran_bench_farm_files FOLDER\n");
        return 2;
    }
    using namespace kestran;
    try {
        const QDir folder(QString::fromLocal8Bit(argv[1]));
        SyntheticFarm farm;
        build_synthetic_farm(farm, 10, 4, 6);
        save_synthetic_farm_file(farm, folder.filePath(QStringLiteral("synthetic.kmd")));
        const QString core = folder.filePath(QStringLiteral("synthetic.mdb"));
        QFile::remove(core);
        if (!QFile::copy(farm.core_path, core)) {
            std::fprintf(stderr, "kestran_bench_farm_files: cannot write %s\n", qPrintable(core));
            return 1;
        }
        const QString dairy = folder.filePath(QStringLiteral("dairy.kmd"));
        create_farm_save_db(dairy);
        Database file = Database::open(dairy);
        for (const char* code :
             {"E1", "C1", "S12", "S13", "S7", "M1", "N1", "M4", "N7", "M12", "N27"})
            file.execute(QStringLiteral("INSERT INTO [XSave Items] VALUES (?)"),
                         {QString::fromLatin1(code)});
        file.execute(QStringLiteral("INSERT INTO [XSave Data] VALUES (1, 100), (45, 50)"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestran_bench_farm_files: %s\n", e.what());
        return 1;
    }
    return 0;
}
