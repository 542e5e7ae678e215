#include "save_temporaries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace kestran {

QString save_temporary_template(const QString& path) {
    const QFileInfo target(path);
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() +
           QStringLiteral(".XXXXXX");
}

void remove_save_leftovers(const QString& path) {
    const QFileInfo target(path);
    const QString prefix = QLatin1Char('.') + target.fileName() + QLatin1Char('.');
    // QTemporaryFile fills the six places with letters; SQLite adds its journal and log.
    const QRegularExpression leftover(QLatin1Char('^') + QRegularExpression::escape(prefix) +
                                      QStringLiteral("[A-Za-z]{6}(-journal|-wal|-shm)?$"));
    const QDir folder = target.absoluteDir();
    const QStringList candidates =
        folder.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : candidates) {
        if (leftover.match(name).hasMatch()) QFile::remove(folder.filePath(name));
    }
}

}  // namespace kestran
