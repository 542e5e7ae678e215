#pragma once

namespace kestran {

// Twips, the unit the policy window's layout is given in, per screen pixel.
inline constexpr int kTwipsPerPixel = 15;
// Where the splitter (`Picture4`) stands when the window opens, and its width.
inline constexpr int kSplitterStartLeft = 2400;
inline constexpr int kSplitterWidth = 72;

// The splitter's new left edge while it is dragged, all in twips: `x` is the pointer within the
// bar, `grab_x` where the press fell in it. The limits are tested on the pointer's position in
// the window, not on the resulting edge, so in a window narrower than 4600 twips the edge may
// land left of 2300.
int splitter_drag_left(int splitter_left, int x, int grab_x, int window_width);

}  // namespace kestran
