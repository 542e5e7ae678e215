#include "splitter_rule.h"

namespace kestran {

namespace {
constexpr int kSplitterMargin = 2300;
}

int splitter_drag_left(int splitter_left, int x, int grab_x, int window_width) {
    const int pointer = splitter_left + x;
    if (pointer < kSplitterMargin) return kSplitterMargin;
    if (pointer > window_width - kSplitterMargin) return window_width - kSplitterMargin;
    return pointer - grab_x;
}

}  // namespace kestran
