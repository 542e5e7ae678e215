// Every row a database file holds, for the tests that a command changed no row, or just the
// rows it should.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "database.h"
#include "stored_values.h"

namespace kestran::test {

// Each table of the file at `path` by name, its rows in stored order, each row its values with
// their kinds (`kind_and_value`) between bars.
inline std::map<std::string, std::vector<std::string>> database_rows(const QString& path) {
    Database db = Database::open_for_reading(path);
    std::map<std::string, std::vector<std::string>> tables;
    for (const QString& table : db.table_names()) {
        const TableDef def = db.table_def(table);
        std::vector<std::string>& rows = tables[table.toStdString()];
        for (Recordset rs = db.OpenRecordset(Select(table)); !rs.Eof(); rs.MoveNext()) {
            QString row;
            for (const FieldDef& f : def.fields) row += kind_and_value(rs.field(f.name)) + u'|';
            rows.push_back(row.toStdString());
        }
    }
    return tables;
}

}  // namespace kestran::test
