#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "dialog_service.h"
#include "grid.h"
#include "update_verifier.h"

namespace kestran::update {
class Fetch;
struct FetchResult;
}  // namespace kestran::update

namespace kestran::downloader {

class ItemTransfer;

// The mark of a fetched row in grid column 2.
inline const QString kTick = QString(QChar(0x2714));

namespace column {
constexpr int Description = 1;
constexpr int State = 2;
constexpr int Remote = 3;
constexpr int Target = 4;
// Why a row was not fetched: unavailable in the size query, refused or failed in the run.
constexpr int Reason = 5;
}  // namespace column

struct ProgressBar {
    double Min = 0;
    double Max = 100;
    double Value = 0;
};

// An entry of the command list: "Download", "Pause / cancel", "Close".
struct CommandItem {
    QString Text;
    QString Key;
    bool Ghosted = false;
};

// Everything the download window does, without a widget: the item grid, the labels and bars,
// the command list with its click protocol, the probe, the size query, the transfers with
// pause and cancel, the verified installs and the close sequence. The window shows these
// fields and forwards its events; `changed` asks it to show them again.
class Downloader : public QObject {
    Q_OBJECT
  public:
    using StartProgram = std::function<bool(const QString& program, const QStringList& args)>;
    struct Setup {
        QString program_folder;
        bool server_set = true;      // false: the settings name no update server at all
        QString settings_file;       // where the server's address is set
        std::optional<QUrl> server;  // the update server's base address, when one may be used
        std::optional<QString> server_refusal;  // why the address set cannot be used
        update::UpdateVerifier verifier{QByteArray()};
        DialogService* dialogs = nullptr;
        StartProgram start_program;
        QChar decimal_separator = QLatin1Char('.');
        int timeout_ms = 30000;  // for the probe and size queries; for a transfer, without data
    };
    explicit Downloader(Setup setup);
    ~Downloader() override;

    // The window's caption without the progress suffix.
    static QString base_caption();

    // Start: the load handler, the list of selected items (database, software, updator) with
    // their sizes and totals.
    void load();
    void fill_download_list(const std::array<bool, 3>& selected);
    // 1 when the probe's address answers with a body; 0 without an answer, and for an answer
    // that is a redirect not followed or has no body, which the load names as the server's.
    int internetcheck();
    void getdownloadsize();

    void listv1(int mode);
    void action1(int item);
    void download();

    // The list's click protocol: a command runs when the button is released over an item that
    // was clicked, or on Enter.
    void set_selected_item(int index) { selected_item = index; }
    void mouse_down() { mouse_pressed = true; }
    void item_click();
    void mouse_up();
    void key_press(int character);

    // Layout: how many item rows the grid shows at once, from its height and its header row's.
    void Sizecontrols(int grid_height, int row_height);

    // The hidden test button: a GET request for the address in `Text1`, whose reply is not
    // used; the button is disabled by it.
    void Command1_click();

    // The close sequence (close box or "Close"): during a download the pause question and the
    // window stays; otherwise the restart question. True when the program ends.
    bool close_window();

    // The controls the window shows.
    Grid MSFlexGrid1{6, 8};
    QString Caption, Label1, Label5, Label6, Label7 = QStringLiteral("0"), Label8, Label9, Label10,
                                             Label11, Text1, Text2;
    ProgressBar ProgressBar1, ProgressBar2;
    std::vector<CommandItem> ListView1;
    int selected_item = 1;    // 1 to 3
    int top_row = 1;          // the grid's first row in view
    int highlighted_row = 0;  // the row being fetched
    bool busy_cursor = false;
    bool Command1_enabled = true;

    // Window state.
    bool is_downloading = false;
    bool cancel_requested = false;
    int visible_rows = 1;
    bool mouse_pressed = false;
    bool click_pending = false;

  signals:
    void changed();
    // The close sequence has run to its end: the program ends.
    void ended();

  private:
    QString number_text(double value, int decimals) const;
    QUrl server_url(const QString& path) const;
    double total_kb() const;
    void pause_question();
    void cancel_run();
    void when_released(std::function<void()> step);
    void fetch_manifest();
    void next_row(int row);
    void start_item(int row);
    void show_progress(qint64 written);
    void item_done(int row, bool ok, const QString& reason);
    bool install(int row, const QString& part, QString& reason);
    bool install_database(const QString& part, QString& reason);
    bool install_downloader(const QString& part, const QString& target, QString& reason);
    void row_failed(int row, const QString& reason);
    QString size_refusal(const update::FetchResult& reply) const;
    QString not_fetched(int row) const;
    void complete();
    void delete_archives();

    Setup setup_;
    QNetworkAccessManager network_;
    QPointer<ItemTransfer> transfer_;
    QPointer<update::Fetch> fetch_reply_;
    QPointer<update::Fetch> test_reply_;
    // The probe's answer when it was not counted as being online.
    std::optional<QString> probe_answer_;
    // Why the update's signed list, or its signature, was not read from the server.
    QString manifest_failure_;
    std::optional<update::Manifest> manifest_;
    QByteArray manifest_text_, signature_text_;
    QStringList missing_;
    bool paused_ = false;
    std::function<void()> deferred_;
};

}  // namespace kestran::downloader
