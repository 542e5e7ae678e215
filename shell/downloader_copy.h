#pragma once

#include <QString>

#include "dialog_service.h"
#include "update_verifier.h"

namespace kestran {

inline const QString kDownloaderName = QStringLiteral("KESTRAN_Downloader");

// The numbers of the copy's failure messages ("Error: N: ...").
enum class DownloaderCopyError { NotSigned = 1, CopyFailed = 2 };

// Puts the new update downloader that an update left in the graphics folder over the one in the
// program folder. Nothing happens when none waits there. The copy is installed only when the
// signed manifest beside it lists it, and replaces the old program in one step, so a failure
// leaves the old one as it was; the waiting copy stays where it is. A failure is shown as one
// message "Error: N: text".
void copy_downloader_to_app_folder(const QString& program_folder,
                                   const update::UpdateVerifier& verifier, DialogService& dialogs);

}  // namespace kestran
