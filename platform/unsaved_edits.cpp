#include "unsaved_edits.h"

namespace kestran {

bool may_replace_edits(DialogService& dialogs, bool edited, const QString& prompt,
                       const std::function<bool()>& save, const std::function<void()>& drop) {
    if (!edited) return true;
    switch (dialogs.MsgBox(prompt, msgbox::YesNoCancel + msgbox::Question,
                           QStringLiteral("Save changes"))) {
        case msgbox::Yes:
            return save();
        case msgbox::No:
            drop();
            return true;
        default:
            return false;
    }
}

}  // namespace kestran
