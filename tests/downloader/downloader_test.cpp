#include "downloader.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <functional>

#include "core_test_db.h"
#include "database_content.h"
#include "download_items.h"
#include "file_bytes.h"
#include "file_install.h"
#include "http_fetch.h"
#include "http_test_server.h"
#include "qt_print.h"
#include "server_answer_cases.h"
#include "settings_keys.h"
#include "update_server.h"
#include "update_signing.h"
#include "zip_writer.h"

namespace kestran::downloader {
namespace {

using test::read_all;
using test::write_all;

using test::HttpTestServer;
using test::wait_until;

const QString kItems = QStringLiteral("/olmu/kestran/downloads/");

// Answers from the script, after letting a test look at the state while the question is open.
class HookedDialogs : public ScriptedDialogService {
  public:
    std::function<void(const QString& title)> on_question;
    int MsgBox(const QString& prompt, int style, const QString& title) override {
        if (on_question) on_question(title);
        return ScriptedDialogService::MsgBox(prompt, style, title);
    }
    QStringList titles() const {
        QStringList result;
        for (const auto& asked : asked()) result << asked.title;
        return result;
    }
};

// A program folder with an old database, program and downloader, and a server publishing a
// signed update of all three.
class DownloaderTest : public testing::Test {
  protected:
    void SetUp() override {
        QDir(program_.path()).mkpath("dbases");
        QDir(program_.path()).mkpath("graphics");
        write_all(path("dbases/kestran1.mdb"), "old database");
        write_all(path("KESTRAN_DB1"), "old program");
        write_all(path("graphics/KESTRAN_Downloader"), "old downloader");

        new_database_ = read_all(core_.path());
        QTemporaryDir staging;
        test::write_zip(staging.filePath("kestran1.zip"), {{"kestran1.mdb", new_database_}});
        publish("kestran1.zip", read_all(staging.filePath("kestran1.zip")));
        publish("KESTRAN_DB1", "#!/bin/sh\n" + QByteArray(3000, '#') + "\n");
        publish("KESTRAN_Downloader", "#!/bin/sh\n" + QByteArray(2000, '#') + "\n");
        server_.serve("/olmu/projects/hedgerow/download/version.csv", "1.0.0");
        sign();
    }

    QString path(const QString& relative) const { return QDir(program_.path()).filePath(relative); }

    // Serves an item and lists it in the manifest.
    void publish(const QString& name, const QByteArray& bytes) {
        published_[name] = bytes;
        server_.serve(kItems + name, bytes);
    }
    void sign() {
        QTemporaryDir staging;
        QStringList names;
        for (auto it = published_.cbegin(); it != published_.cend(); ++it) {
            write_all(staging.filePath(it.key()), it.value());
            names << it.key();
        }
        manifest_ = *update::make_manifest_text(staging.path(), names);
        server_.serve(kItems + update::kManifestName, manifest_);
        server_.serve(kItems + update::kSignatureName,
                      update::sign_manifest(manifest_, keys_.secret_key));
    }

    Downloader& make(std::array<bool, 3> selected = {true, true, true},
                     QByteArray public_key = {}) {
        Downloader::Setup setup;
        setup.program_folder = program_.path();
        setup.server = update::update_server_address(server_.address());
        setup.verifier =
            update::UpdateVerifier(public_key.isEmpty() ? keys_.public_key : public_key);
        setup.dialogs = &dialogs_;
        setup.start_program = [this](const QString& program, const QStringList& args) {
            started_ << program + "|" + args.join(' ');
            return true;
        };
        setup.timeout_ms = timeout_ms_;
        downloader_ = std::make_unique<Downloader>(std::move(setup));
        downloader_->fill_download_list(selected);
        return *downloader_;
    }
    void run(Downloader& d) {
        d.set_selected_item(1);
        d.action1(1);
        ASSERT_TRUE(wait_until([&] { return !d.is_downloading; }));
    }
    QStringList states(const Downloader& d) const {
        QStringList result;
        for (int row = 1; row < d.MSFlexGrid1.Rows(); ++row) {
            result << d.MSFlexGrid1.TextMatrix(row, column::State);
        }
        return result;
    }
    QList<bool> ghosted(const Downloader& d) const {
        QList<bool> result;
        for (const CommandItem& item : d.ListView1) result << item.Ghosted;
        return result;
    }
    void expect_old_files() {
        EXPECT_EQ(read_all(path("dbases/kestran1.mdb")), "old database");
        EXPECT_EQ(read_all(path("KESTRAN_DB1")), "old program");
        EXPECT_EQ(read_all(path("graphics/KESTRAN_Downloader")), "old downloader");
        EXPECT_EQ(QDir(program_.path()).entryList({"*.part"}, QDir::Files), QStringList());
    }

    QTemporaryDir program_;
    HttpTestServer server_;
    test::TempCoreDatabase core_;
    QByteArray new_database_;
    QMap<QString, QByteArray> published_;
    QByteArray manifest_;
    update::KeyPair keys_ = update::generate_key_pair();
    HookedDialogs dialogs_;
    int timeout_ms_ = 5000;
    QStringList started_;
    std::unique_ptr<Downloader> downloader_;
};

TEST(DownloadSelectionTest, OnlyTheNumberOneSelectsAnItem) {
    SettingsStore settings;
    auto write = [&](const char* db, const char* sw, const char* up) {
        QSettings(QSettings::IniFormat, QSettings::UserScope, "KESTRAN", settings::kMainApp)
            .remove("Download");
        for (auto [key, value] : {std::pair{"Database", db}, {"Software", sw}, {"Updator", up}}) {
            if (value != nullptr) {
                settings.SaveSetting(settings::kMainApp, settings::kDownload, key, value);
            }
        }
    };
    write("1", "0", "1");
    EXPECT_EQ(read_selection(settings), (std::array<bool, 3>{true, false, true}));
    write("-1", "2", "yes");
    EXPECT_EQ(read_selection(settings), (std::array<bool, 3>{false, false, false}));
    write(nullptr, "1", nullptr);
    EXPECT_EQ(read_selection(settings), (std::array<bool, 3>{false, true, false}));
    // Written under the downloader's own name, the keys are not seen.
    write(nullptr, nullptr, nullptr);
    settings.SaveSetting(settings::kDownloaderApp, settings::kDownload, "Database", "1");
    EXPECT_EQ(read_selection(settings), (std::array<bool, 3>{false, false, false}));
}

TEST_F(DownloaderTest, SizeQueryMarksSmallItemsUnavailableYetCountsThemInTheTotal) {
    server_.serve(kItems + "kestran1.zip", QByteArray(12343000, 'z'));
    server_.serve(kItems + "KESTRAN_DB1", QByteArray(999, 'p'));
    server_.serve(kItems + "KESTRAN_Downloader", QByteArray(1000, 'd'));
    for (QChar separator : {QChar('.'), QChar(',')}) {
        Downloader::Setup setup;
        setup.program_folder = program_.path();
        setup.server = update::update_server_address(server_.address());
        setup.verifier = update::UpdateVerifier(keys_.public_key);
        setup.dialogs = &dialogs_;
        setup.decimal_separator = separator;
        Downloader d(std::move(setup));
        d.fill_download_list({true, true, true});
        EXPECT_EQ(d.Label7, "12345");
        EXPECT_EQ(d.Label10, "Total: 12" + QString(separator) + "3 MB  ");
        EXPECT_EQ(d.Label11, "  3 files");
        EXPECT_EQ(states(d), (QStringList{"", "Unavailable", ""}));
        EXPECT_EQ(d.MSFlexGrid1.TextMatrix(1, column::Description),
                  "KESTRAN Database (12" + QString(separator) + "343 MB)");
        EXPECT_EQ(d.MSFlexGrid1.TextMatrix(2, column::Description), "KESTRAN Software Core (0 MB)");
        EXPECT_EQ(d.MSFlexGrid1.TextMatrix(3, column::Description),
                  "KESTRAN Updator (0" + QString(separator) + "001 MB)");
    }
    // Sizes come from the headers alone.
    EXPECT_TRUE(server_.requests().contains("HEAD " + kItems + "kestran1.zip"));
    EXPECT_FALSE(server_.requests().contains("GET " + kItems + "kestran1.zip"));
}

TEST_F(DownloaderTest, ListHoldsTheSelectedItemsAndAMissingOneIsUnavailable) {
    server_.remove(kItems + "KESTRAN_Downloader");
    Downloader& d = make({true, false, true});
    EXPECT_EQ(d.MSFlexGrid1.Rows(), 3);
    EXPECT_TRUE(d.MSFlexGrid1.TextMatrix(1, column::Description).startsWith("KESTRAN Database ("));
    EXPECT_EQ(d.MSFlexGrid1.TextMatrix(2, column::Description), "KESTRAN Updator (0 MB)");
    EXPECT_EQ(d.MSFlexGrid1.TextMatrix(1, column::Remote), "kestran1.zip");
    EXPECT_EQ(d.MSFlexGrid1.TextMatrix(2, column::Target), path("graphics/KESTRAN_Downloader"));
    EXPECT_EQ(states(d), (QStringList{"", "Unavailable"}));
    EXPECT_EQ(d.Label11, "  2 files");
    EXPECT_EQ(d.Caption, Downloader::base_caption());
    EXPECT_TRUE(d.Caption.startsWith("KESTRAN Downloader ("));
    EXPECT_TRUE(dialogs_.asked().empty());
}

TEST_F(DownloaderTest, NoAnswerToTheProbeWarnsAndEveryItemIsUnavailable) {
    Downloader::Setup setup;
    setup.program_folder = program_.path();
    setup.dialogs = &dialogs_;
    setup.verifier = update::UpdateVerifier(keys_.public_key);
    dialogs_.answer_msgbox(msgbox::OK);
    Downloader d(std::move(setup));  // no usable server address
    d.fill_download_list({true, true, false});
    EXPECT_EQ(dialogs_.titles(), QStringList{"Cannot proceed"});
    EXPECT_EQ(states(d), (QStringList{"Unavailable", "Unavailable"}));
    EXPECT_EQ(d.Label10, "Total: 0 MB  ");

    // A server that never answers is given up after the timeout.
    server_.serve("/olmu/projects/hedgerow/download/version.csv", HttpTestServer::Reply::silent());
    Downloader::Setup slow;
    slow.program_folder = program_.path();
    slow.server = update::update_server_address(server_.address());
    slow.dialogs = &dialogs_;
    slow.timeout_ms = 300;
    Downloader waiting(std::move(slow));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(waiting.internetcheck(), 0);
    EXPECT_LT(clock.elapsed(), 5000);
}

// The program ships with no update server: the downloader says that none is set and where to
// set it rather than blaming the internet, offers no download and closes without offering to
// restart a program it has not changed.
TEST_F(DownloaderTest, NoServerSetSaysSoOffersNoDownloadAndClosesWithoutAsking) {
    const QString file = "/home/u/.config/KESTRAN/KESTRAN_DB1.conf";
    Downloader::Setup setup;
    setup.program_folder = program_.path();
    setup.server_set = false;
    setup.settings_file = file;
    setup.dialogs = &dialogs_;
    setup.verifier = update::UpdateVerifier(keys_.public_key);
    setup.start_program = [this](const QString& program, const QStringList&) {
        started_ << program;
        return true;
    };
    dialogs_.answer_msgbox(msgbox::OK);
    Downloader d(std::move(setup));
    bool ended = false;
    QObject::connect(&d, &Downloader::ended, [&ended] { ended = true; });
    d.fill_download_list({true, true, true});
    ASSERT_EQ(dialogs_.asked().size(), 1u);
    EXPECT_EQ(dialogs_.asked()[0].prompt, update::no_update_server_text(file));
    EXPECT_TRUE(dialogs_.asked()[0].prompt.contains(file));
    EXPECT_EQ(ghosted(d), (QList<bool>{true, false, false}));
    d.set_selected_item(1);
    d.action1(1);
    EXPECT_FALSE(d.is_downloading);
    EXPECT_TRUE(d.close_window());
    EXPECT_TRUE(ended);
    EXPECT_EQ(dialogs_.asked().size(), 1u);
    EXPECT_TRUE(started_.isEmpty());
    EXPECT_TRUE(server_.requests().isEmpty());
}

// An address the program will not use (the test server's own port named "localhost") is never
// asked: the downloader says what is wrong with it and where it is set, not that the internet
// cannot be reached, and offers no download.
TEST_F(DownloaderTest, AnAddressThatCannotBeUsedIsNamedAndNothingIsOffered) {
    const QString file = "/home/u/.config/KESTRAN/KESTRAN_DB1.conf";
    const QString address =
        QStringLiteral("http://localhost:") + server_.address().section(QLatin1Char(':'), -1);
    Downloader::Setup setup;
    setup.program_folder = program_.path();
    setup.settings_file = file;
    setup.server = update::update_server_address(address);
    setup.server_refusal = update::update_server_refusal(address, file);
    setup.dialogs = &dialogs_;
    setup.verifier = update::UpdateVerifier(keys_.public_key);
    dialogs_.answer_msgbox(msgbox::OK);
    Downloader d(std::move(setup));
    d.fill_download_list({true, true, true});
    ASSERT_EQ(dialogs_.asked().size(), 1u);
    EXPECT_EQ(dialogs_.asked()[0].prompt, *update::update_server_refusal(address, file));
    EXPECT_TRUE(dialogs_.asked()[0].prompt.contains(address));
    EXPECT_EQ(ghosted(d), (QList<bool>{true, false, false}));
    EXPECT_TRUE(server_.requests().isEmpty());
}

TEST_F(DownloaderTest, FullDownloadInstallsTheVerifiedUpdate) {
    write_all(path("dbases/kestran1.mdb-wal"), "stale log");
    // An archive left by an earlier run goes with the ones of this run.
    write_all(path("earlier.zip"), "left over");
    Downloader& d = make();
    EXPECT_EQ(states(d), (QStringList{"", "", ""}));
    run(d);
    EXPECT_TRUE(dialogs_.asked().empty()) << dialogs_.titles().join(", ").toStdString();
    EXPECT_EQ(states(d), (QStringList{kTick, kTick, kTick}));
    EXPECT_EQ(test::database_content(path("dbases/kestran1.mdb")),
              test::database_content(core_.path()));
    EXPECT_FALSE(QFile::exists(path("dbases/kestran1.mdb-wal")));
    EXPECT_EQ(read_all(path("KESTRAN_DB1")), published_["KESTRAN_DB1"]);
    EXPECT_EQ(read_all(path("graphics/KESTRAN_Downloader")), published_["KESTRAN_Downloader"]);
    for (const char* program : {"KESTRAN_DB1", "graphics/KESTRAN_Downloader"}) {
        EXPECT_EQ(QFileInfo(path(program)).permissions() & 0x7777, QFileDevice::Permissions(0x7755))
            << program;
    }
    // The waiting downloader can be checked again by the main program.
    EXPECT_TRUE(update::UpdateVerifier(keys_.public_key)
                    .verifies_file(path("graphics"), "KESTRAN_Downloader",
                                   path("graphics/KESTRAN_Downloader")));
    EXPECT_EQ(QDir(program_.path()).entryList({"*.zip"}, QDir::Files), QStringList());
    EXPECT_EQ(QDir(program_.path()).entryList({"*.part"}, QDir::Files), QStringList());
    EXPECT_EQ(d.Label1, "Download Complete");
    EXPECT_EQ(d.Label6, "100%");
    EXPECT_EQ(d.Caption, Downloader::base_caption());
    EXPECT_FALSE(d.busy_cursor);
    // Without missing files "Download" stays ghosted.
    EXPECT_EQ(ghosted(d), (QList<bool>{true, false, false}));
}

TEST_F(DownloaderTest, ArchiveEntryInAFolderIsInstalledFlat) {
    QTemporaryDir staging;
    test::write_zip(staging.filePath("a.zip"), {{"release/2024/kestran1.mdb", new_database_}});
    publish("kestran1.zip", read_all(staging.filePath("a.zip")));
    sign();
    Downloader& d = make({true, false, false});
    run(d);
    EXPECT_EQ(states(d), QStringList{kTick});
    EXPECT_EQ(test::database_content(path("dbases/kestran1.mdb")),
              test::database_content(core_.path()));
    EXPECT_FALSE(QFile::exists(path("dbases/release")));
}

TEST_F(DownloaderTest, BrokenOrTamperedItemsLeaveTheOldFilesAndTheRowsUnticked) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const QByteArray program = published_["KESTRAN_DB1"];
    const Case cases[] = {
        {"bad signature",
         [&] {
             server_.serve(
                 kItems + update::kSignatureName,
                 update::sign_manifest(manifest_, update::generate_key_pair().secret_key));
         }},
        {"no signature", [&] { server_.remove(kItems + update::kSignatureName); }},
        {"hash mismatch",
         [&] {
             QByteArray other = program;
             other[20] = 'X';
             server_.serve(kItems + "KESTRAN_DB1", other);
         }},
        {"404", [&] { server_.remove(kItems + "KESTRAN_DB1"); }},
        {"error page",
         [&] {
             server_.serve(kItems + "KESTRAN_DB1",
                           HttpTestServer::Reply::with_status(500, program));
         }},
        {"cut body",
         [&] { server_.serve(kItems + "KESTRAN_DB1", HttpTestServer::Reply::cut(program, 1500)); }},
        {"no answer",
         [&] { server_.serve(kItems + "KESTRAN_DB1", HttpTestServer::Reply::silent()); }},
    };
    timeout_ms_ = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sign();
        publish("KESTRAN_DB1", program);
        Downloader& d = make({false, true, false});
        ASSERT_EQ(states(d), QStringList{""});  // the size query saw the item
        c.spoil();
        dialogs_.answer_msgbox(msgbox::OK);
        run(d);
        EXPECT_EQ(states(d), QStringList{""});
        expect_old_files();
        ASSERT_FALSE(dialogs_.asked().empty());
        EXPECT_EQ(dialogs_.asked().back().title, "Missing files");
        EXPECT_TRUE(dialogs_.asked().back().prompt.contains("KESTRAN Software Core ("));
        // "Download" is released for another try.
        EXPECT_EQ(ghosted(d), (QList<bool>{false, false, false}));
        dialogs_ = HookedDialogs();
    }
}

// A server that sends more than the signed size, however it announces the body, is cut off
// there: the disk holds no more than the item's size at any time.
TEST_F(DownloaderTest, ABodyLongerThanTheSignedSizeIsCutOffThereAndTheItemFails) {
    const QByteArray program = published_["KESTRAN_DB1"];
    const struct {
        const char* name;
        qint64 announced;
    } cases[] = {{"no length", -1}, {"20 GB announced", 20'000'000'000LL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        publish("KESTRAN_DB1", program);
        Downloader& d = make({false, true, false});
        ASSERT_EQ(states(d), QStringList{""});  // the size query saw the right size
        server_.serve(kItems + "KESTRAN_DB1",
                      HttpTestServer::Reply::without_end(program, c.announced));
        qint64 most_on_disk = 0;
        const QMetaObject::Connection watch = QObject::connect(&d, &Downloader::changed, [&] {
            most_on_disk = std::max(most_on_disk, QFileInfo(path("KESTRAN_DB1.part")).size());
        });
        dialogs_.answer_msgbox(msgbox::OK);
        run(d);
        QObject::disconnect(watch);
        EXPECT_EQ(states(d), QStringList{""});
        expect_old_files();
        EXPECT_LE(most_on_disk, program.size());
        EXPECT_EQ(dialogs_.titles(), QStringList{"Missing files"});
        dialogs_ = HookedDialogs();
    }
}

// An item moved to a mirror: the first answer is a 302 whose moved page has a body and a length
// of its own; the mirror serves the signed bytes whole, in pieces or without a length. The size
// shown, the bar's maximum and the size the transfer is checked against are the mirror's, and
// the item is installed; a mirror that breaks off short of its own length still fails.
TEST_F(DownloaderTest, ARedirectedItemIsJudgedByTheMirrorsAnswer) {
    const QByteArray program = published_["KESTRAN_DB1"];
    const QByteArray moved = "<html><body>" + QByteArray(1200, 'm') + "</body></html>";
    const QString mirror = "/mirror/KESTRAN_DB1";
    HttpTestServer::Reply without_length = HttpTestServer::Reply::with_status(200, program);
    without_length.send_length = false;
    const struct {
        const char* name;
        QString location;
        HttpTestServer::Reply answer;
        bool installed;
        double bar_max;  // the mirror's length, or the bar's first maximum without one
    } cases[] = {
        {"whole", server_.address() + mirror, HttpTestServer::Reply::with_status(200, program),
         true, double(program.size())},
        {"in pieces, relative address", mirror, HttpTestServer::Reply::slow(program, 500, 5), true,
         double(program.size())},
        {"without a length", server_.address() + mirror, without_length, true, 100},
        {"broken off", mirror, HttpTestServer::Reply::cut(program, 2000), false,
         double(program.size())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_all(path("KESTRAN_DB1"), "old program");
        server_.serve(kItems + "KESTRAN_DB1", HttpTestServer::Reply::redirect(c.location, moved));
        server_.serve(mirror, program);
        Downloader& d = make({false, true, false});
        ASSERT_EQ(states(d), QStringList{""});
        EXPECT_TRUE(d.MSFlexGrid1.TextMatrix(1, column::Description).endsWith(" (0.003 MB)"))
            << d.MSFlexGrid1.TextMatrix(1, column::Description).toStdString();
        server_.serve(mirror, c.answer);
        if (!c.installed) dialogs_.answer_msgbox(msgbox::OK);
        run(d);
        EXPECT_EQ(d.ProgressBar1.Max, c.bar_max);
        EXPECT_TRUE(server_.requests().contains("GET " + mirror));
        if (c.installed) {
            EXPECT_TRUE(dialogs_.asked().empty()) << dialogs_.titles().join(", ").toStdString();
            EXPECT_EQ(states(d), QStringList{kTick});
            EXPECT_EQ(read_all(path("KESTRAN_DB1")), program);
        } else {
            EXPECT_EQ(dialogs_.titles(), QStringList{"Missing files"});
            EXPECT_EQ(states(d), QStringList{""});
            EXPECT_EQ(read_all(path("KESTRAN_DB1")), "old program");
        }
        EXPECT_FALSE(QFile::exists(path("KESTRAN_DB1.part")));
        dialogs_ = HookedDialogs();
    }
}

// The size query asks through every redirect, one request per answer, and sizes the item by
// the final answer alone: never by a redirect's own length (0 here), whichever redirect the
// server uses and however often it is asked.
TEST_F(DownloaderTest, TheSizeQueryIsAnsweredByTheFinalAnswerBehindEveryRedirect) {
    const QByteArray moved;
    const struct {
        const char* name;
        int status;
        bool relative;
    } kinds[] = {{"302", 302, false}, {"307", 307, false}, {"relative 302", 302, true}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        for (auto it = published_.cbegin(); it != published_.cend(); ++it) {
            const QString mirror = "/mirror/" + it.key();
            HttpTestServer::Reply redirect = HttpTestServer::Reply::redirect(
                kind.relative ? mirror : server_.address() + mirror, moved);
            redirect.status = kind.status;
            server_.serve(kItems + it.key(), redirect);
            server_.serve(mirror, it.value());
        }
        int unavailable = 0;
        for (int attempt = 0; attempt < 100; ++attempt) {
            Downloader& d = make();
            unavailable += int(states(d).count("Unavailable"));
            // The mirror's 3,011 bytes, not the redirect's none.
            ASSERT_EQ(d.MSFlexGrid1.TextMatrix(2, column::Description),
                      "KESTRAN Software Core (0.003 MB)");
        }
        EXPECT_EQ(unavailable, 0);
        EXPECT_TRUE(server_.requests().contains("HEAD /mirror/kestran1.zip"));
    }
}

// Redirects are followed ten times, not eleven, and never to another kind of address (named with
// the address and the rule); an item
// the size query cannot size says why in its row, in the window's message line once the run is
// over and in the closing message, beside a file that failed in the run.
TEST_F(DownloaderTest, WhyAnItemWasNotDownloadedIsSaidWhenTheRunEnds) {
    auto chain = [&](const QString& name, int hops) {
        for (int hop = 0; hop < hops; ++hop) {
            const QString next =
                hop + 1 == hops ? "/mirror/" + name : QStringLiteral("/hop%1/").arg(hop + 1) + name;
            server_.serve(hop == 0 ? kItems + name : QStringLiteral("/hop%1/").arg(hop) + name,
                          HttpTestServer::Reply::redirect(next, "moved"));
        }
        server_.serve("/mirror/" + name, published_[name]);
    };
    chain("kestran1.zip", 10);
    chain("KESTRAN_Downloader", 11);
    server_.serve(kItems + "KESTRAN_DB1",
                  HttpTestServer::Reply::redirect("ftp://127.0.0.1/KESTRAN_DB1", "moved"));
    Downloader& d = make();
    EXPECT_EQ(states(d), (QStringList{"", "Unavailable", "Unavailable"}));
    const QString refused = d.MSFlexGrid1.TextMatrix(2, column::Reason);
    EXPECT_TRUE(refused.contains("\"ftp://127.0.0.1/KESTRAN_DB1\", which the program does not "
                                 "follow") &&
                refused.contains("not with \"ftp\""))
        << refused.toStdString();
    // Eleven redirects, from the item's address through /hop1 to /hop10: the eleventh, to the
    // mirror, is not followed.
    const QString endless = d.MSFlexGrid1.TextMatrix(3, column::Reason);
    EXPECT_EQ(endless, "The update server, asked for \"" + server_.address() + kItems +
                           "KESTRAN_Downloader\", answered with a redirect 11 times in a row, the "
                           "last time to \"" +
                           server_.address() +
                           "/mirror/KESTRAN_Downloader\". The program follows at most 10 "
                           "redirects for one request, so it asked no more.");

    // The database arrives damaged, so the run fails it as well.
    server_.serve("/mirror/kestran1.zip",
                  HttpTestServer::Reply::cut(published_["kestran1.zip"], 100));
    dialogs_.answer_msgbox(msgbox::OK);
    run(d);
    EXPECT_EQ(states(d), (QStringList{"", "Unavailable", "Unavailable"}));
    const QString database_reason = d.MSFlexGrid1.TextMatrix(1, column::Reason);
    EXPECT_FALSE(database_reason.isEmpty());
    EXPECT_NE(d.Label1, "Download Complete");
    for (const QString& reason : {database_reason, refused, endless}) {
        EXPECT_TRUE(d.Label1.contains(reason)) << d.Label1.toStdString();
    }
    ASSERT_EQ(dialogs_.titles(), QStringList{"Missing files"});
    const QString message = dialogs_.asked().back().prompt;
    for (int row = 1; row <= 3; ++row) {
        const QString line = d.MSFlexGrid1.TextMatrix(row, column::Description) + ": " +
                             d.MSFlexGrid1.TextMatrix(row, column::Reason);
        EXPECT_TRUE(message.contains(line)) << line.toStdString() << "\n" << message.toStdString();
    }
    EXPECT_TRUE(message.contains("not available from the update server"));
    EXPECT_EQ(ghosted(d), (QList<bool>{false, false, false}));
}

// The server's answer for an item is a 302 to another host or kind of address: the size query
// never asks there, the item is unavailable for that redirect, named with the address it leads
// to, and a run downloads nothing from there. The same server named by its number is asked, as
// the server's own address could be.
TEST_F(DownloaderTest, ARedirectLeavesTheAddressRuleToNoRequest) {
    const QString port = server_.address().section(QLatin1Char(':'), -1);
    const QString mirror = "/mirror/KESTRAN_DB1";
    const struct {
        const char* location;
        bool followed;
    } cases[] = {
        {"http://localhost:%1/mirror/KESTRAN_DB1", false},
        {"ftp://127.0.0.1:%1/mirror/KESTRAN_DB1", false},
        {"file:///mirror/KESTRAN_DB1", false},
        {"http://127.0.0.1:%1/mirror/KESTRAN_DB1", true},
    };
    for (const auto& c : cases) {
        const QString location =
            QString::fromLatin1(c.location).replace(QStringLiteral("%1"), port);
        SCOPED_TRACE(location.toStdString());
        write_all(path("KESTRAN_DB1"), "old program");
        server_.serve(kItems + "KESTRAN_DB1", HttpTestServer::Reply::redirect(location, "moved"));
        server_.serve(mirror, published_["KESTRAN_DB1"]);
        const qsizetype asked_before = server_.requests().size();
        Downloader& d = make({false, true, false});
        if (c.followed) {
            EXPECT_EQ(states(d), QStringList{""});
            run(d);
            EXPECT_EQ(states(d), QStringList{kTick});
            EXPECT_EQ(read_all(path("KESTRAN_DB1")), published_["KESTRAN_DB1"]);
        } else {
            EXPECT_EQ(states(d), QStringList{"Unavailable"});
            const QString reason = d.MSFlexGrid1.TextMatrix(1, column::Reason);
            EXPECT_TRUE(reason.startsWith("The update server, asked for \"" + server_.address() +
                                          kItems + "KESTRAN_DB1\", answered with a redirect"))
                << reason.toStdString();
            EXPECT_TRUE(reason.contains("\"" + location + "\"")) << reason.toStdString();
            EXPECT_EQ(read_all(path("KESTRAN_DB1")), "old program");
        }
        const QStringList asked = server_.requests().mid(asked_before);
        EXPECT_EQ(asked.contains("HEAD " + mirror) || asked.contains("GET " + mirror), c.followed)
            << asked.join(", ").toStdString();
        dialogs_ = HookedDialogs();
    }
}

// The probe's address answers 302 to an address the rule refuses. The server answered, so the
// load names what it asked, the address the redirect leads to and the rule, in place of a
// connection to check, and the probe does not count the redirect as being online; nothing is
// asked there. Redirected to the server's own number, the probe is followed, online and silent.
TEST_F(DownloaderTest, AProbeRedirectedWhereTheRuleRefusesIsNamedNotCountedOnline) {
    const QString port = server_.address().section(QLatin1Char(':'), -1);
    const QString probe = "/olmu/projects/hedgerow/download/version.csv";
    const QString mirror = "/mirror/version.csv";
    server_.serve(mirror, "1.0.0");
    const struct {
        const char* location;
        const char* rule;  // empty: followed
    } cases[] = {
        {"http://localhost:%1/mirror/version.csv",
         "plain http is used only with this computer's own address"},
        {"ftp://127.0.0.1:%1/mirror/version.csv", "not with \"ftp\""},
        {"http://127.0.0.1:%1/mirror/version.csv", ""},
    };
    for (const auto& c : cases) {
        const QString location =
            QString::fromLatin1(c.location).replace(QStringLiteral("%1"), port);
        SCOPED_TRACE(location.toStdString());
        const bool followed = *c.rule == '\0';
        server_.serve(probe, HttpTestServer::Reply::redirect(location, "moved"));
        dialogs_ = HookedDialogs();
        if (!followed) dialogs_.answer_msgbox(msgbox::OK);
        const qsizetype asked_before = server_.requests().size();
        Downloader& d = make({false, true, false});
        EXPECT_EQ(d.internetcheck(), followed ? 1 : 0);
        if (followed) {
            EXPECT_TRUE(dialogs_.asked().empty());
        } else {
            ASSERT_EQ(dialogs_.asked().size(), 1u);
            const QString said = dialogs_.asked()[0].prompt;
            EXPECT_EQ(dialogs_.asked()[0].title, "Cannot proceed");
            EXPECT_TRUE(said.contains("\"" + server_.address() + probe + "\""))
                << said.toStdString();
            EXPECT_TRUE(said.contains("\"" + location + "\"")) << said.toStdString();
            EXPECT_TRUE(said.contains(QString(c.rule))) << said.toStdString();
            EXPECT_FALSE(said.contains("Unable connect")) << said.toStdString();
        }
        const QStringList asked = server_.requests().mid(asked_before);
        EXPECT_EQ(asked.contains("GET " + mirror), followed) << asked.join(", ").toStdString();
        // The item itself is served where it always was.
        EXPECT_EQ(states(d), QStringList{""});
    }
}

// A server that answered is named with the address asked and what it did wherever the
// downloader tells how a request ended: the probe as the window loads (unless the answer has a
// page, which is being online), an item's size query, the update's signed list and an item's
// transfer in a run. Only no answer at all is blamed on the connection.
TEST_F(DownloaderTest, AServerThatAnsweredIsNamedWithWhatItDidOnEveryRequest) {
    const QString probe = "/olmu/projects/hedgerow/download/version.csv";
    const QString item = kItems + "KESTRAN_DB1";
    const QString manifest = kItems + update::kManifestName;
    for (const test::ServerAnswerCase& c : test::server_answer_cases()) {
        SCOPED_TRACE(c.what);
        auto told = [&](const QString& path) { return c.told.arg(server_.address() + path); };

        c.serve(server_, probe);
        dialogs_ = HookedDialogs();
        if (!c.a_page_online) dialogs_.answer_msgbox(msgbox::OK);
        Downloader& loaded = make({false, true, false});
        if (c.a_page_online) {
            EXPECT_TRUE(dialogs_.asked().empty());
        } else {
            ASSERT_EQ(dialogs_.asked().size(), 1u);
            EXPECT_EQ(dialogs_.asked()[0].title, "Cannot proceed");
            EXPECT_TRUE(dialogs_.asked()[0].prompt.startsWith(told(probe)))
                << dialogs_.asked()[0].prompt.toStdString();
        }
        EXPECT_EQ(loaded.internetcheck(), c.a_page_online ? 1 : 0);
        server_.serve(probe, "1.0.0");

        c.serve(server_, item);
        dialogs_ = HookedDialogs();
        Downloader& unsized = make({false, true, false});
        EXPECT_EQ(states(unsized), QStringList{"Unavailable"});
        EXPECT_TRUE(unsized.MSFlexGrid1.TextMatrix(1, column::Reason).startsWith(told(item)))
            << unsized.MSFlexGrid1.TextMatrix(1, column::Reason).toStdString();
        publish("KESTRAN_DB1", published_["KESTRAN_DB1"]);

        Downloader& unlisted = make({false, true, false});
        c.serve(server_, manifest);
        dialogs_.answer_msgbox(msgbox::OK);
        run(unlisted);
        EXPECT_TRUE(unlisted.MSFlexGrid1.TextMatrix(1, column::Reason)
                        .startsWith("The update's signed list of files could not be verified: " +
                                    told(manifest)))
            << unlisted.MSFlexGrid1.TextMatrix(1, column::Reason).toStdString();
        sign();

        Downloader& unfetched = make({false, true, false});
        ASSERT_EQ(states(unfetched), QStringList{""});
        c.serve(server_, item);
        dialogs_.answer_msgbox(msgbox::OK);
        run(unfetched);
        EXPECT_EQ(states(unfetched), QStringList{""});
        EXPECT_TRUE(unfetched.MSFlexGrid1.TextMatrix(1, column::Reason).startsWith(told(item)))
            << unfetched.MSFlexGrid1.TextMatrix(1, column::Reason).toStdString();
        expect_old_files();
        publish("KESTRAN_DB1", published_["KESTRAN_DB1"]);
        for (const QString& path : {probe, item, manifest})
            server_.remove(path + QStringLiteral(".moved"));
    }

    // A port that refuses the connection gave no answer: that alone is the connection's.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString refusing = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    Downloader::Setup setup;
    setup.program_folder = program_.path();
    setup.server = update::update_server_address(refusing);
    setup.verifier = update::UpdateVerifier(keys_.public_key);
    setup.dialogs = &dialogs_;
    dialogs_ = HookedDialogs();
    dialogs_.answer_msgbox(msgbox::OK);
    Downloader unreachable(std::move(setup));
    unreachable.fill_download_list({false, true, false});
    ASSERT_EQ(dialogs_.asked().size(), 1u);
    EXPECT_EQ(dialogs_.asked()[0].prompt,
              "Unable connect to the internet. Please check your connection.");
    EXPECT_TRUE(unreachable.MSFlexGrid1.TextMatrix(1, column::Reason)
                    .startsWith("The file's size could not be read from the update server: "))
        << unreachable.MSFlexGrid1.TextMatrix(1, column::Reason).toStdString();
}

// Where a redirect sends a request: relative places resolve against the asking address; other
// kinds of address, plain http to any but this computer's own address written as a number, a
// step down from https to http and answers that are no redirect go nowhere. A redirect not
// followed is named with the address asked, the one it leads to and the rule that refuses it;
// an answer that is no redirect, or has no place to go, is no refused redirect.
TEST(RedirectTargetTest, OnlyRedirectsToAddressesTheServerCouldHaveAreFollowed) {
    const QUrl http("http://127.0.0.1:8080/a/item");
    const QUrl https("https://updates.example/a/item");
    const char* plain_http = "plain http is used only with this computer's own address";
    const char* step_down = "an answer given over https is never followed to plain http";
    const struct {
        QUrl from;
        int status;
        const char* location;
        const char* expected;  // empty: not followed
        const char* refused;   // the rule named for a redirect not followed
        const char* to;        // where that redirect leads
    } cases[] = {
        {http, 301, "http://mirror.example/item", "", plain_http, "http://mirror.example/item"},
        {http, 302, "http://localhost:8080/item", "", plain_http, "http://localhost:8080/item"},
        {http, 302, "http://192.168.1.20:8080/item", "", plain_http,
         "http://192.168.1.20:8080/item"},
        {http, 302, "//mirror.example/item", "", plain_http, "http://mirror.example/item"},
        {http, 302, "http://[::1]:8080/item", "http://[::1]:8080/item", "", ""},
        {http, 302, "/b/item", "http://127.0.0.1:8080/b/item", "", ""},
        {http, 303, "item2", "http://127.0.0.1:8080/a/item2", "", ""},
        {http, 307, "https://mirror.example/item", "https://mirror.example/item", "", ""},
        {https, 302, "http://127.0.0.1:8080/item", "", step_down, "http://127.0.0.1:8080/item"},
        {https, 308, "https://mirror.example/item", "https://mirror.example/item", "", ""},
        {https, 302, "//mirror.example/item", "https://mirror.example/item", "", ""},
        {https, 302, "http://mirror.example/item", "", plain_http, "http://mirror.example/item"},
        {http, 302, "ftp://mirror.example/item", "", "not with \"ftp\"",
         "ftp://mirror.example/item"},
        {http, 302, "file:///etc/passwd", "", "not with \"file\"", "file:///etc/passwd"},
        {http, 302, "", "", "", ""},
        {http, 200, "http://mirror.example/item", "", "", ""},
        {http, 304, "http://mirror.example/item", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.toString().toStdString() + " " + std::to_string(c.status) + " " +
                     c.location);
        const QUrl location(QString(c.location));
        const std::optional<QUrl> target = update::redirect_target(c.from, c.status, location);
        EXPECT_EQ(target ? target->toString() : QString(), QString(c.expected));
        const std::optional<QString> refused = update::refused_redirect(c.from, c.status, location);
        ASSERT_EQ(refused.has_value(), *c.refused != '\0');
        if (!refused) continue;
        EXPECT_TRUE(refused->contains(QStringLiteral("\"%1\"").arg(c.from.toString())))
            << refused->toStdString();
        EXPECT_TRUE(refused->contains(QStringLiteral("\"%1\"").arg(c.to)))
            << refused->toStdString();
        EXPECT_TRUE(refused->contains(QString(c.refused))) << refused->toStdString();
    }
}

// A program subfolder planted as a link to another folder: nothing is installed through it,
// and the files in the folder it names stay as they were.
TEST_F(DownloaderTest, ALinkedProgramSubfolderIsNotInstalledThrough) {
    const struct {
        const char* folder;
        std::array<bool, 3> selected;
        const char* file;
        QByteArray kept;
    } cases[] = {{"dbases", {true, false, false}, "kestran1.mdb", "old database"},
                 {"graphics", {false, false, true}, "KESTRAN_Downloader", "old downloader"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const QString elsewhere = path(QString("elsewhere-") + c.folder);
        ASSERT_TRUE(QDir().rename(path(c.folder), elsewhere));
        ASSERT_TRUE(QFile::link(elsewhere, path(c.folder)));
        Downloader& d = make(c.selected);
        dialogs_.answer_msgbox(msgbox::OK);
        run(d);
        EXPECT_EQ(states(d), QStringList{""});
        EXPECT_EQ(read_all(elsewhere + "/" + c.file), c.kept);
        EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files), QStringList{c.file});
        EXPECT_EQ(dialogs_.titles(), QStringList{"Missing files"});
        dialogs_ = HookedDialogs();
    }
}

// The refused archive is deleted at the end of the run like any other.
TEST_F(DownloaderTest, DamagedDatabaseInTheArchiveKeepsTheOldOneAndNotTheArchive) {
    QTemporaryDir staging;
    // Every page after the first overwritten with noise: still an SQLite header, no tables.
    QByteArray damaged = new_database_;
    quint32 noise = 12345;
    for (qsizetype i = 4096; i < damaged.size(); ++i) {
        noise = noise * 1103515245u + 12345u;
        damaged[i] = char(noise >> 24);
    }
    test::write_zip(staging.filePath("a.zip"), {{"kestran1.mdb", damaged}});
    publish("kestran1.zip", read_all(staging.filePath("a.zip")));
    sign();
    Downloader& d = make({true, false, false});
    dialogs_.answer_msgbox(msgbox::OK);
    run(d);
    EXPECT_EQ(states(d), QStringList{""});
    expect_old_files();
    EXPECT_EQ(dialogs_.titles(), QStringList{"Missing files"});
    EXPECT_FALSE(QFile::exists(path("kestran1.zip")));
}

TEST_F(DownloaderTest, BuildWithoutAKeyInstallsNothingAndSaysSo) {
    Downloader::Setup setup;
    setup.program_folder = program_.path();
    setup.server = update::update_server_address(server_.address());
    setup.dialogs = &dialogs_;
    setup.verifier = update::UpdateVerifier(QByteArray());
    Downloader d(std::move(setup));
    d.fill_download_list({true, true, true});
    dialogs_.answer_msgbox(msgbox::OK);
    dialogs_.answer_msgbox(msgbox::OK);
    run(d);
    EXPECT_EQ(dialogs_.titles(), (QStringList{"Cannot proceed", "Missing files"}));
    EXPECT_TRUE(dialogs_.asked()[0].prompt.contains("no update key"));
    EXPECT_EQ(states(d), (QStringList{"", "", ""}));
    expect_old_files();
}

TEST_F(DownloaderTest, CancelDuringTheSecondItemThenResume) {
    const QByteArray program = published_["KESTRAN_DB1"];
    server_.serve(kItems + "KESTRAN_DB1", HttpTestServer::Reply::slow(program, 100, 40));
    Downloader& d = make();
    d.set_selected_item(1);
    d.action1(1);
    ASSERT_TRUE(wait_until([&] { return d.highlighted_row == 2 && d.ProgressBar1.Value > 0; }));
    const double first_item_kb = d.ProgressBar2.Value;
    EXPECT_GT(first_item_kb, 0);
    EXPECT_EQ(ghosted(d), (QList<bool>{true, false, true}));

    // A ghosted command does nothing.
    d.set_selected_item(1);
    d.action1(1);
    EXPECT_TRUE(d.is_downloading);

    dialogs_.answer_msgbox(msgbox::Cancel);
    d.set_selected_item(2);
    d.action1(2);
    EXPECT_EQ(dialogs_.titles(), QStringList{"Download Paused"});
    EXPECT_EQ(dialogs_.asked()[0].style, msgbox::OKCancel + msgbox::Question);
    EXPECT_FALSE(d.is_downloading);
    EXPECT_TRUE(d.cancel_requested);
    EXPECT_EQ(d.Label1, "Download cancelled");
    EXPECT_EQ(d.ListView1[0].Text, "Resume Download");
    EXPECT_EQ(ghosted(d), (QList<bool>{false, false, false}));
    EXPECT_EQ(states(d), (QStringList{kTick, "", ""}));
    EXPECT_EQ(read_all(path("KESTRAN_DB1")), "old program");
    EXPECT_FALSE(QFile::exists(path("KESTRAN_DB1.part")));
    // A cancelled run deletes no archive; the next completed run does.
    EXPECT_TRUE(QFile::exists(path("kestran1.zip")));

    server_.serve(kItems + "KESTRAN_DB1", program);
    run(d);
    EXPECT_EQ(states(d), (QStringList{kTick, kTick, kTick}));
    EXPECT_FALSE(QFile::exists(path("kestran1.zip")));
    EXPECT_EQ(server_.requests().count("GET " + kItems + "kestran1.zip"), 1);
    EXPECT_EQ(server_.requests().count("GET " + kItems + "KESTRAN_DB1"), 2);
    EXPECT_EQ(read_all(path("KESTRAN_DB1")), program);
    EXPECT_GT(d.ProgressBar2.Value, first_item_kb);
}

TEST_F(DownloaderTest, ClosingDuringADownloadAsksThePauseQuestionWithTheTransferHeld) {
    timeout_ms_ = 1000;  // the question stays open longer than the transfer's idle time
    const QByteArray program = published_["KESTRAN_DB1"];
    server_.serve(kItems + "KESTRAN_DB1", HttpTestServer::Reply::slow(program, 100, 10));
    Downloader& d = make({false, true, false});
    d.action1(1);
    ASSERT_TRUE(wait_until([&] { return d.ProgressBar1.Value > 0; }));

    double held_at = -1;
    double after_wait = -2;
    dialogs_.on_question = [&](const QString& title) {
        if (title != "Download Paused") return;
        held_at = d.ProgressBar1.Value;
        QEventLoop open_question;
        QTimer::singleShot(1500, &open_question, &QEventLoop::quit);
        open_question.exec();
        after_wait = d.ProgressBar1.Value;
    };
    dialogs_.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(d.close_window());
    EXPECT_EQ(dialogs_.titles(), QStringList{"Download Paused"});
    EXPECT_EQ(held_at, after_wait);
    dialogs_.on_question = nullptr;

    ASSERT_TRUE(wait_until([&] { return !d.is_downloading; }));
    EXPECT_EQ(states(d), QStringList{kTick});
    EXPECT_EQ(read_all(path("KESTRAN_DB1")), program);
}

TEST_F(DownloaderTest, RestartQuestionYesNoAndCancel) {
    Downloader& d = make({false, false, false});
    EXPECT_EQ(d.Label11, "  0 files");
    d.action1(1);  // nothing to fetch
    EXPECT_FALSE(d.is_downloading);

    dialogs_.answer_msgbox(msgbox::Cancel);
    EXPECT_FALSE(d.close_window());
    EXPECT_TRUE(started_.isEmpty());
    dialogs_.answer_msgbox(msgbox::No);
    EXPECT_TRUE(d.close_window());
    EXPECT_TRUE(started_.isEmpty());
    dialogs_.answer_msgbox(msgbox::Yes);
    EXPECT_TRUE(d.close_window());
    EXPECT_EQ(started_, QStringList{path("KESTRAN_DB1") + "|"});
    for (const auto& asked : dialogs_.asked()) {
        EXPECT_EQ(asked.prompt, "Would you like to restart the KESTRAN Software?");
        EXPECT_EQ(asked.title, "KESTRAN Software Restart");
        EXPECT_EQ(asked.style, msgbox::YesNoCancel);
    }
}

TEST_F(DownloaderTest, CommandsRunOnReleaseOrEnter) {
    Downloader& d = make({false, false, false});
    d.set_selected_item(3);
    d.item_click();  // a click reported without a press first
    d.mouse_up();
    EXPECT_TRUE(dialogs_.asked().empty());

    d.mouse_down();
    d.item_click();
    EXPECT_TRUE(dialogs_.asked().empty());  // not on the press
    dialogs_.answer_msgbox(msgbox::Cancel);
    d.mouse_up();
    EXPECT_EQ(dialogs_.titles(), QStringList{"KESTRAN Software Restart"});

    dialogs_.answer_msgbox(msgbox::Cancel);
    d.key_press(13);
    EXPECT_EQ(dialogs_.titles().size(), 2);
    d.key_press(32);
    EXPECT_EQ(dialogs_.titles().size(), 2);

    // "Pause / cancel" with no download running asks nothing.
    d.set_selected_item(2);
    d.key_press(13);
    EXPECT_EQ(dialogs_.titles().size(), 2);
}

// The hidden test button asks for the address in `Text1` and nothing follows from the reply.
TEST_F(DownloaderTest, TheTestButtonFetchesTheAddressOnceAndChangesNothingElse) {
    Downloader& d = make();
    const QString item = kItems + "KESTRAN_DB1";
    d.Text1 = "  " +
              update::update_server_url(*update::update_server_address(server_.address()), item)
                  .toString() +
              " ";
    const int before = int(server_.requests().count("GET " + item));
    EXPECT_TRUE(d.Command1_enabled);
    d.Command1_click();
    EXPECT_FALSE(d.Command1_enabled);
    ASSERT_TRUE(wait_until([&] { return server_.requests().count("GET " + item) == before + 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(states(d), (QStringList{"", "", ""}));
    EXPECT_FALSE(d.is_downloading);
    EXPECT_TRUE(dialogs_.asked().empty());
    expect_old_files();
}

TEST_F(DownloaderTest, VisibleRowsFollowTheGridHeight) {
    Downloader& d = make();
    d.Sizecontrols(100, 300);
    EXPECT_EQ(d.visible_rows, 1);
    d.Sizecontrols(12 * 20, 20);  // room for ten item rows, three items
    EXPECT_EQ(d.visible_rows, 3);
    d.Sizecontrols(4 * 20, 20);
    EXPECT_EQ(d.visible_rows, 2);
}

TEST_F(DownloaderTest, SlowTransferUsesLittleProcessorTime) {
    const QByteArray program = published_["KESTRAN_DB1"];
    server_.serve(kItems + "KESTRAN_DB1", HttpTestServer::Reply::slow(program, 100, 50));
    Downloader& d = make({false, true, false});
    const std::clock_t cpu_start = std::clock();
    QElapsedTimer wall;
    wall.start();
    run(d);
    const double cpu_ms = 1000.0 * double(std::clock() - cpu_start) / CLOCKS_PER_SEC;
    ASSERT_GT(wall.elapsed(), 1000);
    EXPECT_EQ(states(d), QStringList{kTick});
    // Waiting for the network must not spin: well under a quarter of one core.
    EXPECT_LT(cpu_ms, 0.25 * double(wall.elapsed()));
}

}  // namespace
}  // namespace kestran::downloader
