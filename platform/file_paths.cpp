/*
 * Makes paths absolute by walking their steps, resolving each ".." against the disk as the system
 * would. For each "..", step_out lstats the path built so far: it follows a link to its canonical
 * target first, drops the last name of a folder, and keeps "/.." after anything else so the path
 * still fails. canonical_file_path and folder_of_file both start from that absolute path.
 */
#include "file_paths.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace kestran {
namespace {

// `resolved` (absolute, "" for the root, no "/" at its end) with one step out, to where the
// system's ".." after it leads.
QString step_out(const QString& resolved) {
    // The root is kept as the empty text, so "/.." stays at the root.
    if (resolved.isEmpty()) return resolved;
    struct stat info {};
    if (::lstat(QFile::encodeName(resolved).constData(), &info) != 0)
        return resolved + QStringLiteral("/..");
    if (S_ISLNK(info.st_mode)) {
        const QString target = QFileInfo(resolved).canonicalFilePath();
        // A link that leads nowhere fails at its "..", as the path does.
        if (target.isEmpty()) return resolved + QStringLiteral("/..");
        // A target of "/" becomes the empty text, the root's form here, before stepping out of it.
        return step_out(target == QLatin1String("/") ? QString() : target);
    }
    if (!S_ISDIR(info.st_mode)) return resolved + QStringLiteral("/..");
    // A plain folder loses its last name: "/home/u" becomes "/home".
    return resolved.left(resolved.lastIndexOf(QLatin1Char('/')));
}

}  // namespace

QString absolute_file_path(const QString& path) {
    if (path.isEmpty()) return path;
    const QString whole =
        QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    QString resolved;
    for (const QString& step : whole.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("."))
            continue;
        else if (step == QLatin1String(".."))
            resolved = step_out(resolved);
        else
            resolved += QLatin1Char('/') + step;
    }
    // An empty result means every step led back to the root, as "/a/.." does.
    return resolved.isEmpty() ? QStringLiteral("/") : resolved;
}

QString canonical_file_path(const QString& path) {
    const QString absolute = absolute_file_path(path);
    if (absolute.isEmpty()) return absolute;
    const QString canonical = QFileInfo(absolute).canonicalFilePath();
    if (!canonical.isEmpty()) return canonical;
    const QFileInfo info(absolute);
    const QString folder = QFileInfo(info.path()).canonicalFilePath();
    // A new name under a linked folder takes the folder's canonical path: "new.kmd" in a link to
    // /data becomes "/data/new.kmd".
    return folder.isEmpty() ? absolute : QDir(folder).filePath(info.fileName());
}

QString folder_of_file(const QString& path) { return QFileInfo(absolute_file_path(path)).path(); }

}  // namespace kestran
