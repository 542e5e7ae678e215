#include "update_check.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QTcpServer>

#include "dialog_service.h"
#include "http_test_server.h"
#include "program_state.h"
#include "server_answer_cases.h"
#include "settings_keys.h"
#include "settings_store.h"
#include "update_server.h"

namespace kestran {
namespace {

using test::HttpTestServer;
using Reply = HttpTestServer::Reply;

const QString kCannotConnect = QStringLiteral(
    "Cannot connect to the update server. Please check that your internet connection is active.");
const QString kFailed = QStringLiteral("An error occurred while attempting to check to updates.");

// The installed program 1.1.5 with a database of 25/03/2012, against a local server.
class UpdateCheckTest : public ::testing::Test {
  protected:
    UpdateCheckSource source(int timeout_ms = 5000) {
        UpdateCheckSource s;
        s.fetch = network_update_fetcher(network, timeout_ms);
        s.server = update::update_server_address(server.address());
        s.database_version = [this] { return installed_database; };
        s.installed = {1, 1, 5};
        s.open_url = [this](const QUrl& url) { opened.push_back(url); };
        return s;
    }
    void serve(const Reply& software, const Reply& database) {
        server.serve(kSoftwareVersionPath, software);
        server.serve(kDatabaseVersionPath, database);
    }
    QString cell(int row, int col) const { return view.MSFlexGrid1.TextMatrix(row, col); }
    QStringList prompts() const {
        QStringList out;
        for (const auto& a : dialogs.asked()) out << a.prompt;
        return out;
    }

    HttpTestServer server;
    QNetworkAccessManager network;
    QString installed_database = QStringLiteral("25/03/2012");
    UpdateGrid view;
    ScriptedDialogService dialogs;
    std::vector<QUrl> opened;
};

TEST_F(UpdateCheckTest, SoftwareVersionsCompareAsAWhole) {
    struct Case {
        const char* server_version;
        const char* listed;
    };
    // 1.0.9 is older than 1.1.5 although its revision is larger.
    const Case cases[] = {{"1.1.5", "NO"},  {"2.0.0", "YES"}, {"1.0.9", "NO"},
                          {"1.1.6", "YES"}, {"1.2.0", "YES"}, {"0.9.9", "NO"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server_version);
        serve(Reply::with_status(200, c.server_version), Reply::with_status(200, "25/03/2012"));
        view = UpdateGrid();
        EXPECT_EQ(checkforupdates(view, source(), dialogs, false), UpdateCheckEnd::Checked);
        const bool newer = QString::fromLatin1(c.listed) == "YES";
        EXPECT_EQ(cell(UpdateGrid::Software, UpdateGrid::Installed), "1.1.5");
        EXPECT_EQ(cell(UpdateGrid::Software, UpdateGrid::NewAvailable), c.listed);
        EXPECT_EQ(cell(UpdateGrid::Software, UpdateGrid::ForDownload),
                  newer ? QString::fromLatin1(c.server_version) : QString());
        EXPECT_EQ(cell(UpdateGrid::Software, UpdateGrid::Download), newer ? "Download" : "");
        EXPECT_EQ(view.Label7_visible, newer);
        EXPECT_EQ(cell(UpdateGrid::Database, UpdateGrid::NewAvailable), "NO");
    }
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(UpdateCheckTest, ANewerDatabaseIsListedAndTheSoftwareFileIsFetchedTwice) {
    serve(Reply::with_status(200, "1.1.5"), Reply::with_status(200, "26/03/2012"));
    EXPECT_EQ(checkforupdates(view, source(), dialogs, false), UpdateCheckEnd::Checked);
    EXPECT_EQ(cell(UpdateGrid::Database, UpdateGrid::Installed), "25/03/2012");
    EXPECT_EQ(cell(UpdateGrid::Database, UpdateGrid::NewAvailable), "YES");
    EXPECT_EQ(cell(UpdateGrid::Database, UpdateGrid::ForDownload), "26/03/2012");
    EXPECT_EQ(cell(UpdateGrid::Database, UpdateGrid::Download), "Download");
    EXPECT_TRUE(view.lists_update());
    EXPECT_EQ(server.requests(),
              (QStringList{"GET " + kSoftwareVersionPath, "GET " + kDatabaseVersionPath,
                           "GET " + kSoftwareVersionPath}));
}

// The installed date is day first whatever the user's locale.
TEST_F(UpdateCheckTest, TheInstalledDateIsReadDayFirstUnderAMonthFirstLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    installed_database = QStringLiteral("03/04/2012");
    serve(Reply::with_status(200, "1.1.5"), Reply::with_status(200, "02/04/2012"));
    EXPECT_EQ(checkforupdates(view, source(), dialogs, false), UpdateCheckEnd::Checked);
    QLocale::setDefault(before);
    EXPECT_EQ(cell(UpdateGrid::Database, UpdateGrid::NewAvailable), "NO");
}

TEST_F(UpdateCheckTest, ZeroVersionAsksForANewInstallerAndLeavesTheRows) {
    serve(Reply::with_status(200, "0.0.0"), Reply::with_status(200, "26/03/2012"));
    view.MSFlexGrid1.setTextMatrix(UpdateGrid::Database, UpdateGrid::Installed, "old");
    view.MSFlexGrid1.setTextMatrix(UpdateGrid::Software, UpdateGrid::NewAvailable, "old");

    EXPECT_EQ(checkforupdates(view, source(), dialogs, true), UpdateCheckEnd::NewInstallerNeeded);
    EXPECT_EQ(view.Label34, "YES");
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(cell(UpdateGrid::Database, UpdateGrid::Installed), "old");
    EXPECT_EQ(cell(UpdateGrid::Software, UpdateGrid::NewAvailable), "old");
    EXPECT_EQ(server.requests(), QStringList{"GET " + kSoftwareVersionPath});

    view.Label34.clear();
    dialogs.answer_msgbox(msgbox::No);
    EXPECT_EQ(checkforupdates(view, source(), dialogs, false), UpdateCheckEnd::NewInstallerNeeded);
    EXPECT_EQ(view.Label34, "");
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, "New installation required");
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(cell(UpdateGrid::Software, UpdateGrid::NewAvailable), "old");

    dialogs.answer_msgbox(msgbox::Yes);
    checkforupdates(view, source(), dialogs, false);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), server.address() + kProductPagePath);
}

// A server that answers either version file with a status other than success (an error status,
// a redirect loop, a redirect the address rule refuses) is named with the address asked and what
// it did, never as a connection to check; the welcome page's silent
// check says nothing. The cells of the steps the check did not reach stay empty.
TEST_F(UpdateCheckTest, AServerThatAnsweredIsNamedWithWhatItDid) {
    struct Case {
        QString what;
        QString path;  // the file answered so
        std::function<void()> serve_answer;
        QString told;
    };
    std::vector<Case> cases;
    for (const test::ServerAnswerCase& c : test::server_answer_cases()) {
        for (const QString& path : {kSoftwareVersionPath, kDatabaseVersionPath}) {
            cases.push_back({QString::fromLatin1(c.what), path,
                             [this, c, path] { c.serve(server, path); }, c.told});
        }
    }
    for (const Case& c : cases) {
        const bool database = c.path == kDatabaseVersionPath;
        SCOPED_TRACE(c.what.toStdString() + (database ? " (database)" : " (software)"));
        serve(Reply::with_status(200, "1.1.5"), Reply::with_status(200, "26/03/2012"));
        c.serve_answer();
        const QString told = c.told.arg(server.address() + c.path);
        view = UpdateGrid();
        dialogs = ScriptedDialogService();
        dialogs.answer_msgbox(msgbox::OK);
        EXPECT_EQ(checkforupdates(view, source(), dialogs, false), UpdateCheckEnd::ServerAnswered);
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_TRUE(prompts()[0].startsWith(told)) << prompts()[0].toStdString();
        EXPECT_EQ(dialogs.asked()[0].title, "Check for updates");
        EXPECT_EQ(cell(UpdateGrid::Database, UpdateGrid::Installed), database ? "25/03/2012" : "");
        EXPECT_EQ(cell(UpdateGrid::Database, UpdateGrid::NewAvailable), "");
        EXPECT_EQ(cell(UpdateGrid::Software, UpdateGrid::Installed), "");
        // Silent: nothing is said, and the redirect loop stops where it does from the tab.
        const qsizetype asked_before = server.requests().size();
        EXPECT_EQ(checkforupdates(view, source(), dialogs, true), UpdateCheckEnd::ServerAnswered);
        EXPECT_EQ(dialogs.asked().size(), 1u);
        if (c.what == QLatin1String("a redirect loop")) {
            // The first request and the ten redirects followed; the eleventh is not.
            EXPECT_EQ(server.requests().mid(asked_before).count(QStringLiteral("GET ") + c.path),
                      11);
        }
        server.remove(c.path + QStringLiteral(".moved"));
    }
}

// A success whose body is no version, empty or longer than ten characters (a date followed by a
// line break, a file past the 64 KiB the check reads), is no answer: the check from the tab
// cannot connect and says so; the welcome page's silent one says nothing.
TEST_F(UpdateCheckTest, SuccessesThatAreNoVersionCannotConnect) {
    struct Case {
        const char* what;
        Reply software;
        Reply database;
        bool database_row_filled;
    };
    const Case cases[] = {
        {"date with a line break", Reply::with_status(200, "1.1.5"),
         Reply::with_status(200, "26/03/2012\r\n"), true},
        {"empty software file", Reply::with_status(200, ""), Reply::with_status(200, "26/03/2012"),
         false},
        {"software file over 64 KiB", Reply::with_status(200, QByteArray(65537, '1')),
         Reply::with_status(200, "26/03/2012"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serve(c.software, c.database);
        view = UpdateGrid();
        dialogs.answer_msgbox(msgbox::OK);
        EXPECT_EQ(checkforupdates(view, source(), dialogs, false), UpdateCheckEnd::CannotConnect);
        EXPECT_EQ(prompts().back(), kCannotConnect);
        EXPECT_EQ(dialogs.asked().back().title, "Cannot proceed");
        EXPECT_EQ(cell(UpdateGrid::Database, UpdateGrid::Installed),
                  c.database_row_filled ? "25/03/2012" : "");
        EXPECT_EQ(cell(UpdateGrid::Software, UpdateGrid::Installed), "");
        const std::size_t asked = dialogs.asked().size();
        EXPECT_EQ(checkforupdates(view, source(), dialogs, true), UpdateCheckEnd::CannotConnect);
        EXPECT_EQ(dialogs.asked().size(), asked);
    }
}

TEST_F(UpdateCheckTest, MalformedVersionsAndDatesAreFailures) {
    struct Case {
        const char* software;
        const char* database;
        const char* installed;
    };
    const Case cases[] = {{"1.2", "26/03/2012", "25/03/2012"},
                          {"1.x.5", "26/03/2012", "25/03/2012"},
                          {"1.1.5", "31/04/2012", "25/03/2012"},
                          {"1.1.5", "26/03/2012", "2012-03-25"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.software) + " " + c.database + " " + c.installed);
        serve(Reply::with_status(200, c.software), Reply::with_status(200, c.database));
        installed_database = QString::fromLatin1(c.installed);
        dialogs.answer_msgbox(msgbox::OK);
        EXPECT_EQ(checkforupdates(view, source(), dialogs, true), UpdateCheckEnd::Failed);
        EXPECT_EQ(prompts().back(), kFailed);
        EXPECT_EQ(dialogs.asked().back().title, "Error");
    }
}

// A server that never answers, and one whose port refuses the connection, give no reply at all:
// the check from the tab cannot connect and says so; the welcome page's silent one says nothing.
TEST_F(UpdateCheckTest, AServerThatCannotBeReachedCannotConnect) {
    serve(Reply::silent(), Reply::with_status(200, "26/03/2012"));
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closed_port = closed.serverPort();
    closed.close();
    const struct {
        const char* what;
        QString address;
    } cases[] = {
        {"never answers", server.address()},
        {"refuses the connection", QStringLiteral("http://127.0.0.1:%1").arg(closed_port)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UpdateCheckSource unreachable = source(300);
        unreachable.server = update::update_server_address(c.address);
        dialogs = ScriptedDialogService();
        dialogs.answer_msgbox(msgbox::OK);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(checkforupdates(view, unreachable, dialogs, true), UpdateCheckEnd::CannotConnect);
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_TRUE(dialogs.asked().empty());
        EXPECT_EQ(checkforupdates(view, unreachable, dialogs, false),
                  UpdateCheckEnd::CannotConnect);
        EXPECT_EQ(prompts(), QStringList{kCannotConnect});
        EXPECT_EQ(cell(UpdateGrid::Database, UpdateGrid::Installed), "");
    }
}

// The server's version file answers 302 to another host or kind of address: the check asks
// nothing there and lists no version. The server answered, so the check from the tab names what
// it asked, the address the redirect leads to and the rule that refuses it, never a connection
// that is down; the silent one says nothing. The server named by its number is asked, as the
// server's own address could be. A redirect of the database's version file, after the software's
// was read, is named alike.
TEST_F(UpdateCheckTest, ARedirectTheAddressRuleRefusesIsNamedWithTheRule) {
    const QString port = server.address().section(QLatin1Char(':'), -1);
    server.serve(QStringLiteral("/elsewhere/software"), QByteArray("9.9.9"));
    server.serve(QStringLiteral("/elsewhere/database"), QByteArray("01/01/2030"));
    const QString plain_http_rule = QStringLiteral(
        "plain http is used only with this computer's own address written as a "
        "number, 127.0.0.1 or [::1]");
    const struct {
        const char* base;
        bool software_redirected;
        QString rule;  // empty: followed
    } cases[] = {
        {"http://localhost:%1/elsewhere/", true, plain_http_rule},
        {"ftp://127.0.0.1:%1/elsewhere/", true,
         QStringLiteral("the server is asked only with https (or plain http to 127.0.0.1 or "
                        "[::1]), not with \"ftp\"")},
        {"http://127.0.0.1:%1/elsewhere/", true, QString()},
        {"http://localhost:%1/elsewhere/", false, plain_http_rule},
    };
    for (const auto& c : cases) {
        const QString base = QString::fromLatin1(c.base).arg(port);
        SCOPED_TRACE(base.toStdString() + (c.software_redirected ? " software" : " database"));
        const bool followed = c.rule.isEmpty();
        serve(c.software_redirected ? Reply::redirect(base + QStringLiteral("software"), "moved")
                                    : Reply::with_status(200, "1.1.5"),
              Reply::redirect(base + QStringLiteral("database"), "moved"));
        const QString redirected =
            c.software_redirected ? QStringLiteral("software") : QStringLiteral("database");
        const QString asked_path =
            c.software_redirected ? kSoftwareVersionPath : kDatabaseVersionPath;
        const qsizetype asked_before = server.requests().size();
        for (const bool silent : {true, false}) {
            SCOPED_TRACE(silent ? "silent" : "from the tab");
            view = UpdateGrid();
            dialogs = ScriptedDialogService();
            if (!silent && !followed) dialogs.answer_msgbox(msgbox::OK);
            EXPECT_EQ(checkforupdates(view, source(), dialogs, silent),
                      followed ? UpdateCheckEnd::Checked : UpdateCheckEnd::ServerAnswered);
            EXPECT_EQ(cell(UpdateGrid::Software, UpdateGrid::ForDownload),
                      followed ? QStringLiteral("9.9.9") : QString());
            if (silent || followed) {
                EXPECT_TRUE(dialogs.asked().empty()) << prompts().join('\n').toStdString();
                continue;
            }
            ASSERT_EQ(dialogs.asked().size(), 1u);
            const QString said = prompts()[0];
            EXPECT_EQ(dialogs.asked()[0].title, "Check for updates");
            EXPECT_TRUE(said.contains(QStringLiteral("\"%1%2\"").arg(server.address(), asked_path)))
                << said.toStdString();
            EXPECT_TRUE(said.contains(QStringLiteral("\"%1%2\"").arg(base, redirected)))
                << said.toStdString();
            EXPECT_TRUE(said.contains(c.rule)) << said.toStdString();
            EXPECT_FALSE(said.contains(QStringLiteral("internet connection")))
                << said.toStdString();
        }
        const QStringList asked = server.requests().mid(asked_before);
        EXPECT_EQ(asked.contains(QStringLiteral("GET /elsewhere/") + redirected), followed)
            << asked.join(", ").toStdString();
    }
}

// An address the program will not use (this server's own port named "localhost", a plain http
// server elsewhere) is never asked: the check from the tab says what is wrong with it and where
// it is set, not that the network is down; the silent one says nothing.
TEST_F(UpdateCheckTest, AnAddressThatCannotBeUsedIsNamedNotBlamedOnTheNetwork) {
    serve(Reply::with_status(200, "1.1.5"), Reply::with_status(200, "25/03/2012"));
    const QString port = server.address().section(QLatin1Char(':'), -1);
    ProgramState state;
    SettingsStore store;
    for (const QString& address :
         {QStringLiteral("http://localhost:") + port, QStringLiteral("http://example.org")}) {
        SCOPED_TRACE(address.toStdString());
        store.SaveSetting(settings::kMainApp, settings::kSettings, settings::kUpdateServer.name,
                          address);
        const UpdateCheckSource program = program_update_source(state, store, network);
        dialogs = ScriptedDialogService();
        EXPECT_EQ(checkforupdates(view, program, dialogs, true), UpdateCheckEnd::ServerRefused);
        EXPECT_TRUE(dialogs.asked().empty());
        dialogs.answer_msgbox(msgbox::OK);
        EXPECT_EQ(checkforupdates(view, program, dialogs, false), UpdateCheckEnd::ServerRefused);
        EXPECT_EQ(prompts(), QStringList{*update::update_server_refusal(
                                 address, settings_file(settings::kMainApp))});
        EXPECT_TRUE(prompts().value(0).contains(address));
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

// The program ships with no update server: the check says that none is set and where to set
// it, instead of blaming the network, and the silent check at start-up says nothing.
TEST_F(UpdateCheckTest, NoServerSetIsSaidSoAndWhereToSetIt) {
    ProgramState state;
    SettingsStore store;
    store.SaveSetting(settings::kMainApp, settings::kSettings, settings::kUpdateServer.name, "");
    const UpdateCheckSource program = program_update_source(state, store, network);
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_EQ(checkforupdates(view, program, dialogs, false), UpdateCheckEnd::NoServerSet);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    const QString said = dialogs.asked()[0].prompt;
    EXPECT_TRUE(said.startsWith("No update server is set")) << said.toStdString();
    EXPECT_TRUE(said.contains("Update_Server")) << said.toStdString();
    EXPECT_TRUE(said.contains(settings_file(settings::kMainApp))) << said.toStdString();
    EXPECT_EQ(check_for_update(state, program, dialogs).end, UpdateCheckEnd::NoServerSet);
    EXPECT_EQ(state.update_available, 2);
    EXPECT_EQ(dialogs.asked().size(), 1u);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(UpdateCheckTest, TheSilentCheckSetsUpdateAvailable) {
    ProgramState state;
    serve(Reply::with_status(200, "1.1.5"), Reply::with_status(200, "25/03/2012"));
    EXPECT_EQ(check_for_update(state, source(), dialogs).update_available, 2);
    EXPECT_EQ(state.update_available, 2);
    serve(Reply::with_status(200, "0.0.0"), Reply::with_status(200, "25/03/2012"));
    const UpdateOutcome outcome = check_for_update(state, source(), dialogs);
    EXPECT_EQ(outcome.grid.Label34, "YES");
    EXPECT_EQ(state.update_available, 1);
    EXPECT_EQ(state.silent_update_check, 0);
}

}  // namespace
}  // namespace kestran
