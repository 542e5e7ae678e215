#include "split_report_layout.h"

namespace kestran {

int splitter_left_after_drag(int form_width, int pointer, int grab_offset) {
    if (pointer < kSplitterMargin) return kSplitterMargin;
    if (pointer > form_width - kSplitterMargin) return form_width - kSplitterMargin;
    return pointer - grab_offset;
}

int centred_splitter_left(int form_width, int splitter_width) {
    return form_width / 2 - splitter_width / 2 - 100;
}

}  // namespace kestran
