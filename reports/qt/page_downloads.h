#pragma once

#include <QObject>

#include "dialog_service.h"
#include "program_state.h"
#include "settings_store.h"

class QWebEngineDownloadRequest;
class QWebEnginePage;

namespace kestran {

// The downloads a page of a window asks for (a chart menu's pictures and PDF, made in the page):
// each is given a place through the program's save dialog, fetched by the browser into a
// folder of its own and then put in place whole there (`save_download`), a failure told.
// Without this the browser would let them go nowhere. Lives as long as the page.
class PageDownloads : public QObject {
    Q_OBJECT
  public:
    PageDownloads(QWebEnginePage& page, ProgramState& state, SettingsStore& store,
                  DialogService& dialogs);

  private:
    void requested(QWebEngineDownloadRequest* request);

    QWebEnginePage& page_;
    ProgramState& state_;
    SettingsStore& store_;
    DialogService& dialogs_;
};

}  // namespace kestran
