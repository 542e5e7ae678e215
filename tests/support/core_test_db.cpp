#include "core_test_db.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <stdexcept>

#include "build_paths.h"
#include "database.h"
#include "lookup_tables.h"

namespace kestran::test {

QString source_path(const QString& relative_path) {
    return kestran::build_paths::source_dir() + QStringLiteral("/") + relative_path;
}

QString source_text(const QString& relative_path) {
    QFile file(source_path(relative_path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + relative_path.toStdString());
    return QString::fromUtf8(file.readAll());
}

namespace {

// The database of a schema and fixture, built once for every test process of this build: its
// file is named for a hash of the SQL text, so a changed fixture builds anew, and it is written
// under another name and renamed, so processes running side by side never see half a file.
QString built_database(const QString& fixture) {
    const QString schema = source_text(QStringLiteral("data/core/schema.sql"));
    const QString rows =
        fixture.isEmpty() ? QString() : source_text(QStringLiteral("tests/fixtures/") + fixture);
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash((schema + QChar(0) + rows).toUtf8(), QCryptographicHash::Sha1)
            .toHex());
    const QDir cache(kestran::build_paths::test_cache_dir());
    const QString path = cache.filePath(hash + QStringLiteral(".mdb"));
    if (QFile::exists(path)) return path;
    if (!cache.mkpath(QStringLiteral(".")))
        throw std::runtime_error("cannot make the test database cache");
    const QString building = path + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
    QFile::remove(building);
    {
        Database db = Database::create(building);
        db.exec_script(schema);
        if (!rows.isEmpty()) db.exec_script(rows);
    }
    if (std::rename(QFile::encodeName(building).constData(), QFile::encodeName(path).constData()))
        throw std::runtime_error("cannot store a built test database");
    return path;
}

}  // namespace

TempCoreDatabase::TempCoreDatabase(const QString& fixture)
    : path_(dir_.filePath(QStringLiteral("kestran1.mdb"))) {
    if (!dir_.isValid()) throw std::runtime_error("cannot make a temporary folder");
    if (!QFile::copy(built_database(fixture), path_))
        throw std::runtime_error("cannot copy the test database");
}

void TempCoreDatabase::exec(const QString& sql) const { Database::open(path_).exec_script(sql); }

ProgramState state_on(const TempCoreDatabase& db) {
    ProgramState state;
    state.core_db_path = db.path();
    state.decimal_separator = QStringLiteral(".");
    return state;
}

}  // namespace kestran::test
