#include "scenario_reading.h"

#include "core_table_keys.h"
#include "database.h"
#include "dialog_service.h"
#include "farm_items_not_in_core.h"
#include "number_text.h"
#include "program_state.h"
#include "saved_farm_form.h"
#include "scenario_tables_copy.h"
#include "sqlite_file_check.h"

namespace kestran {
namespace {

ScenarioSource label_or_project(const ProgramState& state, int source, const QString& label,
                                const QString& suffix) {
    if (source == 1) return {state.policy_project_path, suffix};
    return {label, QString()};
}

struct ScenarioRead {
    QString farm_label;
    bool has_farm = false;
    bool ticks_no_item = false;
    Grid components{1, 11};
    std::optional<double> urea_moved;
    QStringList not_in_core;
    QStringList grid_codes_not_used;
};

// Whether a ticked code, read leniently, names a component (C, S) or a class (N): the scenario's
// components and classes are what its circumstances and data columns are built from.
bool names_component_or_class(const QString& code) {
    const QString text = code.trimmed();
    return !text.isEmpty() && QStringView(u"CNS").contains(text.front().toUpper());
}

// The scenario's tables under `suffix` as `scenario` holds them.
ScenarioRead scenario_tables(Database& scenario, Database& core, const QString& suffix) {
    ScenarioRead read;
    read.farm_label = kUnknownFarm;
    Recordset farm = scenario.OpenRecordset(Select(QStringLiteral("XSave Farm") + suffix));
    if (!farm.Eof()) {
        read.has_farm = true;
        const QString name = farm.text(QStringLiteral("Farm"));
        if (!name.isEmpty()) read.farm_label = name;
    }
    const std::vector<QString> ticked_items =
        todays_item_codes(scenario, core, suffix, read.urea_moved);
    read.ticks_no_item = read.has_farm && ticked_items.empty();
    TickedCodes ticked = ticked_codes(ticked_items, core);
    read.not_in_core = std::move(ticked.not_used);
    const std::vector<QString>& codes = ticked.used;
    const QSet<QString> chosen(codes.begin(), codes.end());
    std::vector<QString> grid_codes;
    for (const QString& code : ticked_items)
        if (!chosen.contains(code) && names_component_or_class(code)) grid_codes.push_back(code);
    read.grid_codes_not_used = ticked_codes(grid_codes, core).not_used;
    // A component listed twice is still one component of the farm, as a farm run takes it;
    // a second row would count its emissions twice.
    QSet<QString> listed;
    for (const QString& code : codes) {
        if (!code.startsWith(QLatin1Char('S')) || listed.contains(code)) continue;
        listed.insert(code);
        const QString component = code.mid(1);
        const int row = read.components.Rows();
        read.components.setRows(row + 1);
        read.components.setTextMatrix(row, 0, component);
        Recordset links = core.OpenRecordset(
            core_rows(QStringLiteral("Class-Comp-Tab"))
                .where(Condition::eq(QStringLiteral("Comp ID"), component.toLongLong())));
        if (links.Eof()) continue;
        QString classes;
        for (; !links.Eof(); links.MoveNext()) {
            const QString id = links.text(QStringLiteral("Class ID"));
            if (!chosen.contains(QStringLiteral("N") + id)) continue;
            if (classes.isEmpty()) classes = QStringLiteral("-");
            if (!classes.contains(u'-' + id + u'-')) classes += id + u'-';
        }
        read.components.setTextMatrix(row, 1, classes);
    }
    return read;
}

ScenarioRead read_scenario(const ScenarioSource& from, const ProgramState& state) {
    Database scenario = Database::open_for_reading(from.file);
    Database core = Database::open_for_reading(state.core_db_path);
    // One state of the file, however another program writes it meanwhile, and one that passes
    // SQLite's integrity check: the project the window holds may have been replaced by a damaged
    // copy since it was opened.
    ScenarioRead read;
    read_and_check_integrity(scenario, from.file,
                             [&] { read = scenario_tables(scenario, core, from.suffix); });
    return read;
}

bool read_into(const ScenarioSource& from, const ProgramState& state, DialogService& dialogs,
               QString& label, Grid& components, int scenario, PolicyProject& project,
               const QString& button) {
    ScenarioRead read;
    try {
        read = read_scenario(from, state);
    } catch (const DatabaseError& error) {
        if (told_in_its_own_words(error)) throw;
        dialogs.MsgBox(kScenarioUnreadableText.arg(from.file), msgbox::OKOnly + msgbox::Critical,
                       kScenarioUnreadableTitle);
        return false;
    }
    label = read.farm_label;
    components = std::move(read.components);
    project.older_urea_form[static_cast<std::size_t>(scenario)] = read.urea_moved.has_value();
    project.scenario_items_not_in_core[static_cast<std::size_t>(scenario)] =
        std::move(read.not_in_core);
    project.scenario_grid_codes_not_used[static_cast<std::size_t>(scenario)] =
        std::move(read.grid_codes_not_used);
    project.ticks_no_item[static_cast<std::size_t>(scenario)] = read.ticks_no_item;
    if (read.urea_moved && !project.older_urea_form_told) {
        project.older_urea_form_told = true;
        dialogs.MsgBox(kOlderUreaScenarioText.arg(read.farm_label)
                           .arg(format_number(*read.urea_moved, state.decimal_char())),
                       msgbox::OKOnly + msgbox::Information,
                       QStringLiteral("Scenario saved by an earlier version"));
    }
    if (!button.isEmpty()) project.enabled[button] = read.has_farm;
    return true;
}

}  // namespace

QStringList named_by_scenario(const std::array<QStringList, 2>& items) {
    QStringList named;
    const QString scenarios[] = {QStringLiteral("Baseline scenario: "),
                                 QStringLiteral("Future scenario: ")};
    for (std::size_t i = 0; i < 2; ++i)
        for (const QString& item : items[i]) named << scenarios[i] + item;
    return named;
}

QStringList scenarios_without_items(const PolicyProject& project) {
    QStringList named;
    const struct {
        const char* name;
        const QString& farm;
    } scenarios[] = {{"baseline", project.Label2}, {"future", project.Label1}};
    for (std::size_t i = 0; i < 2; ++i)
        if (project.ticks_no_item[i])
            named << kScenarioWithoutItemsText.arg(QLatin1String(scenarios[i].name),
                                                   scenarios[i].farm);
    return named;
}

ScenarioSource baseline_source(const PolicyProject& project, const ProgramState& state,
                               int source) {
    return label_or_project(state, source, project.BaseLabel, kBaselineSuffix);
}

ScenarioSource future_source(const PolicyProject& project, const ProgramState& state, int source) {
    const QString& label = project.is_practice() ? project.FutureLabel : project.BaseLabel;
    return label_or_project(state, source, label, kFutureSuffix);
}

ScenarioSource compared_source(const PolicyProject& project, const ProgramState& state,
                               bool future) {
    if (!state.policy_project_path.isEmpty())
        return {state.policy_project_path, future ? kFutureSuffix : kBaselineSuffix};
    return {future ? project.FutureLabel : project.BaseLabel, QString()};
}

// A farm run reads the same tables so; quantities that cannot be read move nothing, and the
// codes are then read as they stand.
std::vector<QString> todays_item_codes(Database& scenario, Database& core, const QString& suffix,
                                       std::optional<double>& urea_moved) {
    try {
        SavedFarmForm form = read_saved_farm_form(scenario, core, suffix);
        urea_moved = form.urea_moved;
        return std::move(form.codes);
    } catch (const DatabaseError& error) {
        if (file_in_use(error)) throw;
        return saved_item_codes(scenario, suffix);
    }
}

std::vector<QString> todays_used_codes(Database& scenario, Database& core, const QString& suffix,
                                       std::optional<double>& urea_moved) {
    return ticked_codes(todays_item_codes(scenario, core, suffix, urea_moved), core).used;
}

QSet<QString> scenario_item_codes(Database& db, Database& core, const QString& suffix) {
    const std::vector<QString> used = ticked_codes(saved_item_codes(db, suffix), core).used;
    return QSet<QString>(used.begin(), used.end());
}

bool get_baseline_data(PolicyProject& project, const ProgramState& state, DialogService& dialogs,
                       int source) {
    return read_into(baseline_source(project, state, source), state, dialogs, project.Label2,
                     project.CompGridID, 0, project, QStringLiteral("Command10"));
}

bool get_future_data(PolicyProject& project, const ProgramState& state, DialogService& dialogs,
                     int source) {
    return read_into(future_source(project, state, source), state, dialogs, project.Label1,
                     project.CompGridID_Future, 1, project,
                     project.is_numbers() ? QString() : QStringLiteral("Command5"));
}

bool does_farm_exist(const PolicyProject& project, const ProgramState& state, int source) {
    const ScenarioSource from = compared_source(project, state, source == 2);
    if (from.file.isEmpty()) return false;
    try {
        Database db = Database::open_for_reading(from.file);
        bool found = false;
        read_and_check_integrity(db, from.file, [&] {
            found = !db.OpenRecordset(Select(QStringLiteral("XSave Farm") + from.suffix)).Eof();
        });
        return found;
    } catch (const DatabaseError& error) {
        if (told_in_its_own_words(error)) throw;
        return false;
    }
}

}  // namespace kestran
