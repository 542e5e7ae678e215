// Builds the core database the program ships with: the schema and the reference data from their
// SQL text, then the derived tables made by the program's own rebuilds. The file is written under
// a temporary name and renamed over the target only when complete, so an interrupted build never
// leaves a half-made core database behind.

#include <QFile>
#include <QString>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "class_comp_tab.h"
#include "comp_mod_tables.h"
#include "database.h"
#include "emissions_processed.h"
#include "settings_keys.h"

namespace {

QString read_text(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

void build(const QString& path, const QString& schema, const QStringList& data_files) {
    kestran::Database db = kestran::Database::create(path);
    db.exec_script(read_text(schema));
    kestran::Transaction transaction(db);
    for (const QString& file : data_files) db.exec_script(read_text(file));
    transaction.commit();
    kestran::rebuild_comp_mod_tables(db);
    kestran::rebuild_emissions_processed(db, kestran::settings::kGwpCh4.default_value.toInt(),
                                         kestran::settings::kGwpN2o.default_value.toInt());
    kestran::rebuild_class_comp_tab(db);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <core database> <schema.sql> [<data.sql>...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path target = std::filesystem::path(argv[1]);
    const std::filesystem::path temporary = target.string() + ".tmp";
    QStringList data_files;
    for (int i = 3; i < argc; ++i) data_files << QString::fromLocal8Bit(argv[i]);
    try {
        std::filesystem::remove(temporary);
        build(QString::fromStdString(temporary.string()), QString::fromLocal8Bit(argv[2]),
              data_files);
        std::filesystem::rename(temporary, target);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", target.string().c_str(), e.what());
        std::filesystem::remove(temporary);
        return 1;
    }
    return 0;
}
