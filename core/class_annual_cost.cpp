#include "class_annual_cost.h"

#include "core_table_keys.h"
#include "database.h"
#include "number_text.h"
#include "program_state.h"

namespace kestran {

double get_class_annual_cost(const ProgramState& state, long long class_id) {
    Database db = Database::open_for_reading(state.core_db_path);
    Recordset rs =
        db.OpenRecordset(core_rows(QStringLiteral("Modifier Classes"))
                             .where(Condition::eq(QStringLiteral("Class ID"), class_id)));
    if (rs.Eof()) return 0;
    QString text = rs.text(QStringLiteral("Annual costs")).trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return static_cast<float>(parse_number(text).value_or(0.0));
}

}  // namespace kestran
