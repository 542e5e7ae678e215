#include "section_workbook.h"

#include "dialog_service.h"
#include "sheet_cell_writer.h"
#include "workbook_save.h"

namespace kestran {
namespace {

// The longest text a workbook cell holds.
constexpr qsizetype kMaxCellText = 32767;
// Data rows an import takes: far more factor rows than one component's section holds.
constexpr int kMaxImportRows = 65'535;

const QString kFilter = QStringLiteral("Excel (*.xlsx)");

// Whether the rows an import takes (up to the first empty column A) run on past its limit.
bool more_rows_than_taken(const SheetCells& sheet) {
    for (int s = 2; s <= kMaxImportRows + 1; ++s)
        if (sheet.text(s, 1).isEmpty()) return false;
    return !sheet.text(kMaxImportRows + 2, 1).isEmpty();
}

QString sheet_id_text(const SectionGrids& grids, int row, int col) {
    const QString id = grids.ids.TextMatrix(row, col);
    if (row == 0 && id == QStringLiteral("0")) return QStringLiteral("ID");
    return id;
}

QString too_long(const SectionGrids& grids) {
    for (int r = 0; r < grids.display.Rows(); ++r)
        for (int c = 0; c < grids.display.Cols(); ++c)
            if (grids.display.TextMatrix(r, c).size() > kMaxCellText ||
                grids.ids.TextMatrix(r, c).size() > kMaxCellText)
                return QStringLiteral(
                           "Row %1, column \"%2\" holds more than 32,767 characters, which a "
                           "workbook cell cannot hold. Nothing has been exported.")
                    .arg(r)
                    .arg(grids.display.TextMatrix(0, c));
    return {};
}

}  // namespace

QString proposed_export_name(const QString& component_name) {
    QString name = component_name;
    return name.replace(QLatin1Char('/'), QLatin1Char('-'));
}

QString write_section_workbook(const SectionGrids& grids, const QString& path,
                               QChar decimal_separator) {
    if (const QString refusal = too_long(grids); !refusal.isEmpty()) return refusal;
    const QString component = QString::number(grids.component_id());
    const QString problem = save_workbook(path, [&](lxw_worksheet* sheet) -> QString {
        for (int r = 0; r < grids.display.Rows(); ++r)
            for (int c = 0; c < grids.display.Cols(); ++c) {
                write_sheet_cell(sheet, r, 2 * c,
                                 r > 0 && c == 0 ? component : sheet_id_text(grids, r, c),
                                 decimal_separator);
                write_sheet_cell(sheet, r, 2 * c + 1, grids.display.TextMatrix(r, c),
                                 decimal_separator);
            }
        return {};
    });
    if (problem.isEmpty()) return {};
    return QStringLiteral("The file \"%1\" cannot be written: %2").arg(path, problem);
}

void fill_section_from_sheet(SectionGrids& grids, const SheetCells& sheet) {
    int rows = 0;
    while (!sheet.text(rows + 2, 1).isEmpty()) ++rows;
    // Row r is replaced in place, keeping the stored row behind it: a save then writes only the
    // cells the sheet changed. Classes carried out of sight are the replaced row's, so they go.
    grids.set_data_rows(rows);
    for (int row = 1; row <= rows; ++row) {
        for (int c = 0; c < grids.display.Cols(); ++c) {
            grids.display.setTextMatrix(row, c, sheet.text(row + 1, 2 * c + 2));
            grids.ids.setTextMatrix(row, c, c > 0 ? sheet.text(row + 1, 2 * c + 1) : QString());
        }
        grids.set_carried_classes(row, {});
    }
}

void excel_export(const ProgramState& state, const SectionGrids& grids,
                  const QString& component_name, DialogService& dialogs) {
    if (!grids.laid_out()) return;
    QString path = dialogs.save_file(QStringLiteral("Save Excel file"), state.desktop_folder,
                                     kFilter, proposed_export_name(component_name));
    if (path.isEmpty()) return;
    if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    if (const QString problem = write_section_workbook(grids, path, state.decimal_char());
        !problem.isEmpty())
        dialogs.MsgBox(problem, msgbox::OKOnly + msgbox::Exclamation,
                       QStringLiteral("Excel Export"));
}

void excel_import(const ProgramState& state, SectionGrids& grids, DialogService& dialogs,
                  const std::function<bool()>& may_replace_rows) {
    if (!grids.laid_out()) return;
    const QString path =
        dialogs.open_file(QStringLiteral("Open Excel file"), state.desktop_folder, kFilter);
    if (path.isEmpty()) return;
    try {
        // Grid column c is read from sheet columns 2c + 1 and 2c + 2, nothing to their right,
        // and the rows up to the first without column A, which ends the import; one row past
        // the limit shows whether the sheet holds more than an import takes.
        const SheetCells sheet = read_first_sheet(
            path, state.decimal_char(), {kMaxImportRows + 2, 2 * grids.display.Cols(), true});
        if (more_rows_than_taken(sheet)) {
            dialogs.MsgBox(QStringLiteral("The sheet holds more than 65,535 rows of data, more "
                                          "than a section takes. Nothing has been imported."),
                           msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Cannot import"));
            return;
        }
        if (may_replace_rows && !may_replace_rows()) return;
        fill_section_from_sheet(grids, sheet);
        grids.set_rows_left_unloaded(false);
    } catch (const XlsxError& e) {
        dialogs.MsgBox(QString::fromStdString(e.what()), msgbox::OKOnly + msgbox::Exclamation,
                       QStringLiteral("Cannot import"));
    }
}

}  // namespace kestran
