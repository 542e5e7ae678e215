#pragma once

namespace kestran::msgbox {

// Added to a message box's style: the button Enter presses, when not the first.
constexpr int DefaultButton2 = 256;
constexpr int DefaultButton3 = 512;

}  // namespace kestran::msgbox
