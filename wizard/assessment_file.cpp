#include "assessment_file.h"

#include <QFileInfo>

#include "farm_items_not_in_core.h"
#include "file_management.h"
#include "no_data.h"
#include "number_text.h"
#include "quantities_grid.h"
#include "saved_farm_form.h"
#include "saved_quantities.h"
#include "sqlite_file_check.h"
#include "text_routines.h"
#include "user_database_files.h"
#include "wizard_selection.h"
#include "xsave_tables.h"

namespace kestran {
namespace {

using QuantityCol = WizardSelection::QuantityCol;

const QString kFilter = QStringLiteral("KESTRAN Farm Assessment (*.kmd)");

QString table(const char* name, int scenario) {
    return QString::fromUtf8(name) + xsave_suffix(scenario);
}

// Deletes every row of the table and adds one row per value, in order.
void rewrite_column(Database& db, const QString& table_name, const QString& field,
                    const std::vector<QString>& values) {
    db.DeleteRows(Select(table_name));
    Recordset rs = db.OpenRecordset(Select(table_name));
    for (const QString& value : values) {
        rs.AddNew();
        rs.setField(field, value);
        rs.Update();
    }
}

// A cell typed in this locale or stored by another: either decimal mark reads.
std::optional<double> quantity_value(const QString& text) { return parse_stored_number(text); }

StoredGrids read_only(const StoredGridsToFill& grids) {
    StoredGrids result{};
    for (std::size_t i = 0; i < grids.size(); ++i) result[i] = grids[i];
    return result;
}

// Copies every row of a table of `source` into a table of `target` with the same fields.
void copy_rows(Database& source, const QString& from, Database& target, const QString& to) {
    if (!source.has_table(from)) return;
    const TableDef fields = target.table_def(to);
    Recordset in = source.OpenRecordset(Select(from));
    Recordset out = target.OpenRecordset(Select(to));
    for (; !in.Eof(); in.MoveNext()) {
        out.AddNew();
        for (const FieldDef& f : fields.fields) out.setField(f.name, in.field(f.name));
        out.Update();
    }
}

bool same_file(const QString& a, const QString& b) {
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

}  // namespace

AssessmentFile::AssessmentFile(ProgramState& state, DialogService& dialogs, WizardModels models,
                               WizardFlags& flags, StoredGridsToFill result_grids,
                               const QString& results_core_data, WritableCheck writable)
    : state_(state),
      dialogs_(dialogs),
      models_(models),
      flags_(flags),
      result_grids_(result_grids),
      results_core_data_(results_core_data),
      writable_(std::move(writable)) {}

bool AssessmentFile::ran_since_opening() const {
    return state_.current_total_emissions != kNoValue;
}

QString AssessmentFile::ask_for_file(bool saving) {
    const QString folder = state_.documents_folder + QStringLiteral("/My KESTRAN Files/");
    return saving ? dialogs_.save_file(QStringLiteral("Save Farm Assessment As..."), folder,
                                       kFilter, QString())
                  : dialogs_.open_file(QStringLiteral("Open Farm Assessment"), folder, kFilter);
}

std::optional<std::vector<std::pair<QString, double>>> AssessmentFile::stored_quantities() {
    const Grid& grid = models_.MSFlexGrid2;
    std::vector<std::pair<QString, double>> quantities;
    for (int r = 1; r < grid.Rows(); ++r) {
        const QString text = grid.TextMatrix(r, QuantityCol::Data);
        const std::optional<double> value =
            text.trimmed().isEmpty() ? 0.0 : quantity_value(text);
        if (!value) {
            dialogs_.MsgBox(QStringLiteral("The value \"%1\" given for \"%2\" (row %3 of the "
                                           "quantities) is not a number. Nothing was saved.")
                                .arg(text, grid.TextMatrix(r, QuantityCol::Item))
                                .arg(r),
                            msgbox::OKOnly + msgbox::Exclamation, kSaveErrorTitle);
            return std::nullopt;
        }
        // Opening the file again would refuse it whole for such a quantity.
        if (const std::optional<QuantityRefusal> refusal = quantity_refusal(
                *value, is_percentage_item(grid.TextMatrix(r, QuantityCol::Units)))) {
            dialogs_.MsgBox(QStringLiteral("The quantity of \"%1\" (row %2 of the quantities) %3. "
                                           "Nothing was saved.")
                                .arg(grid.TextMatrix(r, QuantityCol::Item),
                                     QString::number(r), refusal->problem),
                            msgbox::OKOnly + msgbox::Exclamation, kSaveErrorTitle);
            return std::nullopt;
        }
        quantities.emplace_back(grid.TextMatrix(r, QuantityCol::DataItemId), *value);
    }
    return quantities;
}

void AssessmentFile::write_selections(Database& db, int scenario,
                                      const std::vector<std::pair<QString, double>>& quantities) {
    std::vector<QString> codes;
    for (const TreeModel* tree : {&models_.TreeView1, &models_.TreeView2, &models_.TreeView3})
        for (int i = 1; i <= tree->Count(); ++i)
            if (tree->node(i).Checked) codes.push_back(get_dash_part(tree->node(i).Key, 1));
    rewrite_column(db, table("XSave Items", scenario), QStringLiteral("Numbers"), codes);

    const QString data = table("XSave Data", scenario);
    db.DeleteRows(Select(data));
    Recordset rs = db.OpenRecordset(Select(data));
    for (const auto& [id, value] : quantities) {
        rs.AddNew();
        rs.setField(QStringLiteral("Data Item ID"), id);
        rs.setField(QStringLiteral("User Data"), value);
        rs.Update();
    }

    rewrite_column(db, table("XSave Farm", scenario), QStringLiteral("Farm"),
                   {state_.current_farm_name});

    std::vector<QString> fixed;
    for (int i = 0; i < models_.List5.ListCount(); ++i)
        if (!models_.List5.Selected(i)) fixed.push_back(QString::number(models_.List5.ItemData(i)));
    rewrite_column(db, table("XSave Mitigation Options", scenario), QStringLiteral("Options"),
                   fixed);
}

void AssessmentFile::write_kept_results(Database& db, const QString& previous_path,
                                        int previous_scenario, bool onto_open_file) {
    if (ran_since_opening()) {
        write_run_results(db, 0);
    } else if (state_.saved_results_loaded == 1 && flags_.pending_run_kind == 0) {
        // The grids still show what was loaded, and nothing they were calculated from changed.
        if (state_.saved_total_emissions != kNoValue)
            write_xsave_results(db, 0, state_.saved_total_emissions,
                                state_.saved_total_sequestration);
        write_xsave_results_data(db, 0, read_only(result_grids_), results_core_data_);
    } else if (onto_open_file) {
        // What a Save into the open file would have kept: this window's version of it, whose
        // rows are carried over only from a file that passes the integrity check.
        const QString source = state_.file_stamps.known_version(previous_path);
        Database previous = Database::open_user_file(source);
        read_and_check_integrity(previous, source, [&] {
            for (const char* name : {"XSave Results", "XSave Results Data"})
                copy_rows(previous, table(name, previous_scenario), db, table(name, 0));
        });
    }
}

void AssessmentFile::write_run_results(Database& db, int scenario) {
    if (!ran_since_opening()) return;
    write_xsave_results(db, scenario, state_.current_total_emissions,
                        state_.current_total_sequestration);
    write_xsave_results_data(db, scenario, read_only(result_grids_), results_core_data_);
}

bool AssessmentFile::save_failed(const std::exception& error) {
    dialogs_.MsgBox(save_error_text(error), msgbox::OKOnly + msgbox::Critical, kSaveErrorTitle);
    return false;
}

void AssessmentFile::after_save() {
    state_.file_stamps.record(state_.current_assessment_path);
    for (int r = 1; r < models_.MSFlexGrid2.Rows(); ++r)
        if (models_.MSFlexGrid2.TextMatrix(r, QuantityCol::Data).trimmed().isEmpty())
            models_.MSFlexGrid2.setTextMatrix(r, QuantityCol::Data, QStringLiteral("0"));
    flags_.unsaved_changes = 0;
    state_.file_form_updated = 0;
    state_.run_results_save_skipped = 0;
    const QString& path = state_.current_assessment_path;
    if (path == state_.policy_project_path) return;
    try {
        remember_recent_file(state_, file_name_from_path(path, 1), state_.current_farm_name, path);
    } catch (const std::exception&) {
        dialogs_.MsgBox(
            QStringLiteral("The file \"%1\" was saved but could not be added to the list of farm "
                           "assessments.")
                .arg(path),
            msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Assessment list"));
    }
}

std::optional<bool> AssessmentFile::save_into(
    const QString& target, const std::function<void(const FileStamp& replaced)>& write) {
    try {
        switch (state_.file_stamps.checked_save(target, dialogs_, write)) {
            case SaveCheck::Write:
                return std::nullopt;
            case SaveCheck::SaveAs:
                return mnuFileSaveAs();
            case SaveCheck::Cancel:
                break;
        }
    } catch (const std::exception& error) {
        return save_failed(error);
    }
    return false;
}

bool AssessmentFile::save_all() {
    const auto quantities = stored_quantities();
    if (!quantities) return false;
    const int scenario = state_.xsave_scenario;
    const QString& path = state_.current_assessment_path;
    // After an overwrite the user allowed, what this window did not change is its own version's
    // too (the results it read), never the other instance's.
    const auto written = save_into(path, [&](const FileStamp& replaced) {
        update_user_file_from(
            state_.file_stamps.known_version(path), path, replaced,
            [&](Database& db) {
                write_selections(db, scenario, *quantities);
                write_run_results(db, scenario);
            },
            writable_);
    });
    if (written) return *written;
    after_save();
    return true;
}

bool AssessmentFile::mnuFileSave() {
    if (!state_.current_assessment_path.isEmpty()) return save_all();
    const QString target = ask_for_file(true);
    if (target.isEmpty()) return false;
    const auto quantities = stored_quantities();
    if (!quantities) return false;
    const int scenario = state_.xsave_scenario;
    const auto written = save_into(target, [&](const FileStamp& replaced) {
        build_user_file(
            target, replaced, farm_save_tables(),
            [&](Database& db) {
                write_selections(db, scenario, *quantities);
                write_run_results(db, scenario);
            },
            writable_);
    });
    if (written) return *written;
    state_.current_assessment_path = target;
    after_save();
    return true;
}

bool AssessmentFile::mnuFileSaveAs() {
    const QString target = ask_for_file(true);
    if (target.isEmpty()) return false;
    const auto quantities = stored_quantities();
    if (!quantities) return false;
    const QString previous_path = state_.current_assessment_path;
    const int previous_scenario = state_.xsave_scenario;
    // Replacing the open file must not lose the results it holds.
    const bool onto_open_file = !previous_path.isEmpty() && same_file(previous_path, target);
    const auto written = save_into(target, [&](const FileStamp& replaced) {
        build_user_file(
            target, replaced, farm_save_tables(),
            [&](Database& db) {
                write_selections(db, 0, *quantities);
                write_kept_results(db, previous_path, previous_scenario, onto_open_file);
            },
            writable_);
    });
    if (written) return *written;
    state_.current_assessment_path = target;
    state_.xsave_scenario = 0;
    if (!previous_path.isEmpty() && !onto_open_file && previous_path != state_.policy_project_path)
        state_.file_stamps.forget(previous_path);
    after_save();
    return true;
}

}  // namespace kestran

namespace kestran {

std::vector<QString> AssessmentFile::item_codes() {
    std::vector<QString> codes;
    urea_moved_.reset();
    not_in_core_.clear();
    try {
        Database db = Database::open_user_file(state_.current_assessment_path);
        const QString suffix = xsave_suffix(state_.xsave_scenario);
        // A file without the table holds no saved selection.
        codes = saved_item_codes(db, suffix);
        if (codes.empty()) return {};
        // Quantities that cannot be read are refused when the quantities grid takes them; the
        // selection is read all the same.
        try {
            Database core = Database::open_for_reading(state_.core_db_path);
            std::vector<SavedQuantity> quantities;
            try {
                SavedFarmForm form =
                    read_saved_farm_form(db, core, suffix, wizard_quantity_reading(state_));
                codes = std::move(form.codes);
                quantities = std::move(form.quantities);
                urea_moved_ = form.urea_moved;
            } catch (const DatabaseError& error) {
                if (file_in_use(error)) throw;
            }
            TickedCodes ticked = ticked_codes(codes, core);
            leave_out_sub_components_off_the_trees(ticked, core);
            codes = std::move(ticked.used);
            not_in_core_ = ticked.not_used +
                           data_items_not_in_core(quantities, core, state_.decimal_char());
        } catch (const DatabaseError& error) {
            if (file_in_use(error)) throw;
        }
    } catch (const DatabaseError& error) {
        // A file in use is not opened as a farm without items.
        if (file_in_use(error)) throw;
        return {};
    }
    return codes;
}

void AssessmentFile::open_data(TreeModel& tree, int /*kind*/) {
    const std::vector<QString> codes = item_codes();
    if (codes.empty()) return;
    flags_.assessment_loaded = 1;
    for (const QString& code : codes) {
        for (int i = 1; i <= tree.Count(); ++i) {
            TreeModel::Node& node = tree.node(i);
            if (get_dash_part(node.Key, 1) != code) continue;
            node.Checked = true;
            node.Expanded = true;
        }
    }
}

void AssessmentFile::remember_codes(ListModel& list, QChar first, QChar second) {
    const std::vector<QString> codes = item_codes();
    list.Clear();
    if (codes.empty()) return;
    flags_.assessment_loaded = 1;
    for (const QString& code : codes)
        if (code.startsWith(first) || code.startsWith(second)) list.AddItem(code);
}

void AssessmentFile::open_components() {
    remember_codes(models_.List3, QLatin1Char('S'), QLatin1Char('C'));
}

void AssessmentFile::open_mods() {
    remember_codes(models_.List2, QLatin1Char('N'), QLatin1Char('M'));
}

bool AssessmentFile::mnuFileOpen() {
    const QString path = ask_for_file(false);
    if (path.isEmpty()) return false;
    if (const auto why = farm_assessment_file_refusal(path, writable_)) {
        dialogs_.MsgBox(*why, msgbox::OKOnly + msgbox::Critical, kCannotOpenFileTitle);
        return false;
    }
    state_.current_assessment_path = path;
    state_.file_stamps.record(path);
    flags_.assessment_loaded = 1;
    open_data(models_.TreeView1, 1);
    flags_.pending_run_kind = 2;
    return true;
}

}  // namespace kestran
