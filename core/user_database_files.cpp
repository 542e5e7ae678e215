#include "user_database_files.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "cut_short_change.h"
#include "save_temporaries.h"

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

// Makes a rename in `folder` survive a crash: the folder's own entry list is written out.
void sync_folder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool same_file(const QString& a, const QString& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

void create_database_file(const QString& path, const std::vector<TableDef>& tables) {
    SaveTemporary temporary(path);
    {
        Database db = Database::open(temporary.path());
        Transaction transaction(db);
        for (const TableDef& table : tables) db.create_table(table);
        transaction.commit();
    }
    temporary.put_in_place();
    sync_folder(QFileInfo(save_destination(path)).absolutePath());
}

bool is_workspace(const QString& path) {
    try {
        Database db = Database::open_for_reading(path);
        for (const TableDef& table : workspace_tables())
            if (!db.has_table(table.name)) return false;
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

void create_workspace_db(const QString& path, const QStringList& never_replace) {
    for (const QString& other : never_replace)
        if (same_file(path, other))
            throw DatabaseError(SQLITE_CANTOPEN,
                                QStringLiteral("The workspace \"%1\" is the file \"%2\" itself, "
                                               "which is not replaced")
                                    .arg(path, other));
    if (QFileInfo::exists(path)) {
        // A run cut short leaves its journal beside the workspace, which would otherwise read as
        // no workspace and, replaced, be played back into the new one.
        finish_cut_short_change(path);
        if (std::optional<QString> refusal = file_presence_refusal(path))
            throw DatabaseError(SQLITE_CANTOPEN, *refusal);
        if (!is_workspace(path))
            throw DatabaseError(
                SQLITE_CANTOPEN,
                QStringLiteral("The file \"%1\" is not a workspace and is not replaced").arg(path));
    }
    create_database_file(path, workspace_tables());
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

TableDef results_core_data_table(const QString& suffix) {
    return {QStringLiteral("XSave Results Core") + suffix,
            {txt("Core Data", true), txt("Results Data", true)}};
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

void create_farm_save_db(const QString& path) { create_database_file(path, farm_save_tables()); }
void create_bookmark_db(const QString& path) { create_database_file(path, bookmark_tables()); }
void create_policy_project_db(const QString& path) {
    create_database_file(path, policy_project_tables());
}

}  // namespace kestran
