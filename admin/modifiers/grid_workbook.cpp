#include "grid_workbook.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

#include "dialog_service.h"
#include "sheet_cell_writer.h"

namespace kestran {
namespace {

QString lxw_problem(lxw_error error) { return QString::fromUtf8(lxw_strerror(error)); }

// Writes the workbook at `file`; the empty text when written, else why not.
QString write_workbook_file(const Grid& grid, const QString& file) {
    lxw_workbook* book = workbook_new(QFile::encodeName(file).constData());
    if (!book) return QStringLiteral("the workbook cannot be made");
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    QString problem;
    for (int r = 0; r < grid.Rows() && problem.isEmpty(); ++r)
        for (int c = 0; c < grid.Cols() && problem.isEmpty(); ++c) {
            // The tables hold their scores and counts as the database gives them, with a point.
            const lxw_error error =
                write_sheet_cell(sheet, r, c, grid.TextMatrix(r, c), QLatin1Char('.'));
            if (error != LXW_NO_ERROR)
                problem = QStringLiteral("row %1, column %2: %3")
                              .arg(r + 1)
                              .arg(c + 1)
                              .arg(lxw_problem(error));
        }
    const lxw_error closed = workbook_close(book);
    if (problem.isEmpty() && closed != LXW_NO_ERROR) problem = lxw_problem(closed);
    return problem;
}

}  // namespace

QString save_grid_workbook(const Grid& grid, const QString& path) {
    const QFileInfo target(path);
    QTemporaryFile part(
        target.absoluteDir().filePath(target.fileName() + QStringLiteral(".XXXXXX.part")));
    if (!part.open())
        return QStringLiteral("The file \"%1\" cannot be written: %2")
            .arg(path, part.errorString());
    part.close();
    // A temporary file is private; the workbook gets the permissions of any new document.
    part.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                        QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (const QString problem = write_workbook_file(grid, part.fileName()); !problem.isEmpty())
        return QStringLiteral("The file \"%1\" cannot be written: %2").arg(path, problem);
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(part.fileName()).toStdString(),
                            QFile::encodeName(path).toStdString(), error);
    if (error)
        return QStringLiteral("The file \"%1\" cannot be written: %2")
            .arg(path, QString::fromStdString(error.message()));
    part.setAutoRemove(false);
    return {};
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
