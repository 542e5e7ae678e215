#pragma once

class QDialog;

namespace kestran {

// Enter in a text box runs that box's own search; no button of the form answers it as a
// default button would.
void keep_enter_in_boxes(QDialog& dialog);

}  // namespace kestran
