#include "unsaved_edits.h"

namespace kestran {

bool may_replace_edits(DialogService& dialogs, bool edited, const QString& prompt,
                       const std::function<bool()>& save, const std::function<void()>& drop,
                       const QString& title) {
    if (!edited) return true;
    switch (dialogs.MsgBox(prompt, msgbox::YesNoCancel + msgbox::Question, title)) {
        case msgbox::Yes:
            return save();
        case msgbox::No:
            drop();
            return true;
        default:
            return false;
    }
}

int place_among_alike(const ListModel& list, int index) {
    int place = 0;
    for (int i = 0; i < index; ++i)
        if (list.ItemData(i) == list.ItemData(index) && list.List(i) == list.List(index)) ++place;
    return place;
}

bool choose_after_question(ListModel& list, int index, const std::function<bool()>& may_leave) {
    if (index == list.ListIndex()) return true;
    if (index < 0 || index >= list.ListCount()) return false;
    const long data = list.ItemData(index);
    const QString text = list.List(index);
    int place = place_among_alike(list, index);
    if (!may_leave()) return false;
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.ItemData(i) == data && list.List(i) == text && place-- == 0) {
            list.setListIndex(i);
            break;
        }
    return true;
}

}  // namespace kestran
