#pragma once

class QDialog;
class QWidget;

namespace kestran {

// Enter typed in a box of `dialog` does what that box's own handler does, and nothing when it has
// none: no button of the dialog answers the key as a default button would, so Enter never runs a
// command the user did not ask for or drops what they typed. Enter (the main key or the keypad's)
// on a button that has the focus presses that button as Space does: down on the key's press, the
// command on its release, once however long the key is held, and not when the focus left the
// button meanwhile. A question the command asks so opens once the key is up, and no repeat of the
// key answers it. Tab leaves the dialog's multi-line boxes and grids (`let_tab_leave_boxes`) and
// goes through the controls as the screen shows them (`follow_screen_with_tab`).
// Called once the dialog has built its buttons, boxes and grids.
void keep_enter_in_boxes(QDialog& dialog);

// Tab and Shift+Tab leave each multi-line text box and each list, tree and grid of `window` for
// the next or the previous control, as from a one-line box, so that a form is gone through by
// keyboard; an edit open over a grid's cell keeps its own Tab. No key types a tab character into
// a multi-line box: Tab held with Ctrl or Alt does nothing there. Called once the window has built
// them.
void let_tab_leave_boxes(QWidget& window);

}  // namespace kestran
