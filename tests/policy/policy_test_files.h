#pragma once

#include <QString>
#include <QStringList>

#include "core_test_db.h"
#include "database.h"
#include "grid.h"
#include "user_database_files.h"

namespace kestran::test {

// A policy project file at `path` holding the rows of tests/fixtures/`fixture` (none when empty)
// and then the test's own `sql`.
inline void make_policy_project(const QString& path, const QString& fixture,
                                const QString& sql = QString()) {
    create_policy_project_db(path);
    Database db = Database::open(path);
    if (!fixture.isEmpty())
        db.exec_script(source_text(QStringLiteral("tests/fixtures/") + fixture));
    if (!sql.isEmpty()) db.exec_script(sql);
}

// The texts a policy project file stores for row `row` of grid `gid` of `Policy Grids`, in stored
// order (saving stores a row's cells column by column).
inline QStringList stored_grid_row(const QString& path, int gid, int row) {
    Database db = Database::open(path);
    QStringList cells;
    for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("Policy Grids"))
                                             .where(Condition::eq(QStringLiteral("GID"), gid))
                                             .and_(Condition::eq(QStringLiteral("GRow"), row)));
         !rs.Eof(); rs.MoveNext())
        cells << rs.text(QStringLiteral("GData"));
    return cells;
}

// The settings' normalisation factors as the loader passed to project loading puts them.
inline void two_settings_factors(Grid& grid) {
    grid = Grid(3, 3);
    grid.setTextMatrix(0, 0, QStringLiteral("Select"));
    grid.setTextMatrix(0, 1, QStringLiteral("Title"));
    grid.setTextMatrix(0, 2, QStringLiteral("Value (tCO2e)"));
    grid.setTextMatrix(1, 1, QStringLiteral("From settings"));
    grid.setTextMatrix(1, 2, QStringLiteral("10"));
    grid.setTextMatrix(2, 1, QStringLiteral("Also from settings"));
    grid.setTextMatrix(2, 2, QStringLiteral("20"));
}

}  // namespace kestran::test

namespace kestran::test {

// A farm assessment file at `path` holding the rows of one farm of tests/fixtures/`fixture`
// (by default policy_farm_files.sql: "farm A", "farm B").
inline void make_farm_file(const QString& path, const QString& farm,
                           const QString& fixture = QStringLiteral("policy_farm_files.sql")) {
    const QStringList parts =
        source_text(QStringLiteral("tests/fixtures/") + fixture).split(QStringLiteral("-- "));
    create_farm_save_db(path);
    Database db = Database::open(path);
    for (const QString& part : parts)
        if (part.startsWith(farm + QLatin1Char('\n'))) db.exec_script(part.mid(farm.size() + 1));
}

// Every row of `table` in stored order, fields joined by "|", for comparing table contents.
inline QStringList table_rows(const QString& path, const QString& table) {
    Database db = Database::open(path);
    const TableDef def = db.table_def(table);
    QStringList rows;
    for (Recordset rs = db.OpenRecordset(Select(table)); !rs.Eof(); rs.MoveNext()) {
        QStringList fields;
        for (const FieldDef& f : def.fields)
            fields << (rs.is_null(f.name) ? QStringLiteral("null") : rs.text(f.name));
        rows << fields.join(u'|');
    }
    return rows;
}

}  // namespace kestran::test
