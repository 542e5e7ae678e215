#include "assessment_list.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

#include "database.h"
#include "dialog_service.h"
#include "file_management.h"
#include "file_replacement.h"
#include "no_data.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "program_state.h"
#include "settings_keys.h"
#include "settings_store.h"
#include "sqlite_file_check.h"
#include "text_compare.h"
#include "writer_transaction.h"

namespace kestran {
namespace {

const QString kFiles = QStringLiteral("Files");
const QString kLocation = QStringLiteral("Location");
const QString kNotCalculated = QStringLiteral("Not calculated");
const QString kFileFilter = QStringLiteral("KESTRAN Farm Assessment (*.kmd)");

// A listed file's two saved totals, read through one connection in one transaction with SQLite's
// integrity check. A file that cannot be read, or that fails the check (replaced by a damaged
// copy since it was opened, whose totals would stand as read from what is left of it), has no
// totals to show, "Not calculated"; its opening from the list names what is wrong with it. One
// another program holds past the wait is told as in use.
std::pair<double, double> saved_totals(const ProgramState& state, const QString& location) {
    double emissions = kNoValue;
    double sequestration = kNoValue;
    try {
        // The totals' readings share this connection, and so its transaction.
        Database saved = Database::open_for_reading(location);
        read_and_check_integrity(saved, location, [&] {
            emissions = get_saved_results_total(state, location, 1);
            sequestration = get_saved_results_total(state, location, 2);
        });
    } catch (const DatabaseError& error) {
        if (file_in_use(error)) throw;
        return {kNoValue, kNoValue};
    }
    return {emissions, sequestration};
}
const QString kMissingFileText = QStringLiteral(
    "Unable to locate file. Please select an alternative assessment or use the File menu to "
    "locate and open the file.");
const QString kMissingFileTitle = QStringLiteral("Assessment file does not exist");

QString assessments_folder(const ProgramState& state) {
    return state.documents_folder + QStringLiteral("/My KESTRAN Files/");
}

// The whole part's width of a total: the characters before the decimal separator.
int integer_width(const QString& cell, QChar decimal_separator) {
    const int at = cell.indexOf(decimal_separator);
    return at < 0 ? cell.size() : at;
}

}  // namespace

AssessmentList::AssessmentList(ProgramState& state, SettingsStore& store, DialogService& dialogs,
                               AssessmentListHooks hooks)
    : state_(state), store_(store), dialogs_(dialogs), hooks_(std::move(hooks)) {}

void AssessmentList::open() {
    reselect_name_.clear();
    refresh();
}

QString AssessmentList::total_text(double total, QChar decimal_separator) {
    if (total == -99) return kNotCalculated;
    return format_number(round_half_even(total, 3), decimal_separator);
}

void AssessmentList::align_column(std::vector<AssessmentRow>& rows, AssessmentRow::Column column,
                                  QChar decimal_separator) {
    int widest = 0;
    for (const AssessmentRow& row : rows)
        if (row[column] != kNotCalculated)
            widest = std::max(widest, integer_width(row[column], decimal_separator));
    for (AssessmentRow& row : rows) {
        QString& cell = row.cells[column];
        if (cell == kNotCalculated) continue;
        const int width = integer_width(cell, decimal_separator);
        if (width < widest) cell.prepend(QString(widest - width, QLatin1Char(' ')));
    }
}

void AssessmentList::refresh() {
    rows_.clear();
    std::vector<QString> missing;
    const QChar separator = state_.decimal_char();
    if (QFileInfo::exists(state_.files_db_path)) {
        Database db = Database::open(state_.files_db_path);
        const QString field = search_field == SearchField::Assessment ? QStringLiteral("Name")
                                                                      : QStringLiteral("Farm");
        Recordset rs = db.OpenRecordset(Select(kFiles).where(
            Condition::matches(field, QLatin1Char('*') + search_text + QLatin1Char('*'))));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString location = rs.text(kLocation);
            if (!file_exists(location)) {
                missing.push_back(location);
                continue;
            }
            const auto [emissions, sequestration] = saved_totals(state_, location);
            AssessmentRow row;
            row.cells[AssessmentRow::Name] = rs.text(QStringLiteral("Name"));
            row.cells[AssessmentRow::Farm] = rs.text(QStringLiteral("Farm"));
            row.cells[AssessmentRow::Emissions] = total_text(emissions, separator);
            row.cells[AssessmentRow::Sequestration] = total_text(sequestration, separator);
            row.cells[AssessmentRow::Location] = location;
            const QDateTime modified = QFileInfo(location).lastModified();
            if (modified.isValid()) {
                row.cells[AssessmentRow::Modified] =
                    QLocale::system().toString(modified, QLocale::ShortFormat);
                row.cells[AssessmentRow::DateSort] =
                    modified.toString(QStringLiteral("yyyyMMddHHmmss"));
            }
            rows_.push_back(std::move(row));
        }
        // The rows are walked whole before any is deleted, and the deletions land together.
        if (!missing.empty()) {
            Transaction transaction(db);
            for (const QString& location : missing) {
                Recordset gone =
                    db.OpenRecordset(Select(kFiles).where(Condition::eq(kLocation, location)));
                for (; !gone.Eof(); gone.MoveNext())
                    if (gone.text(kLocation) == location) gone.Delete();
            }
            transaction.commit();
        }
    }
    align_column(rows_, AssessmentRow::Emissions, separator);
    align_column(rows_, AssessmentRow::Sequestration, separator);
    apply_sort();
    reselect();
    update_selection_state();
}

void AssessmentList::reselect() {
    selected_.assign(rows_.size(), false);
    current_ = -1;
    int& position = state_.assessment_list_reselect_position;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i][AssessmentRow::Name] == reselect_name_) position = static_cast<int>(i) + 1;
    if (rows_.empty()) return;
    if (position != 0) position = std::min(position, static_cast<int>(rows_.size()));
    current_ = position != 0 ? position - 1 : 0;
    selected_[current_] = true;
}

void AssessmentList::set_selection(const std::vector<int>& indexes, int current) {
    selected_.assign(rows_.size(), false);
    for (int i : indexes)
        if (i >= 0 && i < static_cast<int>(rows_.size())) selected_[i] = true;
    current_ = current >= 0 && current < static_cast<int>(rows_.size()) ? current : -1;
}

void AssessmentList::click(int index) {
    if (rows_.empty() || index < 0 || index >= static_cast<int>(rows_.size())) return;
    if (rows_[index][AssessmentRow::Name].isEmpty()) return;
    reselect_name_ = rows_[index][AssessmentRow::Name];
    status_text_ = rows_[index][AssessmentRow::Location];
    update_selection_state();
}

void AssessmentList::select_all() {
    selected_.assign(rows_.size(), true);
    update_selection_state();
}

int AssessmentList::update_selection_state() {
    const int count = static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
    run_enabled_ = count >= 1;
    return count;
}

void AssessmentList::new_assessment() {
    state_.current_assessment_path.clear();
    state_.current_farm_name.clear();
    if (hooks_.assessment_available) hooks_.assessment_available(false);
    if (hooks_.show_wizard) hooks_.show_wizard();
    refresh();
}

void AssessmentList::open_file() {
    const QString path = dialogs_.open_file(QStringLiteral("Open Farm Assessment"),
                                            assessments_folder(state_), kFileFilter);
    if (path.isEmpty()) return;
    // A file the list would show but no opening takes is not listed.
    if (const std::optional<QString> why = farm_file_refusal(path)) {
        dialogs_.MsgBox(*why, msgbox::OKOnly + msgbox::Critical, kCannotOpenFileTitle);
        return;
    }
    QString farm;
    try {
        farm = get_saved_farm_field(state_, path, QStringLiteral("Farm"));
    } catch (const std::exception&) {
        dialogs_.MsgBox(
            QStringLiteral("The file \"%1\" is not a KESTRAN farm assessment file.").arg(path),
            msgbox::OKOnly + msgbox::Critical, kCannotOpenFileTitle);
        return;
    }
    state_.current_farm_name = farm;
    const QString name = file_name_from_path(path, 1);
    remember_recent_file(state_, name, farm, path);
    reselect_name_ = name;
    refresh();
}

bool AssessmentList::row_file_missing(int index) {
    if (file_exists(rows_[index][AssessmentRow::Location])) return false;
    dialogs_.MsgBox(kMissingFileText, msgbox::OKOnly + msgbox::Critical, kMissingFileTitle);
    refresh();
    return true;
}

bool AssessmentList::open_row(int index) {
    if (!open_farm_assessment_file(state_, dialogs_, rows_[index][AssessmentRow::Location])) {
        refresh();
        return false;
    }
    if (hooks_.assessment_available) hooks_.assessment_available(true);
    return true;
}

void AssessmentList::run_selected() {
    if (current_ < 0 || !open_row(current_)) return;
    if (hooks_.show_wizard) hooks_.show_wizard();
    refresh();
}

void AssessmentList::edit_data() {
    if (current_ < 0 || row_file_missing(current_) || !open_row(current_)) return;
    state_.wizard_mode = 1;
    if (hooks_.show_wizard) hooks_.show_wizard();
    refresh();
}

bool AssessmentList::open_selected() { return current_ >= 0 && open_row(current_); }

void AssessmentList::open_containing_folder() {
    if (current_ < 0 || !hooks_.open_folder) return;
    const QString location = rows_[current_][AssessmentRow::Location];
    hooks_.open_folder(location.left(location.size() - file_name_from_path(location, 0).size()));
}

void AssessmentList::remove() {
    const int count = update_selection_state();
    const QString question = count > 1
                                 ? QStringLiteral("Are you sure you to remove these Assessments?")
                                 : QStringLiteral("Are you sure you to remove this Assessment?");
    if (dialogs_.MsgBox(question, msgbox::YesNo + msgbox::Critical, QStringLiteral("Remove")) !=
        msgbox::Yes)
        return;
    if (rows_.empty()) return;
    if (QFileInfo::exists(state_.files_db_path)) {
        Database db = Database::open(state_.files_db_path);
        WriterTransaction transaction(db);
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (!selected_[i]) continue;
            const QString& location = rows_[i][AssessmentRow::Location];
            Recordset rs =
                db.OpenRecordset(Select(kFiles).where(Condition::eq(kLocation, location)));
            while (!rs.Eof() && rs.text(kLocation) != location) rs.MoveNext();
            if (!rs.Eof()) rs.Delete();
        }
        transaction.commit();
    }
    const bool above = current_ > 0 && rows_.size() >= 2;
    reselect_name_ = rows_[above ? current_ - 1 : 0][AssessmentRow::Name];
    refresh();
}

void AssessmentList::save_as() {
    if (update_selection_state() > 1) {
        dialogs_.MsgBox(QStringLiteral("You can only save one assessment at a time. Please select "
                                       "a single assessment."),
                        msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Cannot proceed"));
        return;
    }
    if (current_ < 0 || row_file_missing(current_)) return;
    const QString target = dialogs_.save_file(QStringLiteral("Save KESTRAN Farm Assessment As..."),
                                              assessments_folder(state_), kFileFilter, QString());
    if (target.isEmpty()) return;
    const QString source = rows_[current_][AssessmentRow::Location];
    try {
        // Through a save's temporary beside the target: a failed copy never leaves a
        // half-written file under the chosen name, and a file replaced keeps its permissions.
        // It is replaced only as it was when chosen, never over another program's write since.
        const SaveCheck done = state_.file_stamps.checked_save(
            target, dialogs_,
            [&](const FileStamp& replaced) { copy_user_file(source, target, replaced); });
        if (done == SaveCheck::SaveAs) return save_as();
        if (done == SaveCheck::Cancel) return;
        const QString name = file_name_from_path(target, 1);
        remember_recent_file(state_, name,
                             get_saved_farm_field(state_, target, QStringLiteral("Farm")), target);
        reselect_name_ = name;
    } catch (const std::exception& error) {
        dialogs_.MsgBox(save_error_text(error), msgbox::OKOnly + msgbox::Critical, kSaveErrorTitle);
        return;
    }
    refresh();
}

void AssessmentList::set_show_at_start(bool checked) {
    if (!store_.SaveAndTell(settings::kMainApp, settings::kSettings, settings::kShowOpenFiles.name,
                           checked ? QStringLiteral("1") : QStringLiteral("0")))
        state_.show_open_files = checked ? 1 : 0;
}

bool AssessmentList::show_at_start() const { return state_.show_open_files == 1; }

void AssessmentList::search_all() {
    search_text.clear();
    refresh();
}

void AssessmentList::header_clicked(int column) {
    sorted_ = true;
    ascending_ = !ascending_;
    sort_column_ =
        column == AssessmentRow::Modified
            ? AssessmentRow::DateSort
            : static_cast<AssessmentRow::Column>(std::clamp(column, 0, AssessmentRow::Count - 1));
    const QString keep = current_ >= 0 ? rows_[current_][AssessmentRow::Location] : QString();
    std::vector<QString> chosen;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (selected_[i]) chosen.push_back(rows_[i][AssessmentRow::Location]);
    apply_sort();
    selected_.assign(rows_.size(), false);
    current_ = -1;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const QString& location = rows_[i][AssessmentRow::Location];
        selected_[i] = std::find(chosen.begin(), chosen.end(), location) != chosen.end();
        if (location == keep && current_ < 0) current_ = static_cast<int>(i);
    }
}

void AssessmentList::apply_sort() {
    if (!sorted_) return;
    std::stable_sort(rows_.begin(), rows_.end(),
                     [&](const AssessmentRow& a, const AssessmentRow& b) {
                         const int order = compare_alphabetically(a[sort_column_], b[sort_column_]);
                         return ascending_ ? order < 0 : order > 0;
                     });
}

}  // namespace kestran
