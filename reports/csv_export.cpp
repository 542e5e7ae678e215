#include "csv_export.h"

#include "file_management.h"
#include "whole_file_save.h"

namespace kestran {

QString grid_to_csv(const Grid& grid) {
    QString csv;
    for (int row = 0; row < grid.Rows(); ++row) {
        for (int col = 0; col < grid.Cols(); ++col) {
            if (col > 0) csv += QLatin1Char(',');
            QString cell = grid.TextMatrix(row, col);
            cell.replace(QLatin1Char('"'), QLatin1String("\"\""));
            csv += QLatin1Char('"') + cell + QLatin1Char('"');
        }
        csv += QLatin1String("\r\n");
    }
    return csv;
}

bool write_csv_file(const QString& path, const Grid& grid, QString* error) {
    const std::optional<QString> failure = save_whole_file(path, grid_to_csv(grid).toUtf8());
    if (failure && error) *error = *failure;
    return !failure;
}

bool export1(const Grid& grid, ProgramState& state, SettingsStore& store, DialogService& dialogs) {
    const QString folder = state.last_path.isEmpty() ? state.desktop_folder : state.last_path;
    const QString path = dialogs.save_file(QStringLiteral("CSV Export"), folder,
                                           QStringLiteral("CSV file (*.csv)"), QString());
    if (path.isEmpty()) return false;
    remember_last_path(state, store, path);
    QString error;
    if (write_csv_file(path, grid, &error)) return true;
    dialogs.MsgBox(QStringLiteral("The file could not be written:\r\n") + path +
                       QStringLiteral("\r\n") + error,
                   msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("CSV Export"));
    return false;
}

}  // namespace kestran
