#pragma once

namespace kestran {

// The scenario comparison form's splitter, in twips: the panes are laid out in twips as the
// form's design gives them, shown at 15 twips to the pixel.
constexpr int kTwipsPerPixel = 15;
constexpr int kSplitterMargin = 3250;

// Where a dragged splitter goes: `pointer` is the splitter's left edge plus the pointer's offset
// within it, `grab_offset` that offset when the drag began. Within `kSplitterMargin` of either
// edge of the form it stops at the margin.
int splitter_left_after_drag(int form_width, int pointer, int grab_offset);

// The splitter's place when the form is shown or the splitter double-clicked: its centre 100
// twips left of the form's centre line.
int centred_splitter_left(int form_width, int splitter_width);

}  // namespace kestran
