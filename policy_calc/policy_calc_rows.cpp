#include "policy_calc_rows.h"

#include "number_text.h"

namespace kestran {

Grid policy_calcs_grid(const PolicyCalcRows& rows, QChar decimal_separator) {
    static const char* const kHeaders[] = {
        "Comp ID",   "Calc ID",  "Parent text", "Parent ID",    "Impact cat", "Energy source",
        "Modifiers", "Value ID", "Value",       "Data quality", "References", "Fixed Mod Row ID"};
    Grid grid(static_cast<int>(rows.size()) + 1, PolicyCalcCol::Count);
    for (int c = 0; c < PolicyCalcCol::Count; ++c)
        grid.setTextMatrix(0, c, QString::fromLatin1(kHeaders[c]));
    int r = 1;
    for (const PolicyCalcRow& row : rows) {
        grid.setTextMatrix(r, CompId, QString::number(row.component_id));
        grid.setTextMatrix(r, CalcId, QString::number(row.calc_id));
        grid.setTextMatrix(r, ParentId, QStringLiteral("0"));
        if (row.impact_category)
            grid.setTextMatrix(r, ImpactCat, QString::number(*row.impact_category));
        grid.setTextMatrix(r, Modifiers, row.modifiers);
        grid.setTextMatrix(r, ValueId, QString::number(row.value_id));
        grid.setTextMatrix(r, Value, format_number(row.value, decimal_separator));
        grid.setTextMatrix(r, DataQuality, format_number(row.quality, decimal_separator));
        grid.setTextMatrix(r, References, row.references);
        grid.setTextMatrix(r, FixedModRowId, QString::number(row.fixed_mod_row));
        ++r;
    }
    return grid;
}

}  // namespace kestran
