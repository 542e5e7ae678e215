/*
 * Tests copy_downloader_to_app_folder, which copies a new downloader waiting in the program's
 * graphics folder over the one in the program folder. The copy happens only when the signed
 * manifest beside the new file verifies. Each test builds a temporary program folder holding an
 * old downloader, and deliver() puts a new copy, its manifest and a signature into graphics. A
 * refusal or a failed write leaves the old program and shows one message, numbered 1 for a
 * manifest signed with another key and 2 for a target that cannot be written. No ".part" file is
 * left behind.
 */
#include "downloader_copy.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "update_manifest.h"
#include "update_signing.h"

namespace kestran {
namespace {

class DownloaderCopy : public testing::Test {
  protected:
    void SetUp() override {
        // The graphics folder is where a new downloader waits, and the old one written at the
        // target lets each test check whether it was replaced.
        ASSERT_TRUE(QDir(program_.path()).mkdir("graphics"));
        write(target(), "old downloader");
    }

    QString graphics(const QString& name) const {
        return QDir(program_.filePath("graphics")).filePath(name);
    }
    QString target() const { return program_.filePath("KESTRAN_Downloader"); }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A new downloader waiting in the graphics folder, with its manifest signed by `keys`.
    void deliver(const update::KeyPair& keys) {
        write(graphics("KESTRAN_Downloader"), "new downloader");
        // The manifest is built from the file's contents at this moment, so changing the file
        // afterwards makes it differ from what was signed.
        const auto manifest =
            update::make_manifest_text(program_.filePath("graphics"), {"KESTRAN_Downloader"});
        ASSERT_TRUE(manifest);
        write(graphics(update::kManifestName), *manifest);
        write(graphics(update::kSignatureName), update::sign_manifest(*manifest, keys.secret_key));
    }

    QTemporaryDir program_;
    // Each fixture gets a fresh key pair, and every test builds its verifier from this public key.
    update::KeyPair keys_ = update::generate_key_pair();
    ScriptedDialogService dialogs_;
};

// With no manifest or signature in graphics, the target stays as it was and no message is shown.
TEST_F(DownloaderCopy, NothingWaitingChangesNothing) {
    copy_downloader_to_app_folder(program_.path(), update::UpdateVerifier(keys_.public_key),
                                  dialogs_);
    EXPECT_EQ(read(target()), "old downloader");
    EXPECT_TRUE(dialogs_.asked().empty());
}

TEST_F(DownloaderCopy, ASignedCopyReplacesTheProgramAndStaysWaiting) {
    deliver(keys_);
    copy_downloader_to_app_folder(program_.path(), update::UpdateVerifier(keys_.public_key),
                                  dialogs_);
    EXPECT_EQ(read(target()), "new downloader");
    EXPECT_TRUE(QFileInfo(target()).isExecutable());
    // The copied file stays waiting in graphics, and the temporary ".part" file is gone after the
    // copy.
    EXPECT_TRUE(QFile::exists(graphics("KESTRAN_Downloader")));
    EXPECT_FALSE(QFile::exists(target() + ".part"));
    EXPECT_TRUE(dialogs_.asked().empty());
}

TEST_F(DownloaderCopy, AnUnsignedOrAlteredCopyIsRefusedWithOneMessage) {
    deliver(update::generate_key_pair());  // signed with another key
    // One OK is queued for the single message the refusal shows.
    dialogs_.answer_msgbox(msgbox::OK);
    copy_downloader_to_app_folder(program_.path(), update::UpdateVerifier(keys_.public_key),
                                  dialogs_);
    EXPECT_EQ(read(target()), "old downloader");
    ASSERT_EQ(dialogs_.asked().size(), 1u);
    EXPECT_TRUE(dialogs_.asked()[0].prompt.startsWith("Error: 1: "));

    deliver(keys_);
    // Rewriting the file after signing makes it differ from the signed manifest, so this copy is
    // refused too and a second message is shown.
    write(graphics("KESTRAN_Downloader"), "new downloader, altered");
    dialogs_.answer_msgbox(msgbox::OK);
    copy_downloader_to_app_folder(program_.path(), update::UpdateVerifier(keys_.public_key),
                                  dialogs_);
    EXPECT_EQ(read(target()), "old downloader");
    EXPECT_EQ(dialogs_.asked().size(), 2u);
}

TEST_F(DownloaderCopy, ACopyThatCannotBeWrittenLeavesTheOldProgram) {
    deliver(keys_);
    QFile::remove(target());
    // A folder at the target path makes the write fail; the folder is left in place.
    ASSERT_TRUE(QDir(program_.path()).mkdir("KESTRAN_Downloader"));  // a folder in the way
    dialogs_.answer_msgbox(msgbox::OK);
    copy_downloader_to_app_folder(program_.path(), update::UpdateVerifier(keys_.public_key),
                                  dialogs_);
    ASSERT_EQ(dialogs_.asked().size(), 1u);
    EXPECT_TRUE(dialogs_.asked()[0].prompt.startsWith("Error: 2: "));
    EXPECT_TRUE(QFileInfo(target()).isDir());
    EXPECT_FALSE(QFile::exists(target() + ".part"));
}

}  // namespace
}  // namespace kestran
