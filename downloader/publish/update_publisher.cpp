#include "update_publisher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

#include "database_file_access.h"
#include "file_install.h"
#include "quill_zip_files.h"
#include "update_manifest.h"
#include "update_signing.h"

namespace kestran::downloader {

void pack_database(const QString& database, const QString& archive) {
    // The engine's copy of the database is packed, never its bytes as they lie: those may hold a
    // change another program was killed in the middle of (its journal beside them), or lack the
    // commits a write-ahead log beside them holds.
    const QTemporaryDir copied;
    if (!copied.isValid())
        refuse_unusable_file(database,
                             QStringLiteral("no temporary folder to copy it in could be made: %1")
                                 .arg(copied.errorString()));
    const QString name = QFileInfo(database).fileName();
    replace_with_checked_copy(database, copied.filePath(name));
    QuillZipFiles zip;
    zip.setRootDirectory(copied.path());
    zip.setZipFileName(archive);
    zip.AddFile(name);
    zip.MakeZipFile();
}

bool sign_update_folder(const QString& folder, const QByteArray& secret_key, QString& error) {
    const QDir dir(folder);
    QStringList names = dir.entryList(QDir::Files, QDir::Name);
    names.removeAll(update::kManifestName);
    names.removeAll(update::kSignatureName);
    names.removeIf([](const QString& name) { return name.endsWith(QLatin1String(".part")); });
    const std::optional<QByteArray> manifest = update::make_manifest_text(folder, names);
    if (!manifest) {
        error = QStringLiteral("A file of %1 cannot be read").arg(folder);
        return false;
    }
    const QByteArray signature = update::sign_manifest(*manifest, secret_key);
    if (signature.isEmpty()) {
        error = QStringLiteral("The secret key is not an Ed25519 secret key");
        return false;
    }
    if (!update::write_over(dir.filePath(update::kManifestName), *manifest) ||
        !update::write_over(dir.filePath(update::kSignatureName), signature)) {
        error = QStringLiteral("Cannot write the manifest in %1").arg(folder);
        return false;
    }
    return true;
}

}  // namespace kestran::downloader
