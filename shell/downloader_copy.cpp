/*
 * Installs the update downloader waiting in the graphics folder over the one in the program
 * folder. The waiting file must first pass the verifier. It is then copied to a temporary path
 * beside the target, made executable and moved over the old file. Each failure is reported through
 * the dialog service.
 */
#include "downloader_copy.h"

#include <QDir>
#include <QFileInfo>

#include "file_install.h"

namespace kestran {
namespace {

void report(DialogService& dialogs, DownloaderCopyError error, const QString& text) {
    // The enum's number leads the text, so NotSigned shows as "Error: 1: ...".
    dialogs.MsgBox(QStringLiteral("Error: %1: %2").arg(static_cast<int>(error)).arg(text),
                   msgbox::OKOnly, QStringLiteral("KESTRAN_DB1"));
}

}  // namespace

void copy_downloader_to_app_folder(const QString& program_folder,
                                   const update::UpdateVerifier& verifier, DialogService& dialogs) {
    const QDir folder(program_folder);
    const QString graphics = folder.filePath(QStringLiteral("graphics"));
    const QString source = QDir(graphics).filePath(kDownloaderName);
    if (!QFileInfo(source).isFile()) return;
    if (!verifier.verifies_file(graphics, kDownloaderName, source)) {
        report(dialogs, DownloaderCopyError::NotSigned,
               QStringLiteral("The update downloader \"%1\" is not signed for this program and "
                              "was not installed.")
                   .arg(source));
        return;
    }
    const QString target = folder.filePath(kDownloaderName);
    const QString temp = update::part_path_of(target);
    if (!update::copy_to_temp(source, temp) || !update::make_executable(temp) ||
        !update::replace_with(temp, target)) {
        // The temporary copy is removed whichever of the three steps failed; the source in the
        // graphics folder is left in place.
        QFile::remove(temp);
        report(dialogs, DownloaderCopyError::CopyFailed,
               QStringLiteral("The update downloader could not be copied to \"%1\".").arg(target));
    }
}

}  // namespace kestran
