#include "variation_limits.h"

#include "dialog_service.h"

namespace kestran {

bool accept_modifier_count(DialogService& dialogs, int modifiers) {
    if (modifiers <= kMaxVaryingModifiers) return true;
    dialogs.MsgBox(kTooManyModifiersText, msgbox::OKOnly + msgbox::Critical, kCannotProceedTitle);
    return false;
}

bool accept_variation_rows(DialogService& dialogs, long long rows) {
    if (rows > kMaxVariationRows) {
        dialogs.MsgBox(kTooManyRowsText, msgbox::OKOnly + msgbox::Critical, kCannotProceedTitle);
        return false;
    }
    if (rows <= kConfirmVariationRows) return true;
    return dialogs.MsgBox(kManyRowsQuestion, msgbox::YesNo + msgbox::Critical,
                          kCombinationsTitle) == msgbox::Yes;
}

}  // namespace kestran
