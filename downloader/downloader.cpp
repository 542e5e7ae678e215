#include "downloader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <algorithm>
#include <cmath>

#include "database_archive.h"
#include "download_items.h"
#include "file_install.h"
#include "http_fetch.h"
#include "item_transfer.h"
#include "number_text.h"
#include "update_server.h"

namespace kestran::downloader {
using update::fetch;
using update::fetch_and_wait;
using update::FetchResult;

namespace {
const QString kPauseText = QStringLiteral(
    "Download Paused. Click on OK to resume the download or Cancel to stop the download");
const QString kPauseTitle = QStringLiteral("Download Paused");
const QString kMissingText = QStringLiteral(
    "An error occurred and one or more files were not downloaded. Review the files that were "
    "downloaded and if you still want the missing files try downloading them again.");
const QString kUnavailableText = QStringLiteral(
    "These files are not available from the update server, so they were not downloaded:");
const QString kNoKeyText = QStringLiteral(
    "This copy of the KESTRAN Downloader has no update key, so it cannot check or install any "
    "update.");
const QString kUnlistedText = QStringLiteral("The file does not match the update's signed list");
// The manifest and its signature are a few lines; anything longer is not ours.
constexpr qint64 kMaxManifestBytes = 1 << 20;
constexpr qint64 kMaxProbeBytes = 1 << 20;

// Why a request was not answered with success: what the server did, or why no answer came.
QString fetch_failure(const FetchResult& reply) {
    if (reply.succeeded()) return {};
    return reply.server_answer.value_or(reply.error);
}
}  // namespace

Downloader::Downloader(Setup setup) : setup_(std::move(setup)) {
    network_.setAutoDeleteReplies(false);
}

Downloader::~Downloader() {
    if (transfer_) transfer_->disconnect(this);
    for (update::Fetch* request : {fetch_reply_.data(), test_reply_.data()}) {
        if (request) request->cancel();
    }
}

QString Downloader::base_caption() {
    return QStringLiteral("KESTRAN Downloader (") + QStringLiteral(KESTRAN_VERSION_TEXT) +
           QLatin1Char(')');
}

QString Downloader::number_text(double value, int decimals) const {
    return format_number(round_half_even(value, decimals), setup_.decimal_separator);
}

QUrl Downloader::server_url(const QString& path) const {
    return setup_.server ? update::update_server_url(*setup_.server, path) : QUrl(path);
}

double Downloader::total_kb() const { return Label7.toDouble(); }

void Downloader::load() {
    listv1(1);
    MSFlexGrid1.setRows(6);
    MSFlexGrid1.setCols(8);
    MSFlexGrid1.setTextMatrix(0, 0, QStringLiteral("Select"));
    MSFlexGrid1.setTextMatrix(0, column::Description, QStringLiteral("Description"));
    MSFlexGrid1.setTextMatrix(0, column::State, QStringLiteral("Downloaded"));
    Caption = base_caption();
    Label7 = QStringLiteral("0");
    if (!setup_.server_set) {
        // Nothing can be fetched, and the program has nothing new to restart into.
        setup_.dialogs->MsgBox(update::no_update_server_text(setup_.settings_file),
                               msgbox::OKOnly + msgbox::Information,
                               QStringLiteral("Cannot proceed"));
        ListView1[0].Ghosted = true;
    } else if (setup_.server_refusal) {
        setup_.dialogs->MsgBox(*setup_.server_refusal, msgbox::OKOnly + msgbox::Exclamation,
                               QStringLiteral("Cannot proceed"));
        ListView1[0].Ghosted = true;
    } else if (internetcheck() == 0) {
        // A server that answered is named with what it did, not blamed on the connection.
        setup_.dialogs->MsgBox(
            probe_answer_.value_or(
                QStringLiteral("Unable connect to the internet. Please check your connection.")),
            msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Cannot proceed"));
    }
    emit changed();
}

void Downloader::fill_download_list(const std::array<bool, 3>& selected) {
    load();
    MSFlexGrid1.setRows(1);
    for (std::size_t i = 0; i < selected.size(); ++i) {
        if (!selected[i]) continue;
        const DownloadItem& item = download_items()[i];
        const int row = MSFlexGrid1.Rows();
        MSFlexGrid1.setRows(row + 1);
        MSFlexGrid1.setTextMatrix(row, column::Description, item.description);
        MSFlexGrid1.setTextMatrix(row, column::Remote, item.remote);
        MSFlexGrid1.setTextMatrix(row, column::Target,
                                  QDir(setup_.program_folder).filePath(item.local_target));
    }
    getdownloadsize();
    Label10 =
        QStringLiteral("Total: ") + number_text(total_kb() / 1000, 1) + QStringLiteral(" MB  ");
    Label11 = QStringLiteral("  %1 files").arg(MSFlexGrid1.Rows() - 1);
    emit changed();
}

int Downloader::internetcheck() {
    if (!setup_.server) return 0;
    const FetchResult reply =
        fetch_and_wait(network_, server_url(kProbePath), "GET", setup_.timeout_ms, kMaxProbeBytes);
    // Any answer with a body is being online, an error page too; a redirect not followed leads
    // elsewhere, where nothing was asked.
    const bool redirect = reply.status >= 300 && reply.status <= 399;
    const bool online = reply.answered && !redirect && !reply.body.isEmpty();
    probe_answer_.reset();
    if (!online) probe_answer_ = reply.server_answer;
    return online ? 1 : 0;
}

void Downloader::getdownloadsize() {
    for (int row = 1; row < MSFlexGrid1.Rows(); ++row) {
        Text1 = server_url(kDownloadPath + MSFlexGrid1.TextMatrix(row, column::Remote).trimmed())
                    .toString();
        Label8.clear();
        QString refusal = QStringLiteral("No update server address is set");
        if (setup_.server) {
            // Only the headers are asked for; an error page's length is no item's size.
            const FetchResult reply =
                fetch_and_wait(network_, QUrl(Text1), "HEAD", setup_.timeout_ms, 0);
            if (reply.succeeded() && reply.length) {
                Label8 = QString::number(*reply.length);
                Label7 = QString::number(total_kb() + round_half_even(*reply.length / 1000.0, 0));
            }
            refusal = size_refusal(reply);
        }
        if (Label8.isEmpty()) Label8 = QStringLiteral("0");
        if (Label8.toLongLong() < 1000) {
            Label8 = QStringLiteral("0");
            MSFlexGrid1.setTextMatrix(row, column::State, QStringLiteral("Unavailable"));
            MSFlexGrid1.setTextMatrix(row, column::Reason, refusal);
        }
        MSFlexGrid1.setTextMatrix(
            row, column::Description,
            MSFlexGrid1.TextMatrix(row, column::Description) + QStringLiteral(" (") +
                number_text(Label8.toLongLong() / 1e6, 3) + QStringLiteral(" MB)"));
    }
}

// Why a size query's answer makes its item unavailable.
QString Downloader::size_refusal(const FetchResult& reply) const {
    if (reply.server_answer) return *reply.server_answer;
    if (!reply.succeeded())
        return QStringLiteral("The file's size could not be read from the update server: %1")
            .arg(reply.error);
    if (!reply.length) return QStringLiteral("The update server gave no size for the file");
    return QStringLiteral("The update server gives the file a size of only %1 bytes")
        .arg(*reply.length);
}

void Downloader::listv1(int mode) {
    const QString first =
        mode == 2 ? QStringLiteral("Resume Download") : QStringLiteral("Download");
    ListView1 = {{first, QStringLiteral("Rot1")},
                 {QStringLiteral("Pause / cancel"), QStringLiteral("Rot2")},
                 {QStringLiteral("Close"), QStringLiteral("Rot3")}};
    emit changed();
}

void Downloader::action1(int item) {
    if (selected_item >= 1 && selected_item <= int(ListView1.size()) &&
        ListView1[selected_item - 1].Ghosted) {
        return;
    }
    switch (item) {
        case 1:
            download();
            break;
        case 2:
            if (is_downloading) pause_question();
            break;
        case 3:
            close_window();
            break;
        default:
            break;
    }
}

void Downloader::item_click() {
    if (mouse_pressed) {
        mouse_pressed = false;
        click_pending = true;
    }
}

void Downloader::mouse_up() {
    mouse_pressed = false;
    if (click_pending) {
        click_pending = false;
        action1(selected_item);
    }
}

void Downloader::key_press(int character) {
    if (character == 13) action1(selected_item);
}

void Downloader::Sizecontrols(int grid_height, int row_height) {
    if (row_height <= 0) return;
    visible_rows = int(round_half_even(double(grid_height) / row_height, 0)) - 2;
    if (visible_rows < 1) visible_rows = 1;
    if (visible_rows > MSFlexGrid1.Rows() - 1) visible_rows = MSFlexGrid1.Rows() - 1;
}

bool Downloader::close_window() {
    if (is_downloading) {
        pause_question();
        return false;
    }
    if (!setup_.server_set) {
        emit ended();
        return true;
    }
    const int answer =
        setup_.dialogs->MsgBox(QStringLiteral("Would you like to restart the KESTRAN Software?"),
                               msgbox::YesNoCancel, QStringLiteral("KESTRAN Software Restart"));
    if (answer == msgbox::Cancel) return false;
    if (answer == msgbox::Yes && setup_.start_program) {
        setup_.start_program(QDir(setup_.program_folder).filePath(QStringLiteral("KESTRAN_DB1")),
                             {});
    }
    emit ended();
    return true;
}

// The transfer stands still while the question is open: no byte is read, and a step that
// becomes due waits for the answer.
void Downloader::pause_question() {
    paused_ = true;
    if (transfer_) transfer_->hold(true);
    const int answer =
        setup_.dialogs->MsgBox(kPauseText, msgbox::OKCancel + msgbox::Question, kPauseTitle);
    if (answer == msgbox::Cancel) {
        cancel_requested = true;
        cancel_run();
        return;
    }
    paused_ = false;
    if (transfer_) transfer_->hold(false);
    if (deferred_) std::exchange(deferred_, nullptr)();
}

void Downloader::when_released(std::function<void()> step) {
    if (paused_) {
        deferred_ = std::move(step);
    } else {
        step();
    }
}

void Downloader::cancel_run() {
    paused_ = false;
    deferred_ = nullptr;
    if (transfer_) {
        transfer_->disconnect(this);
        transfer_->abort();
        transfer_->deleteLater();
    }
    if (fetch_reply_) fetch_reply_->cancel();
    is_downloading = false;
    listv1(2);
    // The caption and the percentages keep the texts they had when the run was stopped, so
    // the window still shows how far it got; the status line says it was cancelled.
    Label1 = QStringLiteral("Download cancelled");
    busy_cursor = false;
    emit changed();
}

void Downloader::download() {
    if (MSFlexGrid1.Rows() <= 1) return;
    ProgressBar1.Value = 0;
    if (total_kb() > 0) ProgressBar2.Max = total_kb();
    is_downloading = true;
    cancel_requested = false;
    busy_cursor = true;
    ListView1[0].Ghosted = true;
    ListView1[2].Ghosted = true;
    missing_.clear();
    manifest_.reset();
    emit changed();
    fetch_manifest();
}

// Nothing is installed unless the server's manifest carries a valid signature; without one
// every row fails and stays unticked.
void Downloader::fetch_manifest() {
    manifest_failure_.clear();
    if (!setup_.verifier.has_key()) {
        setup_.dialogs->MsgBox(kNoKeyText, msgbox::OKOnly + msgbox::Exclamation,
                               QStringLiteral("Cannot proceed"));
        next_row(1);
        return;
    }
    if (!setup_.server) {
        next_row(1);
        return;
    }
    fetch_reply_ = fetch(
        network_, server_url(kDownloadPath + update::kManifestName), "GET", setup_.timeout_ms,
        kMaxManifestBytes, [this](const FetchResult& text) {
            when_released([this, text] {
                manifest_text_ = text.succeeded() ? text.body : QByteArray();
                manifest_failure_ = fetch_failure(text);
                fetch_reply_ = fetch(
                    network_, server_url(kDownloadPath + update::kSignatureName), "GET",
                    setup_.timeout_ms, kMaxManifestBytes, [this](const FetchResult& signature) {
                        when_released([this, signature] {
                            signature_text_ = signature.succeeded() ? signature.body : QByteArray();
                            if (manifest_failure_.isEmpty())
                                manifest_failure_ = fetch_failure(signature);
                            manifest_ = setup_.verifier.verify(manifest_text_, signature_text_);
                            next_row(1);
                        });
                    });
            });
        });
}

void Downloader::next_row(int row) {
    for (; row < MSFlexGrid1.Rows(); ++row) {
        if (visible_rows > 1 && row > visible_rows) top_row = row - visible_rows;
        if (MSFlexGrid1.TextMatrix(row, column::State).isEmpty()) {
            start_item(row);
            return;
        }
    }
    complete();
}

void Downloader::start_item(int row) {
    const QString remote = MSFlexGrid1.TextMatrix(row, column::Remote);
    highlighted_row = row;
    Text2 = remote.endsWith(QLatin1String("zip")) ? QDir(setup_.program_folder).filePath(remote)
                                                  : MSFlexGrid1.TextMatrix(row, column::Target);
    Text1 = server_url(kDownloadPath + remote).toString();
    ProgressBar1.Value = 0;
    emit changed();
    if (!manifest_) {
        const QString unverified =
            QStringLiteral("The update's signed list of files could not be verified");
        row_failed(row, manifest_failure_.isEmpty()
                            ? unverified
                            : unverified + QStringLiteral(": ") + manifest_failure_);
        next_row(row + 1);
        return;
    }
    // The signed size bounds what is written, so no server can fill the disk; and nothing is
    // written through a program subfolder planted as a link to another folder.
    const update::ManifestItem* listed = manifest_->find(remote);
    const QString folder = QFileInfo(Text2).absolutePath();
    QString refusal;
    if (listed == nullptr) {
        refusal = kUnlistedText;
    } else if (update::linked_folder_below(setup_.program_folder, folder)) {
        refusal = QStringLiteral("The folder %1 is a link").arg(folder);
    }
    if (!refusal.isEmpty()) {
        row_failed(row, refusal);
        next_row(row + 1);
        return;
    }
    transfer_ = new ItemTransfer(network_, QUrl(Text1.trimmed()), update::part_path_of(Text2),
                                 listed->size, setup_.timeout_ms, this);
    connect(transfer_, &ItemTransfer::length_known, this, [this](qint64 bytes) {
        if (bytes > 0) ProgressBar1.Max = double(bytes);
    });
    connect(transfer_, &ItemTransfer::progress, this, &Downloader::show_progress);
    connect(transfer_, &ItemTransfer::done, this, [this, row](bool ok, const QString& reason) {
        when_released([this, row, ok, reason] { item_done(row, ok, reason); });
    });
}

void Downloader::show_progress(qint64 written) {
    // A bar cannot go past its maximum; without a length from the server it stands still.
    if (written <= ProgressBar1.Max) ProgressBar1.Value = double(written);
    Label1 = QStringLiteral("Downloaded ") + number_text(written / 1e6, 1) + QStringLiteral(" MB");
    if (ProgressBar1.Max > 0) {
        Label5 = number_text(ProgressBar1.Value / ProgressBar1.Max * 100, 0) + QLatin1Char('%');
    }
    if (ProgressBar2.Max > 0) {
        Label6 = number_text(ProgressBar2.Value / ProgressBar2.Max * 100, 1) + QLatin1Char('%');
    }
    Caption = base_caption() + QStringLiteral(" - Downloading files ") + Label6;
    Label9 = QStringLiteral("Downloaded ") + number_text(ProgressBar2.Value / 1000, 1) +
             QStringLiteral(" MB out of ") + number_text(total_kb() / 1000, 1) +
             QStringLiteral(" MB");
    emit changed();
}

void Downloader::item_done(int row, bool ok, const QString& reason) {
    if (transfer_) transfer_->deleteLater();
    const QString part = update::part_path_of(Text2);
    QString why = reason;
    if (ok && !manifest_->lists_file(MSFlexGrid1.TextMatrix(row, column::Remote), part)) {
        QFile::remove(part);
        ok = false;
        why = kUnlistedText;
    }
    if (ok && !install(row, part, why)) ok = false;
    if (!ok) {
        row_failed(row, why);
    } else {
        MSFlexGrid1.setTextMatrix(row, column::State, kTick);
        MSFlexGrid1.setTextMatrix(row, column::Reason, QString());
        ProgressBar2.Value =
            std::min(ProgressBar2.Value + ProgressBar1.Value / 1000, ProgressBar2.Max);
    }
    emit changed();
    next_row(row + 1);
}

bool Downloader::install(int row, const QString& part, QString& reason) {
    const QString remote = MSFlexGrid1.TextMatrix(row, column::Remote);
    if (remote.endsWith(QLatin1String("zip"))) return install_database(part, reason);
    const QString target = MSFlexGrid1.TextMatrix(row, column::Target);
    if (remote == download_items()[2].remote) return install_downloader(part, target, reason);
    if (!update::make_executable(part) || !update::replace_with(part, target)) {
        QFile::remove(part);
        reason = QStringLiteral("Cannot replace %1").arg(target);
        return false;
    }
    return true;
}

bool Downloader::install_database(const QString& part, QString& reason) {
    if (!update::replace_with(part, Text2)) {
        reason = QStringLiteral("Cannot write %1").arg(Text2);
        return false;
    }
    Label1 = QStringLiteral("Unzipping");
    emit changed();
    const ArchiveInstall result =
        unzip_to_dbases(Text2, QDir(setup_.program_folder).filePath(QStringLiteral("dbases")));
    if (!result.ok) {
        reason = result.reason;
        return false;
    }
    return true;
}

// The new downloader waits in its folder with the manifest and signature it was checked
// against, so the main program can check it again before it installs it.
bool Downloader::install_downloader(const QString& part, const QString& target, QString& reason) {
    const QDir folder = QFileInfo(target).dir();
    auto write_beside = [&](const QString& name, const QByteArray& bytes) {
        return update::write_over(folder.filePath(name), bytes);
    };
    const bool ok = write_beside(update::kManifestName, manifest_text_) &&
                    write_beside(update::kSignatureName, signature_text_) &&
                    update::make_executable(part) && update::replace_with(part, target);
    if (!ok) {
        QFile::remove(part);
        reason = QStringLiteral("Cannot write %1").arg(target);
    }
    return ok;
}

void Downloader::row_failed(int row, const QString& reason) {
    MSFlexGrid1.setTextMatrix(row, column::Reason, reason);
    missing_ << not_fetched(row);
    Label1 = reason;
}

QString Downloader::not_fetched(int row) const {
    return MSFlexGrid1.TextMatrix(row, column::Description) + QStringLiteral(": ") +
           MSFlexGrid1.TextMatrix(row, column::Reason);
}

void Downloader::complete() {
    Label9 = QStringLiteral("Downloaded ") + number_text(ProgressBar2.Value / 1000, 1) +
             QStringLiteral(" MB out of ") + number_text(total_kb() / 1000, 1) +
             QStringLiteral(" MB");
    ListView1[1].Ghosted = false;
    ListView1[2].Ghosted = false;
    QStringList unavailable;
    for (int row = 1; row < MSFlexGrid1.Rows(); ++row) {
        if (MSFlexGrid1.TextMatrix(row, column::State) == QLatin1String("Unavailable"))
            unavailable << not_fetched(row);
    }
    // A run that left files behind says which and why, where the completion would hide it.
    const QStringList left = missing_ + unavailable;
    Label1 = left.isEmpty() ? QStringLiteral("Download Complete")
                            : QStringLiteral("Not downloaded: ") + left.join(QStringLiteral("; "));
    Label6 = QStringLiteral("100%");
    // Before the message, which would otherwise show beside a caption still downloading.
    Caption = base_caption();
    emit changed();
    if (!left.isEmpty()) {
        QStringList parts;
        if (!missing_.isEmpty())
            parts << kMissingText + QStringLiteral("\n\n") + missing_.join('\n');
        if (!unavailable.isEmpty())
            parts << kUnavailableText + QStringLiteral("\n\n") + unavailable.join('\n');
        setup_.dialogs->MsgBox(parts.join(QStringLiteral("\n\n")),
                               msgbox::OKOnly + msgbox::Information,
                               QStringLiteral("Missing files"));
        if (!missing_.isEmpty()) ListView1[0].Ghosted = false;
    }
    busy_cursor = false;
    is_downloading = false;
    delete_archives();
    emit changed();
}

// Every archive in the program folder goes at the end of a run, also one whose database could
// not be installed: an archive that failed its checks is never kept.
void Downloader::delete_archives() {
    const QDir folder(setup_.program_folder);
    for (const QString& name : folder.entryList({QStringLiteral("*.zip")}, QDir::Files))
        QFile::remove(folder.filePath(name));
}

void Downloader::Command1_click() {
    Command1_enabled = false;
    emit changed();
    test_reply_ = fetch(network_, QUrl(Text1.trimmed()), "GET", setup_.timeout_ms, kMaxProbeBytes,
                        [](const FetchResult&) {});
}

}  // namespace kestran::downloader
