#include "core_layout.h"

#include <sqlite3.h>

#include <algorithm>

#include "database_content_memo.h"
#include "database_error.h"

namespace kestran {
namespace {

// What a factor table's row holds that the runs read beside its figures: the key, and the
// quality and references shown with each figure.
QStringList factor_row(std::initializer_list<const char*> figures, bool impacts = false) {
    QStringList fields{QStringLiteral("Component ID"), QStringLiteral("Modifiers"),
                       QStringLiteral("Quality"), QStringLiteral("Refs")};
    if (impacts) fields << QStringLiteral("Impact category") << QStringLiteral("PosNeg");
    for (const char* figure : figures) fields << QString::fromLatin1(figure);
    return fields;
}

QStringList names(std::initializer_list<const char*> fields) {
    QStringList list;
    for (const char* field : fields) list << QString::fromLatin1(field);
    return list;
}

QString layout_refusal(Database& core) {
    const QString until = QStringLiteral(
        ", which the farm and policy runs read. The program does not use the core data until a "
        "core database that holds it is installed.");
    for (const CoreLayoutTable& t : core_layout()) {
        const TableDef held = core.table_def(t.table);
        if (held.fields.empty())
            return QStringLiteral("The core database has no table \"%1\"").arg(t.table) + until;
        for (const QString& field : t.fields) {
            const bool present =
                std::any_of(held.fields.begin(), held.fields.end(), [&](const FieldDef& f) {
                    return f.name.compare(field, Qt::CaseInsensitive) == 0;
                });
            if (!present)
                return QStringLiteral("The core database's table \"%1\" has no field \"%2\"")
                           .arg(t.table, field) +
                       until;
        }
    }
    return {};
}

}  // namespace

const std::vector<CoreLayoutTable>& core_layout() {
    static const std::vector<CoreLayoutTable> tables{
        // The start's lookup tables, the trees of the wizard and of a saved farm, and the
        // components a policy project lists.
        {QStringLiteral("Components"), names({"Component ID", "Component Name", "Crop ID"})},
        {QStringLiteral("Enterprise Stucture"), names({"Parent ID", "Child ID"})},
        {QStringLiteral("Component Structure"), names({"Parent ID", "Child ID", "Autocheck"})},
        {QStringLiteral("Typology"), names({"Level", "Level ID", "Description"})},
        {QStringLiteral("Modifiers"),
         names({"Modifier ID", "Modifier Name", "Mod Type", "Classes Type"})},
        {QStringLiteral("Modifier Classes"), names({"Class ID", "Class Name", "Mod ID", "Mod Type",
                                                    "Capital costs", "Annual costs"})},
        {QStringLiteral("Mod Class Economics"), names({"Class ID", "Economic info"})},
        {QStringLiteral("Comp-Mod"), names({"Comp ID", "Mod ID"})},
        {QStringLiteral("Class-Comp-Tab"), names({"Class ID", "Comp ID", "Table"})},
        // The factors, in the order a run reads them.
        {QStringLiteral("Emissions"), factor_row({"CO2", "CH4", "N2O", "CO2e", "MJ"})},
        {QStringLiteral("Sequestration"),
         factor_row({"Annual t CO2 eq", "Potential Max", "Annual t CO2 eq (above)",
                     "Potential Max (above)"})},
        {QStringLiteral("Economic"), factor_row({"Amount"})},
        {QStringLiteral("Other impacts"), factor_row({"Score"}, true)},
        {QStringLiteral("Energy"), factor_row({"MJ"})},
        {QStringLiteral("Emissions_processed_minmax"),
         names({"Comp ID", "Fixed Mods", "CO2 min", "CH4 min", "N2O min", "CO2e min"})},
        // The quantities a farm is asked for and the calculations that take them.
        {QStringLiteral("Data Items"),
         names({"Data ID", "Description", "Short", "Units", "Units_singular", "Mod Class",
                "Enterprise ID", "Crop ID", "Economic text"})},
        {QStringLiteral("Data-Comp Links"), names({"Data ID", "Component ID"})},
        {QStringLiteral("Data-Comp-Calcs"), names({"Component ID", "Data ID"})},
        {QStringLiteral("Calculations"), names({"Calc ID", "Component ID", "Mod Class", "Type",
                                                "Suspend", "Equation", "Impact Cat",
                                                "Calc Type"})},
        // What the results pages of both runs say of other impacts, and the policy project's
        // page of the references its figures cite.
        {QStringLiteral("Impact categories"),
         names({"Cat ID", "Cat Name", "Positive Impact Statement", "Negative Impact Statement",
                "Positive Change Statement", "Negative Change Statement"})},
        {QStringLiteral("References"), names({"Ref ID", "Ref Long"})},
    };
    return tables;
}

QString core_layout_refusal(Database& core) {
    return worked_once_for_content(core, QStringLiteral("core layout"), layout_refusal);
}

void refuse_core_layout(Database& core) {
    if (const QString refusal = core_layout_refusal(core); !refusal.isEmpty())
        throw DatabaseError(SQLITE_CONSTRAINT, refusal);
}

}  // namespace kestran
