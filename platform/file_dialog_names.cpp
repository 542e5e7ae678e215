#include "file_dialog_names.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "file_paths.h"

namespace kestran {

QString filter_extension(const QString& filter) {
    static const QRegularExpression kPattern(QStringLiteral(R"(\*\.([A-Za-z0-9_]+))"));
    QString found;
    for (auto it = kPattern.globalMatch(filter); it.hasNext();) {
        const QString extension = it.next().captured(1);
        if (!found.isEmpty() && found != extension) return {};
        found = extension;
    }
    return found;
}

QString with_filter_extension(const QString& path, const QString& filter) {
    if (path.isEmpty()) return path;
    const QString extension = filter_extension(filter);
    const QString ending = QLatin1Char('.') + extension;
    // A dot elsewhere in the name ("St. Mary's", "Hill Farm v1.2") is part of the name: only
    // the filter's own extension stands for one.
    if (extension.isEmpty() || QFileInfo(path).fileName().isEmpty() ||
        path.endsWith(ending, Qt::CaseInsensitive))
        return path;
    return path + ending;
}

QString existing_dialog_folder(const QString& folder) {
    QString candidate = absolute_file_path(folder);
    while (!candidate.isEmpty() && !QFileInfo(candidate).isDir()) {
        const QString parent = QFileInfo(candidate).path();
        if (parent == candidate) return {};
        candidate = parent;
    }
    return candidate;
}

}  // namespace kestran
