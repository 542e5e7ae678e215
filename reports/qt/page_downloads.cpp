#include "page_downloads.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <memory>

#include "page_download.h"

namespace kestran {
namespace {

const QString kFetchedName = QStringLiteral("download");

}  // namespace

PageDownloads::PageDownloads(QWebEnginePage& page, ProgramState& state, SettingsStore& store,
                             DialogService& dialogs)
    : QObject(&page), page_(page), state_(state), store_(store), dialogs_(dialogs) {
    connect(page.profile(), &QWebEngineProfile::downloadRequested, this, &PageDownloads::requested);
}

void PageDownloads::requested(QWebEngineDownloadRequest* request) {
    // The profile is shared by the pages of every window.
    if (request->page() != &page_) return;
    const QString path = ask_download_path(request->downloadFileName(), state_, store_, dialogs_);
    if (path.isEmpty()) {
        request->cancel();
        return;
    }
    // The browser writes a download where it is told, making the name unique beside a file
    // there and leaving what it wrote when it fails: it writes into a folder of its own, and the
    // file is put in place from there only when whole.
    auto fetched = std::make_shared<QTemporaryDir>();
    if (!fetched->isValid()) {
        request->cancel();
        save_download(path, {}, QStringLiteral("No temporary folder: ") + fetched->errorString(),
                      dialogs_);
        return;
    }
    request->setDownloadDirectory(fetched->path());
    request->setDownloadFileName(kFetchedName);
    // An interrupted download may wait to be resumed, unfinished: the first end it reaches,
    // completed, cancelled or interrupted, is the one told.
    auto ended = std::make_shared<QMetaObject::Connection>();
    *ended = connect(
        request, &QWebEngineDownloadRequest::stateChanged, this,
        [this, request, fetched, path, ended](QWebEngineDownloadRequest::DownloadState state) {
            if (state == QWebEngineDownloadRequest::DownloadRequested ||
                state == QWebEngineDownloadRequest::DownloadInProgress)
                return;
            disconnect(*ended);
            QByteArray bytes;
            QString failure;
            if (state == QWebEngineDownloadRequest::DownloadCompleted) {
                QFile file(QDir(fetched->path()).filePath(kFetchedName));
                if (file.open(QIODevice::ReadOnly))
                    bytes = file.readAll();
                else
                    failure = file.errorString();
            } else {
                failure = request->interruptReasonString();
                if (failure.isEmpty()) failure = QStringLiteral("The download was stopped.");
                if (state == QWebEngineDownloadRequest::DownloadInterrupted) request->cancel();
            }
            // Told once the browser has finished with the download: a message waits.
            QTimer::singleShot(0, this, [this, path, bytes, failure, fetched] {
                save_download(path, bytes, failure, dialogs_);
            });
        });
    request->accept();
}

}  // namespace kestran
