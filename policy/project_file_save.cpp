#include "project_file_save.h"

#include <QFileInfo>
#include <optional>

#include "data_values.h"
#include "database_file_access.h"
#include "dialog_service.h"
#include "file_paths.h"
#include "number_text.h"
#include "program_state.h"
#include "project_file_check.h"
#include "save_temporaries.h"
#include "scenario_reading.h"
#include "scenario_tables_copy.h"
#include "table_inserter.h"
#include "user_database_files.h"

namespace kestran {
namespace {

// A factor value as the user typed it, with either decimal mark.
std::optional<double> factor_value(const QString& text) {
    QString plain = text.trimmed();
    plain.replace(u',', u'.');
    return parse_number(plain);
}

// The factor rows' values, or the title of the first that has none.
struct FactorValues {
    std::vector<double> values;
    std::optional<QString> missing;
};

FactorValues read_factor_values(const Grid& factors) {
    FactorValues result;
    for (int r = 1; r < factors.Rows(); ++r) {
        const std::optional<double> value = factor_value(factors.TextMatrix(r, 2));
        if (!value) {
            result.missing = factors.TextMatrix(r, 1);
            return result;
        }
        result.values.push_back(*value);
    }
    return result;
}

// The farm files to copy in: baseline, then future (the baseline's file in a numbers project).
struct Imports {
    QString baseline;
    QString future;
};

Imports imports_of(const PolicyProject& project) {
    Imports imports{project.BaseLabel, QString()};
    if (project.is_practice())
        imports.future = project.FutureLabel;
    else if (project.is_numbers())
        imports.future = project.BaseLabel;
    return imports;
}

void write_components(Database& db, const ListModel& components) {
    db.DeleteRows(Select(QStringLiteral("Components")));
    TableInserter rows(db, QStringLiteral("Components"),
                       {QStringLiteral("Component Name"), QStringLiteral("Comp ID")});
    for (int i = 0; i < components.ListCount(); ++i) {
        rows.set(0, components.List(i));
        rows.set(1, static_cast<long long>(components.ItemData(i)));
        rows.insert();
    }
}

void write_general(Database& db, const PolicyProject& project) {
    db.DeleteRows(Select(QStringLiteral("General")));
    db.execute(QStringLiteral("INSERT INTO [General] ([Project Type], [Policy], [Notes]) "
                              "VALUES (?, '', ?)"),
               {project.project_type.isEmpty() ? QVariant() : QVariant(project.project_type),
                project.Text1});
}

void write_norm_factors(Database& db, const Grid& factors, const std::vector<double>& values) {
    const TableDef table = policy_project_tables()[2];
    if (!db.has_table(table.name)) db.create_table(table);
    db.DeleteRows(Select(table.name));
    for (int r = 1; r < factors.Rows(); ++r)
        db.execute(
            QStringLiteral("INSERT INTO [Norm Factors] ([Selected], [Title], [NF Value]) "
                           "VALUES (?, ?, ?)"),
            {factors.TextMatrix(r, 0).isEmpty() ? 0 : 1, factors.TextMatrix(r, 1), values[r - 1]});
}

void write_policy_grids(Database& db, const PolicyProject& project) {
    db.DeleteRows(Select(QStringLiteral("Policy Grids")));
    TableInserter cells(db, QStringLiteral("Policy Grids"),
                        {QStringLiteral("GID"), QStringLiteral("GRow"), QStringLiteral("GCol"),
                         QStringLiteral("GData")});
    // The values kept aside are stored only while there are any, so that a project without
    // them keeps the four grids of every earlier file; readers that do not know grid 5 skip it.
    const std::pair<PolicyGridId, const Grid*> grids[] = {
        {PolicyGridId::FixedModsData, &project.FixedModsData},
        {PolicyGridId::FixedModsDataID, &project.FixedModsDataID},
        {PolicyGridId::DataSelectGrid, &project.DataSelectGrid},
        {PolicyGridId::ModGridDiff, &project.ModGridDiff},
        {PolicyGridId::SetAsideValues, &project.SetAsideValues},
    };
    QString buffer;
    for (const auto& [gid, grid] : grids) {
        if (gid == PolicyGridId::SetAsideValues && grid->Rows() < 2) continue;
        // The zeros the calculation wrote into empty data cells were never typed: the cells
        // are stored as they were before it ran.
        const bool data = gid == PolicyGridId::FixedModsData;
        for (int r = 0; r < grid->Rows(); ++r)
            for (int c = 0; c < grid->Cols(); ++c) {
                cells.set(0, static_cast<long long>(gid));
                cells.set(1, static_cast<long long>(r));
                cells.set(2, static_cast<long long>(c));
                cells.set(3, data ? given_value_text(*grid, r, c)
                                  : grid->TextView(r, c, buffer).toString());
                cells.insert();
            }
    }
}

// The file a save writes: the target of a link, so the link stays one; none when it is gone.
QString file_to_write(const QString& path) {
    return QFileInfo::exists(path) ? save_destination(path) : QString();
}

// Refuses a file that is not a policy project or that the program may not write.
void check_project_file(const QString& path, const WritableCheck& writable) {
    Database db = Database::open_user_file(path);
    require_policy_project_tables(db);
    if (opened_read_only(db) || !writable(path) || !writable(folder_of_file(path)))
        refuse_unusable_file(path, QStringLiteral("it cannot be written"));
}

}  // namespace

bool save_policy_hub(PolicyProject& project, const ProgramState& state, DialogService& dialogs,
                     const SaveOptions& options) {
    const FactorValues factors = read_factor_values(project.MSFlexGrid3);
    if (factors.missing) {
        dialogs.MsgBox(kFactorValueText.arg(*factors.missing), msgbox::OKOnly + msgbox::Exclamation,
                       kFactorValueTitle);
        return false;
    }
    const Imports imports = imports_of(project);
    try {
        const QString path = file_to_write(state.policy_project_path);
        if (path.isEmpty())
            refuse_unusable_file(state.policy_project_path, QStringLiteral("it does not exist"));
        const FileStamp replaced = options.replaced ? *options.replaced : FileStamp::of(path);
        check_project_file(path, options.writable);
        // The tables this save does not rewrite (the scenarios) are this window's own: after an
        // overwrite the user allowed, its copy of the version it knows, not the other's.
        update_user_file_from(
            state.file_stamps.known_version(state.policy_project_path), path, replaced,
            [&](Database& db) {
                if (!imports.baseline.isEmpty()) database_table_copy(imports.baseline, db, 1);
                if (!imports.future.isEmpty()) database_table_copy(imports.future, db, 2);
                write_components(db, project.List5);
                write_general(db, project);
                write_norm_factors(db, project.MSFlexGrid3, factors.values);
                write_policy_grids(db, project);
                if (options.before_commit) options.before_commit(db);
            },
            options.writable);
    } catch (const DatabaseError& error) {
        dialogs.MsgBox(save_error_text(error), msgbox::OKOnly + msgbox::Critical, kSaveErrorTitle);
        return false;
    }
    if (!imports.baseline.isEmpty()) project.BaseLabel.clear();
    if (project.is_practice() && !imports.future.isEmpty()) project.FutureLabel.clear();
    if (does_farm_exist(project, state, 1)) project.enabled[QStringLiteral("Command3")] = true;
    project.project_modified = 0;
    return true;
}

}  // namespace kestran
