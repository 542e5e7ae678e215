#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "grid.h"
#include "http_fetch.h"
#include "program_version.h"

class QNetworkAccessManager;

namespace kestran {

class DialogService;
class SettingsStore;
struct ProgramState;

// The version files on the update server and the product's web page, under the server's base
// address.
inline const QString kSoftwareVersionPath =
    QStringLiteral("/olmu/kestran/downloads/kestran_version115.csv");
inline const QString kDatabaseVersionPath =
    QStringLiteral("/olmu/kestran/downloads/kestran_db_version115.csv");
inline const QString kProductPagePath = QStringLiteral("/olmu/kestran/software.htm");

// Fetches one address's body. The program's fetcher gives up after a time-out, so a dead
// network never holds the window.
using UpdateFetcher = std::function<update::FetchResult(const QUrl&)>;
UpdateFetcher network_update_fetcher(QNetworkAccessManager& network, int timeout_ms = 10000);

// The update grid `MSFlexGrid1` of the updates tab, with the hidden label `Label34` ("YES" when
// only a new installer can update the program) and the visibility of the hint `Label7`.
struct UpdateGrid {
    enum Row { Header = 0, Database = 1, Software = 2 };
    enum Column { Item = 0, Installed = 1, NewAvailable = 2, ForDownload = 3, Download = 4 };

    UpdateGrid();
    // "YES" in column 2 of either row or in `Label34`.
    bool lists_update() const;

    Grid MSFlexGrid1;
    QString Label34;
    bool Label7_visible = false;
};

// Where a check gets its facts; tests hand in their own.
struct UpdateCheckSource {
    UpdateFetcher fetch;
    bool server_set = true;                     // false: the settings name no server at all
    QString settings_file;                      // where the server's address is set
    std::optional<QUrl> server;                 // none: no server may be asked
    std::optional<QString> server_refusal;      // why the address set cannot be used
    std::function<QString()> database_version;  // the installed core database's date text
    ProgramVersion installed = ProgramVersion::of_build();
    std::function<void(const QUrl&)> open_url;  // the product's web page
};

// The program's source: the server address of the settings, the core database's version.
UpdateCheckSource program_update_source(const ProgramState& state, const SettingsStore& store,
                                        QNetworkAccessManager& network);

enum class UpdateCheckEnd {
    Checked,
    NoServerSet,
    ServerRefused,
    CannotConnect,
    ServerAnswered,
    NewInstallerNeeded,
    Failed
};

// `checkforupdates`: fills the grid's rows, `Label34` and `Label7` from the server's two version
// files. Cells of steps a check does not reach keep what they held. Without a server in the
// settings, or with an address that cannot be used, it asks nothing and says so, naming where
// the server is set. A server that cannot be reached (no reply at all) cannot connect; one that
// answers with anything but a version file (an error status, a redirect not followed or
// without end, an empty or overlong body) has its answer named with the address asked
// (`update::server_answer_text`). Silent mode shows no message except the failure message of a
// reply that cannot be read.
UpdateCheckEnd checkforupdates(UpdateGrid& view, const UpdateCheckSource& source,
                               DialogService& dialogs, bool silent);

// `gotokestranweb`: the product's page on the update server's host.
void gotokestranweb(const UpdateCheckSource& source);

// The silent check of the first welcome page: its grid and end, and the `update_available`
// value it gives (1 an update or a new installer is listed, 2 nothing is), which it also sets in
// the program state; `silent_update_check` is 1 while it runs. Only this check is silent: one the
// user asks for while it waits for the server runs inside that wait, yet tells its outcome.
struct UpdateOutcome {
    UpdateGrid grid;
    UpdateCheckEnd end = UpdateCheckEnd::Checked;
    int update_available = 2;
};
UpdateOutcome check_for_update(ProgramState& state, const UpdateCheckSource& source,
                               DialogService& dialogs);

}  // namespace kestran
