#include "changes_made_elsewhere.h"

#include "file_stamps.h"
#include "msgbox_default_button.h"

namespace kestran {

bool replace_changes_made_elsewhere(DialogService& dialogs, const QString& changed,
                                    const QString& shown) {
    const QString text =
        QStringLiteral(
            "%1 were changed by another window or program since they were loaded here. Saving "
            "now would replace those changes with the %2 shown here.\n\n"
            "Yes: replace them with the %2 shown here.\n"
            "No: save nothing and go on working.")
            .arg(changed, shown);
    return dialogs.MsgBox(text, msgbox::YesNo + msgbox::Exclamation + msgbox::DefaultButton2,
                          kFileChangedTitle) == msgbox::Yes;
}

bool save_record_over_changes_elsewhere(DialogService& dialogs, const QString& what,
                                        const std::function<bool(bool edits_win)>& write) {
    if (write(false)) return true;
    if (!replace_changes_made_elsewhere(
            dialogs, QStringLiteral("Fields of %1 you edited").arg(what), QStringLiteral("values")))
        return false;
    return write(true);
}

}  // namespace kestran
