#include "shell_open.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "dialog_service.h"
#include "file_paths.h"

namespace kestran {

ShellTarget shell_target(const QString& file, const QString& directory) {
    ShellTarget target;
    if (file.isEmpty()) return target;
    if (!QDir::isAbsolutePath(file)) {
        const QUrl url(file, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
            if (url.isValid() && !url.host().isEmpty()) {
                target.kind = ShellTarget::Kind::Address;
                target.address = url;
            }
            return target;
        }
        // Any other scheme ("mailto:", "javascript:", "file:") is not ours to hand on.
        if (!scheme.isEmpty() && scheme.size() > 1) return target;
    }
    const QFileInfo info(directory.isEmpty() ? QDir::current() : QDir(directory), file);
    const QString path = absolute_file_path(info.filePath());
    if (info.isFile() && info.isExecutable() && info.suffix().isEmpty()) {
        target.kind = ShellTarget::Kind::Program;
        target.program = path;
        return target;
    }
    target.kind = ShellTarget::Kind::Address;
    target.address = QUrl::fromLocalFile(path);
    return target;
}

void shell_execute(const QString& /*verb*/, const QString& file, const QString& parameters,
                   const QString& directory, int /*show*/) {
    const ShellTarget target = shell_target(file, directory);
    switch (target.kind) {
        case ShellTarget::Kind::Address:
            desktop_open(target.address);
            break;
        case ShellTarget::Kind::Program:
            QProcess::startDetached(target.program, QProcess::splitCommand(parameters), directory);
            break;
        case ShellTarget::Kind::None:
            break;
    }
}

bool desktop_open(const QUrl& address) { return QDesktopServices::openUrl(address); }

bool open_outside(const QString& target, DialogService& dialogs, const DesktopOpener& open) {
    const ShellTarget how = shell_target(target);
    if (how.kind == ShellTarget::Kind::None) return false;
    if (how.kind == ShellTarget::Kind::Program) return QProcess::startDetached(how.program, {});
    QString message;
    if (!how.address.isLocalFile()) {
        if (open(how.address)) return true;
        message = QStringLiteral(
                      "The page \"%1\" could not be opened: no web browser could be "
                      "started.")
                      .arg(how.address.toString());
    } else {
        const QFileInfo file(how.address.toLocalFile());
        const QString name = file.fileName();
        const QString folder = QDir::toNativeSeparators(file.absolutePath());
        if (!file.exists()) {
            message = QStringLiteral(
                          "The file \"%1\" could not be opened: it is not in the "
                          "folder \"%2\".")
                          .arg(name, folder);
        } else {
            if (open(how.address)) return true;
            message = QStringLiteral(
                          "The file \"%1\" could not be opened: no program to show it "
                          "could be started. It is in the folder \"%2\"; open it "
                          "from there with a web browser or file manager.")
                          .arg(name, folder);
        }
    }
    dialogs.MsgBox(message, msgbox::OKOnly + msgbox::Exclamation, kCannotOpenPageTitle);
    return false;
}

}  // namespace kestran
