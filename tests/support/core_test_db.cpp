#include "core_test_db.h"

#include <QFile>
#include <stdexcept>

#include "database.h"
#include "lookup_tables.h"

namespace kestran::test {

QString source_path(const QString& relative_path) {
    return QStringLiteral(KESTRAN_SOURCE_DIR "/") + relative_path;
}

QString source_text(const QString& relative_path) {
    QFile file(source_path(relative_path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + relative_path.toStdString());
    return QString::fromUtf8(file.readAll());
}

TempCoreDatabase::TempCoreDatabase(const QString& fixture)
    : path_(dir_.filePath(QStringLiteral("kestran1.mdb"))) {
    if (!dir_.isValid()) throw std::runtime_error("cannot make a temporary folder");
    Database db = Database::create(path_);
    db.exec_script(source_text(QStringLiteral("data/core/schema.sql")));
    if (!fixture.isEmpty())
        db.exec_script(source_text(QStringLiteral("tests/fixtures/") + fixture));
}

void TempCoreDatabase::exec(const QString& sql) const { Database::open(path_).exec_script(sql); }

ProgramState state_on(const TempCoreDatabase& db) {
    ProgramState state;
    state.core_db_path = db.path();
    state.decimal_separator = QStringLiteral(".");
    state.core_lookup_tables = load_core_lookup_tables(db.path());
    return state;
}

}  // namespace kestran::test
