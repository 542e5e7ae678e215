#include "shell_open.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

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
    const QString path = info.absoluteFilePath();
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
            QDesktopServices::openUrl(target.address);
            break;
        case ShellTarget::Kind::Program:
            QProcess::startDetached(target.program, QProcess::splitCommand(parameters), directory);
            break;
        case ShellTarget::Kind::None:
            break;
    }
}

}  // namespace kestran
