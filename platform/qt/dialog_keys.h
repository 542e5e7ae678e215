#pragma once

class QDialog;

namespace kestran {

// Enter typed in a box of `dialog` does what that box's own handler does, and nothing when it has
// none: no button of the dialog answers the key as a default button would, so Enter never runs a
// command the user did not ask for or drops what they typed. Enter (the main key or the keypad's)
// on a button that has the focus presses that button, as Space does. Called once the dialog has
// built its buttons.
void keep_enter_in_boxes(QDialog& dialog);

}  // namespace kestran
