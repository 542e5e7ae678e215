#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include "database_error.h"
#include "quill_zip_files.h"
#include "update_publisher.h"
#include "update_signing.h"

// kestran_publish_update: prepares an update folder for the server.
//   new-key SECRET_FILE            makes a key pair, keeps the secret key in SECRET_FILE and
//                                  prints the public key for -DKESTRAN_UPDATE_PUBLIC_KEY=...
//   pack-database kestran1.mdb ARCHIVE   packs the core database as kestran1.zip
//   sign FOLDER SECRET_FILE        writes and signs the manifest of every file in FOLDER
namespace {
int usage() {
    QTextStream(stderr) << "usage: kestran_publish_update new-key SECRET_FILE\n"
                           "       kestran_publish_update pack-database kestran1.mdb ARCHIVE\n"
                           "       kestran_publish_update sign FOLDER SECRET_FILE\n";
    return 2;
}

int fail(const QString& message) {
    QTextStream(stderr) << message << '\n';
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    using namespace kestran;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("new-key")) {
        const update::KeyPair keys = update::generate_key_pair();
        QFile secret(args[1]);
        if (secret.exists()) return fail(QStringLiteral("%1 exists already").arg(args[1]));
        if (!secret.open(QIODevice::WriteOnly) ||
            !secret.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            secret.write(keys.secret_key.toHex() + '\n') <= 0) {
            return fail(QStringLiteral("Cannot write %1").arg(args[1]));
        }
        QTextStream(stdout) << keys.public_key.toHex() << '\n';
        return 0;
    }
    if (args.size() == 3 && args[0] == QLatin1String("pack-database")) {
        try {
            downloader::pack_database(args[1], args[2]);
        } catch (const downloader::ZipListError& error) {
            return fail(error.description());
        } catch (const DatabaseError& error) {
            return fail(QString::fromUtf8(error.what()));
        }
        return 0;
    }
    if (args.size() == 3 && args[0] == QLatin1String("sign")) {
        QFile secret(args[2]);
        if (!secret.open(QIODevice::ReadOnly)) {
            return fail(QStringLiteral("Cannot read %1").arg(args[2]));
        }
        QString error;
        if (!downloader::sign_update_folder(
                args[1], QByteArray::fromHex(secret.readAll().trimmed()), error)) {
            return fail(error);
        }
        return 0;
    }
    return usage();
}
