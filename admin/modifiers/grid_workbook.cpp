#include "grid_workbook.h"

#include <QDir>
#include <QFileInfo>

#include "dialog_service.h"
#include "sheet_cell_writer.h"
#include "workbook_save.h"

namespace kestran {

QString save_grid_workbook(const Grid& grid, const QString& path) {
    const QString problem = save_workbook(path, [&grid](lxw_worksheet* sheet) -> QString {
        for (int r = 0; r < grid.Rows(); ++r)
            for (int c = 0; c < grid.Cols(); ++c) {
                // The tables hold their scores and counts as the database gives them, with a
                // point.
                const lxw_error error =
                    write_sheet_cell(sheet, r, c, grid.TextMatrix(r, c), QLatin1Char('.'));
                if (error != LXW_NO_ERROR)
                    return QStringLiteral("row %1, column %2: %3")
                        .arg(r + 1)
                        .arg(c + 1)
                        .arg(QString::fromUtf8(lxw_strerror(error)));
            }
        return {};
    });
    if (problem.isEmpty()) return {};
    return QStringLiteral("The file \"%1\" cannot be written: %2").arg(path, problem);
}

void export_grid_workbook(const ProgramState& state, const Grid& grid, DialogService& dialogs,
                          const WorkbookWriter& write, BusyIndicator* busy) {
    QString path = dialogs.save_file(QStringLiteral("Save Excel file"), state.desktop_folder,
                                     QStringLiteral("Excel (*.xlsx)"), QString());
    if (path.isEmpty()) return;
    if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) {
        path += QStringLiteral(".xlsx");
        // The save dialog asked about the name as typed, not about this one.
        if (QFileInfo::exists(path) &&
            dialogs.MsgBox(QStringLiteral("%1 already exists.\nDo you want to replace it?")
                               .arg(QDir::toNativeSeparators(path)),
                           msgbox::YesNo + msgbox::Exclamation,
                           QStringLiteral("Save Excel file")) != msgbox::Yes)
            return;
    }
    QString problem;
    {
        const BusyPointer pointer(busy);
        problem = write(grid, path);
    }
    if (!problem.isEmpty())
        dialogs.MsgBox(problem, msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Save Error"));
}

}  // namespace kestran
