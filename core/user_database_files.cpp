#include "user_database_files.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace kestran {
namespace {

FieldDef lng(const char* name) { return {QString::fromUtf8(name), FieldType::Long}; }
FieldDef sgl(const char* name) { return {QString::fromUtf8(name), FieldType::Single}; }
FieldDef dbl(const char* name) { return {QString::fromUtf8(name), FieldType::Double}; }
FieldDef txt(const char* name, bool zero_length = false) {
    return {QString::fromUtf8(name), FieldType::Text, zero_length};
}
FieldDef memo(const char* name, bool zero_length = false) {
    return {QString::fromUtf8(name), FieldType::Memo, zero_length};
}

// Value fields shared by the per-component result tables of the workspace.
std::vector<FieldDef> result_value_fields() {
    std::vector<FieldDef> fields;
    for (const char* name : {"CO2", "CH4", "N2O", "MJ", "tCO2e", "tCO2 seq", "Years",
                             "Other impacts", "Costs", "Data quality"})
        fields.push_back(txt(name, true));
    return fields;
}

TableDef grid_cells_table(const QString& name) {
    return {name, {lng("GID"), sgl("GRow"), sgl("GCol"), memo("GData", true)}};
}

}  // namespace

void create_database_file(const QString& path, const std::vector<TableDef>& tables) {
    const QFileInfo target(path);
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                             QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        throw DatabaseError(SQLITE_CANTOPEN,
                            QStringLiteral("Cannot create a file in \"%1\": %2")
                                .arg(target.absolutePath(), temporary.errorString()));
    const QString temporary_path = temporary.fileName();
    temporary.close();
    temporary.remove();
    try {
        Database db = Database::create(temporary_path);
        Transaction transaction(db);
        for (const TableDef& table : tables) db.create_table(table);
        transaction.commit();
    } catch (...) {
        QFile::remove(temporary_path);
        throw;
    }
    // rename(2) replaces the target in one step; QFile::rename refuses an existing target.
    if (std::rename(QFile::encodeName(temporary_path).constData(),
                    QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary_path);
        throw DatabaseError(SQLITE_CANTOPEN,
                            QStringLiteral("Cannot replace the file \"%1\"").arg(path));
    }
}

std::vector<TableDef> workspace_tables() {
    std::vector<TableDef> tables;
    tables.push_back({QStringLiteral("Farm Calcs"),
                      {lng("Comp ID"), lng("Calc ID"), txt("Parent text", true), lng("Parent ID"),
                       lng("Impact cat"), txt("Modifiers", true), lng("Value ID"),
                       txt("Calc Value", true), txt("Data quality", true)}});
    TableDef farm_results{QStringLiteral("Farm Results"),
                          {lng("Comp ID"), lng("Parent ID"), txt("Modifiers", true)}};
    for (const FieldDef& f : result_value_fields()) farm_results.fields.push_back(f);
    tables.push_back(farm_results);
    tables.push_back({QStringLiteral("Miti Calcs"),
                      {lng("Comp ID"), lng("Calc ID"), lng("Mitigation ID"), lng("Impact cat"),
                       txt("Modifiers", true), lng("Value ID"), txt("Calc Value", true),
                       txt("Data quality", true), txt("Variable modifiers", true)}});
    TableDef options{QStringLiteral("Mitigation Options"),
                     {lng("Comp ID"), txt("Modifiers", true)}};
    for (const FieldDef& f : result_value_fields()) options.fields.push_back(f);
    tables.push_back(options);
    return tables;
}

TableDef results_data_table(const QString& suffix) {
    return grid_cells_table(QStringLiteral("XSave Results Data") + suffix);
}

std::vector<TableDef> farm_save_tables(const QString& suffix) {
    const auto named = [&](const char* name) { return QString::fromUtf8(name) + suffix; };
    return {
        {named("XSave Data"), {lng("Data Item ID"), dbl("User Data")}},
        {named("XSave Items"), {txt("Numbers")}},
        {named("XSave Results"), {dbl("Emissions"), dbl("Sequestration")}},
        {named("XSave Farm"), {txt("Farm", true)}},
        {named("XSave Mitigation Options"), {txt("Options")}},
        results_data_table(suffix),
    };
}

std::vector<TableDef> bookmark_tables() {
    return {
        {QStringLiteral("Bookmarks"), {lng("Bookmark ID"), txt("Bookmark Name")}},
        {QStringLiteral("Bookmark Data"),
         {lng("Bookmark ID"), lng("Comp ID"), lng("Mod ID"), lng("Class ID")}},
    };
}

std::vector<TableDef> policy_project_tables() {
    std::vector<TableDef> tables{
        {QStringLiteral("General"),
         {txt("Project Type"), memo("Policy", true), memo("Notes", true)}},
        {QStringLiteral("Components"), {txt("Component Name"), lng("Comp ID")}},
        {QStringLiteral("Norm Factors"), {lng("Selected"), memo("Title", true), dbl("NF Value")}},
    };
    for (const QString& suffix : {QStringLiteral(" Baseline"), QStringLiteral(" Future")})
        for (const TableDef& t : farm_save_tables(suffix)) tables.push_back(t);
    tables.push_back(grid_cells_table(QStringLiteral("Policy Grids")));
    return tables;
}

void create_workspace_db(const QString& path) { create_database_file(path, workspace_tables()); }
void create_farm_save_db(const QString& path) { create_database_file(path, farm_save_tables()); }
void create_bookmark_db(const QString& path) { create_database_file(path, bookmark_tables()); }
void create_policy_project_db(const QString& path) {
    create_database_file(path, policy_project_tables());
}

}  // namespace kestran
