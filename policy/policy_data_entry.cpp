#include <QFileInfo>

#include "data_requirements.h"
#include "data_values.h"
#include "dialog_service.h"
#include "number_entry_keys.h"
#include "policy_central_model.h"
#include "proforma_workbook.h"
#include "program_state.h"

namespace kestran {

namespace {

// Where in the copy grids the row of `key` is (by its set of classes) or a new row goes.
int copy_row_for(PolicyProject& project, const QString& key) {
    Grid& ids = project.FixedModsDataID_Copy;
    const QString classes = class_set_of_key(key);
    for (int r = 1; r < ids.Rows(); ++r)
        if (class_set_of_key(ids.TextMatrix(r, 0)) == classes) return r;
    const int row = ids.Rows();
    ids.setRows(row + 1);
    project.FixedModsData_Copy.setRows(row + 1);
    ids.setTextMatrix(row, 0, key);
    return row;
}

// Where in the copy grids the column of `id` is, or a new column goes.
int copy_col_for(PolicyProject& project, const QString& id) {
    Grid& ids = project.FixedModsDataID_Copy;
    for (int c = 0; c < ids.Cols(); ++c)
        if (data_cell_editable(ids, c) && ids.TextMatrix(0, c) == id) return c;
    const int col = ids.Cols();
    ids.setCols(col + 1);
    project.FixedModsData_Copy.setCols(col + 1);
    ids.setTextMatrix(0, col, id);
    return col;
}

// The data grid's values over the copy grids, so that a rebuild from the copies brings back
// what was typed since the last snapshot; values of rows and columns the grid no longer has
// stay in the copies. A zero the calculation wrote goes over as the empty cell it stands for.
void merge_into_copies(PolicyProject& project) {
    Grid& copy = project.FixedModsData_Copy;
    Grid& copy_ids = project.FixedModsDataID_Copy;
    if (copy.Rows() != copy_ids.Rows() || copy.Cols() != copy_ids.Cols()) {
        copy = Grid(1, 1);
        copy_ids = Grid(1, 1);
    }
    const Grid& data = project.FixedModsData;
    const Grid& ids = project.FixedModsDataID;
    for (int c = 0; c < ids.Cols(); ++c) {
        if (!data_cell_editable(ids, c)) continue;
        const int to_col = copy_col_for(project, ids.TextMatrix(0, c));
        for (int r = 1; r < ids.Rows(); ++r) {
            const int to_row = copy_row_for(project, ids.TextMatrix(r, 0));
            copy.setTextMatrix(to_row, to_col, given_value_text(data, r, c));
        }
    }
}

QString with_xlsx_suffix(const QString& path) {
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".xlsx") : path;
}

// The wait pointer for the length of a proforma command, however it ends.
class BusyScope {
  public:
    explicit BusyScope(PolicyWindowView& view) : view_(view) { view_.set_busy(true); }
    ~BusyScope() { view_.set_busy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    PolicyWindowView& view_;
};

}  // namespace

void PolicyCentralModel::cell_edited(int row, int col, const QString& text) {
    Grid& data = project.FixedModsData;
    if (row < 1 || row >= data.Rows() || col < 0 || col >= data.Cols()) return;
    if (!data_cell_editable(project.FixedModsDataID, col)) return;
    // An editor closed on the text the cell holds (opened and left, or Enter at once) is no
    // change: the project stays as saved, its results as worked.
    if (data.TextMatrix(row, col) == text) return;
    data.setTextMatrix(row, col, text);
    project.project_modified = 1;
    project.recalc_needed = 1;
}

void PolicyCentralModel::editor_closed(int row, int col, const QString& text) {
    const QString kept = closed_editor_text(text, parts_.state.decimal_char());
    if (kept != text) cell_edited(row, col, kept);
    // The print page of the grid sits in a hidden browser: written when printed or shown.
    view_.pages.data_grid_changed();
    view_.refresh();
}

void PolicyCentralModel::data_select_click(int row, int col) {
    Grid& grid = project.DataSelectGrid;
    if (col != 1 || row < 1 || row >= grid.Rows()) return;
    if (is_ticked(grid, row, col))
        grid.setTextMatrix(row, col, QString());
    else
        set_tick(grid, row, col);
    merge_into_copies(project);
    rebuild_data_grid();
    project.project_modified = 1;
    project.recalc_needed = 1;
    view_.refresh();
}

void PolicyCentralModel::typed_value_refused(int row, int col, const QString& text) {
    const Grid& data = project.FixedModsData;
    if (row < 1 || row >= data.Rows() || col < 0 || col >= data.Cols()) return;
    const QChar separator = parts_.state.decimal_char();
    parts_.dialogs.MsgBox(
        refused_value_text(data, project.FixedModsDataID,
                           {row, col, text, entered_value(text, separator).value, separator}) +
            QStringLiteral(" The cell keeps the value it had before."),
        msgbox::OKOnly + msgbox::Exclamation, kCannotProceedTitle);
}

void PolicyCentralModel::refuse_values(const std::vector<RefusedCell>& cells,
                                       const QString& title) {
    parts_.dialogs.MsgBox(
        refused_values_text(project.FixedModsData, project.FixedModsDataID, cells) +
            (cells.size() > 1 ? QStringLiteral("\nNothing was changed.")
                              : QStringLiteral(" Nothing was changed.")),
        msgbox::OKOnly + msgbox::Exclamation, title);
}

void PolicyCentralModel::copy() {
    const GridSelection s = view_.data_selection();
    const GridBlock block = selected_block(s.row, s.col, s.far_row, s.far_col);
    const QString text = copy_block(project.FixedModsData, block);
    view_.select_data_block(block);
    view_.set_clipboard_text(text);
}

void PolicyCentralModel::paste() {
    const GridSelection s = view_.data_selection();
    const GridBlock block = selected_block(s.row, s.col, s.far_row, s.far_col);
    const std::vector<RefusedCell> refused =
        paste_text(project.FixedModsData, project.FixedModsDataID, s.row, s.col, block,
                   view_.clipboard_text(), parts_.state.decimal_char());
    if (!refused.empty()) {
        refuse_values(refused, kCannotProceedTitle);
        return;
    }
    project.recalc_needed = 1;
    project.project_modified = 1;
    view_.refresh();
    view_.select_data_block(block);
}

void PolicyCentralModel::create_proforma() {
    const QString chosen = parts_.dialogs.save_file(kExcelSaveTitle, parts_.state.desktop_folder,
                                                    kExcelFilter, QString());
    if (chosen.isEmpty()) return;
    const QString path = with_xlsx_suffix(chosen);
    try {
        BusyScope busy(view_);
        write_proforma(path, project.FixedModsData, project.FixedModsDataID,
                       parts_.state.decimal_char());
    } catch (const ProformaError& e) {
        parts_.dialogs.MsgBox(
            QStringLiteral("The Excel file \"%1\" could not be written: %2").arg(path, e.reason()),
            msgbox::OKOnly + msgbox::Critical, kSaveErrorTitle);
    }
}

void PolicyCentralModel::import_proforma() {
    const QString chosen =
        parts_.dialogs.open_file(kExcelOpenTitle, parts_.state.desktop_folder, kExcelFilter);
    if (chosen.isEmpty()) return;
    const QString path = with_xlsx_suffix(chosen);
    SheetCells sheet;
    try {
        BusyScope busy(view_);
        // Sheet cell (r + 1, c + 1) holds grid cell (r, c); nothing beyond the grid is read.
        // A figure beyond the range is named with the cell it stands in, as other values the
        // cells cannot hold are.
        SheetBounds bounds{project.FixedModsData.Rows(), project.FixedModsData.Cols()};
        bounds.keep_numbers_beyond_range = true;
        sheet = read_first_sheet(path, parts_.state.decimal_char(), bounds);
    } catch (const XlsxError& e) {
        parts_.dialogs.MsgBox(
            QStringLiteral("The Excel file \"%1\" could not be read: %2").arg(path, e.reason()),
            msgbox::OKOnly + msgbox::Critical, kCannotImportTitle);
        return;
    }
    if (!proforma_matches(project.FixedModsData, project.FixedModsDataID, sheet)) {
        parts_.dialogs.MsgBox(kProformaMismatchText, msgbox::OKOnly + msgbox::Exclamation,
                              kCannotImportTitle);
        return;
    }
    if (const std::vector<RefusedCell> refused = take_proforma(
            project.FixedModsData, project.FixedModsDataID, sheet, parts_.state.decimal_char());
        !refused.empty()) {
        refuse_values(refused, kCannotImportTitle);
        return;
    }
    project.recalc_needed = 1;
    project.project_modified = 1;
    view_.refresh();
}

}  // namespace kestran
