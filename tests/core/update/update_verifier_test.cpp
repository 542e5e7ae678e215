#include "update_verifier.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "update_server.h"
#include "update_signing.h"

namespace kestran::update {
namespace {

void write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class UpdateVerifierTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        write_file(path("KESTRAN_DB1"), "program bytes");
        write_file(path("kestran1.zip"), QByteArray(5000, 'z'));
        const auto text = make_manifest_text(dir_.path(), {"kestran1.zip", "KESTRAN_DB1"});
        ASSERT_TRUE(text);
        manifest_ = *text;
        write_file(path(kManifestName), manifest_);
        write_file(path(kSignatureName), sign_manifest(manifest_, keys_.secret_key));
    }
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    QTemporaryDir dir_;
    KeyPair keys_ = generate_key_pair();
    QByteArray manifest_;
};

TEST_F(UpdateVerifierTest, SignedManifestVerifiesAndListsItsFiles) {
    const UpdateVerifier verifier(keys_.public_key);
    const auto manifest = verifier.verify_folder(dir_.path());
    ASSERT_TRUE(manifest);
    ASSERT_EQ(manifest->items().size(), 2u);
    EXPECT_EQ(manifest->items()[0].name, "kestran1.zip");
    EXPECT_EQ(manifest->items()[0].size, 5000);
    EXPECT_TRUE(manifest->lists_file("KESTRAN_DB1", path("KESTRAN_DB1")));
    EXPECT_TRUE(verifier.verifies_file(dir_.path(), "KESTRAN_DB1", path("KESTRAN_DB1")));
}

TEST_F(UpdateVerifierTest, NothingVerifiesWithoutTheRightKey) {
    EXPECT_FALSE(UpdateVerifier(QByteArray()).verify_folder(dir_.path()));
    EXPECT_FALSE(UpdateVerifier(QByteArray(31, 'k')).verify_folder(dir_.path()));
    EXPECT_FALSE(UpdateVerifier(generate_key_pair().public_key).verify_folder(dir_.path()));
}

TEST_F(UpdateVerifierTest, ABuildWithoutAConfiguredKeyVerifiesNothing) {
    const UpdateVerifier built_in = UpdateVerifier::built_in();
    if (built_in.has_key()) GTEST_SKIP() << "this build carries an update key";
    EXPECT_FALSE(built_in.verify_folder(dir_.path()));
}

TEST_F(UpdateVerifierTest, AnyChangeToTheManifestOrSignatureIsRefused) {
    const UpdateVerifier verifier(keys_.public_key);
    const QByteArray signature = sign_manifest(manifest_, keys_.secret_key);
    QByteArray longer = manifest_;
    longer.replace("5000", "5001");
    QByteArray flipped = signature;
    flipped[0] = flipped[0] == 'a' ? 'b' : 'a';
    EXPECT_FALSE(verifier.verify(longer, signature));
    EXPECT_FALSE(verifier.verify(manifest_ + "\n", signature));
    EXPECT_FALSE(verifier.verify(manifest_, flipped));
    EXPECT_FALSE(verifier.verify(manifest_, signature.left(100)));
    EXPECT_FALSE(verifier.verify(manifest_, QByteArray()));
    EXPECT_TRUE(verifier.verify(manifest_, signature.trimmed()));
}

TEST_F(UpdateVerifierTest, AFileMustMatchBothSizeAndHash) {
    const UpdateVerifier verifier(keys_.public_key);
    write_file(path("KESTRAN_DB1"), "program bytez");  // same size, other hash
    EXPECT_FALSE(verifier.verifies_file(dir_.path(), "KESTRAN_DB1", path("KESTRAN_DB1")));
    write_file(path("KESTRAN_DB1"), "program bytes!");
    EXPECT_FALSE(verifier.verifies_file(dir_.path(), "KESTRAN_DB1", path("KESTRAN_DB1")));
    write_file(path("KESTRAN_DB1"), "program bytes");
    EXPECT_TRUE(verifier.verifies_file(dir_.path(), "KESTRAN_DB1", path("KESTRAN_DB1")));
    EXPECT_FALSE(verifier.verifies_file(dir_.path(), "KESTRAN_Downloader", path("KESTRAN_DB1")));
    EXPECT_FALSE(verifier.verifies_file(dir_.path(), "KESTRAN_DB1", path("missing")));
}

TEST(ManifestTest, MalformedListsAreRefusedWhole) {
    const QByteArray hash(64, 'a');
    EXPECT_TRUE(Manifest::parse("a 1 " + hash + "\nb 2 " + hash + "\n"));
    EXPECT_TRUE(Manifest::parse(""));
    for (const QByteArray& bad : {
             QByteArray("a 1 " + hash + "\na 2 " + hash + "\n"),  // a name twice
             QByteArray("a -1 " + hash + "\n"),
             QByteArray("a 1x " + hash + "\n"),
             QByteArray("a 1 " + hash.left(63) + "\n"),
             QByteArray("a 1 " + QByteArray(64, 'g') + "\n"),
             QByteArray("../a 1 " + hash + "\n"),
             QByteArray(".. 1 " + hash + "\n"),
             QByteArray("a  1 " + hash + "\n"),
             QByteArray("a 1 " + hash + "\n\n"),
         }) {
        EXPECT_FALSE(Manifest::parse(bad)) << bad.constData();
    }
}

// An address that cannot be used is refused in words that name it, where it is set and what is
// wrong with it; no refusal is given for one that can be used, nor where none is set.
TEST(UpdateServerTest, OnlyHttpsOrLoopbackHttpIsUsed) {
    const char* const numeric_loopback_only =
        "plain http is used only with this computer's own address written as a number, 127.0.0.1 "
        "or [::1], since the replies of any other could be changed on the way; another server, "
        "or a name such as \"localhost\", needs https";
    const char* const no_host =
        "it is no web address with a host, such as https://updates.example.org";
    const char* const no_extras = "a server's address holds no user name, no \"?\" and no \"#\"";
    struct Case {
        const char* text;
        const char* address;  // nullptr: refused
        const char* wrong;    // what the refusal says is wrong; nullptr: no refusal
    };
    const Case cases[] = {
        {"https://updates.example.org", "https://updates.example.org", nullptr},
        {"https://updates.example.org/kestran/", "https://updates.example.org/kestran", nullptr},
        {" http://127.0.0.1:8080 ", "http://127.0.0.1:8080", nullptr},
        {"http://[::1]:8080", "http://[::1]:8080", nullptr},
        {"http://updates.example.org", nullptr, numeric_loopback_only},
        {"http://localhost:8080", nullptr, numeric_loopback_only},
        {"http://10.0.0.1", nullptr, numeric_loopback_only},
        {"ftp://127.0.0.1", nullptr,
         "the server is asked only with https (or plain http to 127.0.0.1 or [::1]), not with "
         "\"ftp\""},
        {"file:///tmp", nullptr, no_host},
        {"https://user:secret@updates.example.org", nullptr, no_extras},
        {"https://updates.example.org/?v=1", nullptr, no_extras},
        {"", nullptr, nullptr},
        {"updates.example.org", nullptr, no_host},
        {"localhost:8080", nullptr, no_host},
    };
    const QString settings_file = QStringLiteral("/home/a/.config/KESTRAN/KESTRAN_DB1.ini");
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const auto address = update_server_address(text);
        if (c.address == nullptr) {
            EXPECT_FALSE(address) << c.text;
        } else {
            ASSERT_TRUE(address) << c.text;
            EXPECT_EQ(address->toString(), c.address);
        }
        const std::optional<QString> refusal = update_server_refusal(text, settings_file);
        if (c.wrong == nullptr) {
            EXPECT_FALSE(refusal) << c.text;
        } else {
            EXPECT_EQ(refusal, QStringLiteral("The update server's address \"%1\", the setting "
                                              "Update_Server in the section [Settings] of %2, "
                                              "cannot be used: %3. No server was asked.")
                                   .arg(text.trimmed(), settings_file, QString::fromUtf8(c.wrong)))
                << c.text;
        }
    }
    EXPECT_EQ(update_server_url(*update_server_address("https://h.org/k"), "/a/b.zip").toString(),
              "https://h.org/k/a/b.zip");
}

}  // namespace
}  // namespace kestran::update
