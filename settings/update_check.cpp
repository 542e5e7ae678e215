#include "update_check.h"

#include <QDate>
#include <QNetworkAccessManager>
#include <QStringList>
#include <stdexcept>

#include "dialog_service.h"
#include "one_field_lookups.h"
#include "program_state.h"
#include "settings_keys.h"
#include "settings_store.h"
#include "update_server.h"

namespace kestran {
namespace {

const QString kCannotConnectText = QStringLiteral(
    "Cannot connect to the update server. Please check that your internet connection is active.");
const QString kFailedText =
    QStringLiteral("An error occurred while attempting to check to updates.");
const QString kNewInstallerText = QStringLiteral(
    "You need to download a new installer from the KESTRAN website to update the software. "
    "Would you like to open the KESTRAN website now?");
const QString kYes = QStringLiteral("YES");
const QString kNo = QStringLiteral("NO");

// The version files are a few characters; a longer reply is no version file.
constexpr qint64 kMaxReplyBytes = 64 * 1024;
constexpr int kMaxAnswerLength = 10;

// A failure that ends the check with the failure message.
struct CheckFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

long long whole_number(const QString& text) {
    bool ok = false;
    const long long value = text.trimmed().toLongLong(&ok);
    if (!ok) throw CheckFailure("not a number");
    return value;
}

// "major.minor.revision": the text before the first ".", the text up to the next ".", and all
// the rest.
ProgramVersion version_of(const QString& text) {
    const int first = text.indexOf(QLatin1Char('.'));
    const int second = first < 0 ? -1 : text.indexOf(QLatin1Char('.'), first + 1);
    if (second < 0) throw CheckFailure("version without two dots");
    return {whole_number(text.left(first)), whole_number(text.mid(first + 1, second - first - 1)),
            whole_number(text.mid(second + 1))};
}

QDate checked_date(long long year, long long month, long long day) {
    const QDate date(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
    if (!date.isValid()) throw CheckFailure("no calendar date");
    return date;
}

// The installed database's "dd/mm/yyyy", read the same way whatever the user's locale.
QDate installed_date_of(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3) throw CheckFailure("installed version is no date");
    return checked_date(whole_number(parts[2]), whole_number(parts[1]), whole_number(parts[0]));
}

// The server's date: the year in its last four characters, the month in the two that begin
// seven from the end, the day in its first two.
QDate server_date_of(const QString& text) {
    if (text.size() < 7) throw CheckFailure("server date too short");
    return checked_date(whole_number(text.right(4)), whole_number(text.mid(text.size() - 7, 2)),
                        whole_number(text.left(2)));
}

// One version file: its text; or, when the server answered with a status other than success
// (an error, a redirect not followed or without end), words naming the address asked and what
// the server did; or neither when there is no answer: none came at all (no server, a refused
// connection, a name that does not resolve, a time-out), or a success whose body is empty or
// longer than a version, which the check has always told as a connection to check.
struct VersionAnswer {
    std::optional<QString> text;
    std::optional<QString> server_answer;
};

VersionAnswer fetch_answer(const UpdateCheckSource& source, const QString& path) {
    if (!source.server || !source.fetch) return {};
    const update::FetchResult reply = source.fetch(update::update_server_url(*source.server, path));
    const bool success_status = reply.status >= 200 && reply.status <= 299;
    if (!success_status) return {std::nullopt, reply.server_answer};
    const QString text = reply.succeeded() ? QString::fromLatin1(reply.body) : QString();
    if (text.isEmpty() || text.size() > kMaxAnswerLength) return {};
    return {text, std::nullopt};
}

void list_row(UpdateGrid& view, int row, bool newer, const QString& reply) {
    Grid& grid = view.MSFlexGrid1;
    grid.setTextMatrix(row, UpdateGrid::NewAvailable, newer ? kYes : kNo);
    grid.setTextMatrix(row, UpdateGrid::ForDownload, newer ? reply : QString());
    grid.setTextMatrix(row, UpdateGrid::Download, newer ? QStringLiteral("Download") : QString());
    if (newer) view.Label7_visible = true;
}

UpdateCheckEnd run_check(UpdateGrid& view, const UpdateCheckSource& source, DialogService& dialogs,
                         bool silent) {
    // No version file read: a server that answered is named with what it did; only no answer
    // at all is told as a connection to check.
    auto no_answer = [&](const VersionAnswer& answer) {
        if (answer.server_answer) {
            if (!silent)
                dialogs.MsgBox(*answer.server_answer, msgbox::OKOnly + msgbox::Exclamation,
                               QStringLiteral("Check for updates"));
            return UpdateCheckEnd::ServerAnswered;
        }
        if (!silent)
            dialogs.MsgBox(kCannotConnectText, msgbox::OKOnly + msgbox::Exclamation,
                           QStringLiteral("Cannot proceed"));
        return UpdateCheckEnd::CannotConnect;
    };
    Grid& grid = view.MSFlexGrid1;
    view.Label7_visible = false;
    if (!source.server_set) {
        if (!silent)
            dialogs.MsgBox(update::no_update_server_text(source.settings_file),
                           msgbox::OKOnly + msgbox::Information,
                           QStringLiteral("Check for updates"));
        return UpdateCheckEnd::NoServerSet;
    }
    if (source.server_refusal) {
        if (!silent)
            dialogs.MsgBox(*source.server_refusal, msgbox::OKOnly + msgbox::Exclamation,
                           QStringLiteral("Check for updates"));
        return UpdateCheckEnd::ServerRefused;
    }

    const VersionAnswer first_reply = fetch_answer(source, kSoftwareVersionPath);
    if (!first_reply.text) return no_answer(first_reply);
    const ProgramVersion announced = version_of(*first_reply.text);
    view.Label34.clear();
    if (announced.parts() == ProgramVersion{}.parts()) {
        if (silent) {
            view.Label34 = kYes;
        } else if (dialogs.MsgBox(kNewInstallerText, msgbox::YesNo + msgbox::Question,
                                  QStringLiteral("New installation required")) == msgbox::Yes) {
            gotokestranweb(source);
        }
        return UpdateCheckEnd::NewInstallerNeeded;
    }

    const QString installed_database = source.database_version();
    grid.setTextMatrix(UpdateGrid::Database, UpdateGrid::Installed, installed_database);
    const QDate installed_date = installed_date_of(installed_database);
    const VersionAnswer date_reply = fetch_answer(source, kDatabaseVersionPath);
    if (!date_reply.text) return no_answer(date_reply);
    list_row(view, UpdateGrid::Database, installed_date < server_date_of(*date_reply.text),
             *date_reply.text);

    grid.setTextMatrix(UpdateGrid::Software, UpdateGrid::Installed, source.installed.text());
    const VersionAnswer version_reply = fetch_answer(source, kSoftwareVersionPath);
    if (!version_reply.text) return no_answer(version_reply);
    list_row(view, UpdateGrid::Software, source.installed < version_of(*version_reply.text),
             *version_reply.text);
    return UpdateCheckEnd::Checked;
}

}  // namespace

UpdateGrid::UpdateGrid() : MSFlexGrid1(3, 5) {
    const QStringList header{QStringLiteral("Item"), QStringLiteral("Installed version"),
                             QStringLiteral("New version available"),
                             QStringLiteral("Version for download"), QStringLiteral("Download")};
    for (int c = 0; c < header.size(); ++c) MSFlexGrid1.setTextMatrix(Header, c, header[c]);
    MSFlexGrid1.setTextMatrix(Database, Item, QStringLiteral("Database"));
    MSFlexGrid1.setTextMatrix(Software, Item, QStringLiteral("Software Core"));
}

bool UpdateGrid::lists_update() const {
    return MSFlexGrid1.TextMatrix(Database, NewAvailable) == kYes ||
           MSFlexGrid1.TextMatrix(Software, NewAvailable) == kYes || Label34 == kYes;
}

UpdateFetcher network_update_fetcher(QNetworkAccessManager& network, int timeout_ms) {
    return [&network, timeout_ms](const QUrl& url) {
        return update::fetch_and_wait(network, url, "GET", timeout_ms, kMaxReplyBytes);
    };
}

UpdateCheckSource program_update_source(const ProgramState& state, const SettingsStore& store,
                                        QNetworkAccessManager& network) {
    UpdateCheckSource source;
    source.fetch = network_update_fetcher(network);
    const QString address =
        store.GetSetting(settings::kMainApp, settings::kSettings, settings::kUpdateServer.name,
                         settings::kUpdateServer.default_value);
    source.server_set = update::update_server_set(address);
    source.settings_file = settings_file(settings::kMainApp);
    source.server = update::update_server_address(address);
    source.server_refusal = update::update_server_refusal(address, source.settings_file);
    source.database_version = [&state] { return get_core_db_version(state); };
    return source;
}

UpdateCheckEnd checkforupdates(UpdateGrid& view, const UpdateCheckSource& source,
                               DialogService& dialogs, bool silent) {
    try {
        return run_check(view, source, dialogs, silent);
    } catch (const std::exception&) {
        dialogs.MsgBox(kFailedText, msgbox::OKOnly + msgbox::Critical, QStringLiteral("Error"));
        return UpdateCheckEnd::Failed;
    }
}

void gotokestranweb(const UpdateCheckSource& source) {
    if (source.server && source.open_url)
        source.open_url(update::update_server_url(*source.server, kProductPagePath));
}

UpdateOutcome check_for_update(ProgramState& state, const UpdateCheckSource& source,
                               DialogService& dialogs) {
    UpdateOutcome outcome;
    state.silent_update_check = 1;
    outcome.end = checkforupdates(outcome.grid, source, dialogs, true);
    state.silent_update_check = 0;
    outcome.update_available = outcome.grid.lists_update() ? 1 : 2;
    state.update_available = outcome.update_available;
    return outcome;
}

}  // namespace kestran
