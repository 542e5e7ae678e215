#pragma once

#include <QByteArray>
#include <QString>

#include "dialog_service.h"
#include "program_state.h"
#include "settings_store.h"

namespace kestran {

// A file a page makes for the user to keep (a chart's picture or PDF from its menu), saved as
// every other file of the program is.

// Where it goes: asked through the save dialog, in the folder last used, proposing the page's
// name for it; the folder is remembered. Empty when the user cancelled.
QString ask_download_path(const QString& proposed_name, ProgramState& state, SettingsStore& store,
                          DialogService& dialogs);

// Puts `bytes` in place whole at `path`, or, when `failure` says why they never came, writes
// nothing. A failure of either kind is told in one message naming the file and why; a file that
// was there keeps its bytes. True when the file was saved.
bool save_download(const QString& path, const QByteArray& bytes, const QString& failure,
                   DialogService& dialogs);

}  // namespace kestran
