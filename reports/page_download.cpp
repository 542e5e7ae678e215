#include "page_download.h"

#include <QFileInfo>
#include <optional>

#include "file_management.h"
#include "whole_file_save.h"

namespace kestran {
namespace {

const QString kTitle = QStringLiteral("Download");

// The save dialog's filter for the kind of file the page proposes.
QString filter_for(const QString& name) {
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == u"png") return QStringLiteral("PNG image (*.png)");
    if (suffix == u"jpg" || suffix == u"jpeg") return QStringLiteral("JPEG image (*.jpg *.jpeg)");
    if (suffix == u"pdf") return QStringLiteral("PDF document (*.pdf)");
    if (suffix == u"svg") return QStringLiteral("SVG image (*.svg)");
    return QStringLiteral("All files (*)");
}

}  // namespace

QString ask_download_path(const QString& proposed_name, ProgramState& state, SettingsStore& store,
                          DialogService& dialogs) {
    const QString folder = state.last_path.isEmpty() ? state.desktop_folder : state.last_path;
    const QString path =
        dialogs.save_file(kTitle, folder, filter_for(proposed_name), proposed_name);
    if (!path.isEmpty()) remember_last_path(state, store, path);
    return path;
}

bool save_download(const QString& path, const QByteArray& bytes, const QString& failure,
                   DialogService& dialogs) {
    const std::optional<QString> reason =
        failure.isEmpty() ? save_whole_file(path, bytes) : std::optional<QString>(failure);
    if (!reason) return true;
    dialogs.MsgBox(QStringLiteral("The file could not be written:\r\n") + path +
                       QStringLiteral("\r\n") + *reason,
                   msgbox::OKOnly + msgbox::Exclamation, kTitle);
    return false;
}

}  // namespace kestran
