#include "scenario_tables_copy.h"

#include <QStringList>

#include "sqlite_file_check.h"
#include "user_database_files.h"

namespace kestran {

void copy_scenario_tables(Database& source, const QString& from_suffix, Database& target,
                          const QString& to_suffix) {
    const std::vector<TableDef> from = farm_save_tables(from_suffix);
    const std::vector<TableDef> to = farm_save_tables(to_suffix);
    for (std::size_t t = 0; t < from.size(); ++t) {
        target.require_table(to[t]);
        target.DeleteRows(Select(to[t].name));
        if (!source.has_table(from[t].name)) continue;
        source.require_table(from[t]);
        QStringList names;
        QStringList marks;
        for (const FieldDef& field : to[t].fields) {
            names << quoted_name(field.name);
            marks << QStringLiteral("?");
        }
        const QString insert =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(quoted_name(to[t].name), names.join(u','), marks.join(u','));
        for (Recordset rs = source.OpenRecordset(Select(from[t].name)); !rs.Eof(); rs.MoveNext()) {
            QVariantList values;
            for (const FieldDef& field : from[t].fields) values << rs.field(field.name);
            target.execute(insert, values);
        }
    }
}

void require_farm_assessment_tables(Database& db) { db.require_table(farm_save_tables()[1]); }

void database_table_copy(const QString& oldfile, Database& project, int tp) {
    Database farm = Database::open_for_reading(oldfile);
    read_and_check_integrity(farm, oldfile, [&] {
        require_farm_assessment_tables(farm);
        copy_scenario_tables(farm, QString(), project, tp == 1 ? kBaselineSuffix : kFutureSuffix);
    });
}

}  // namespace kestran
