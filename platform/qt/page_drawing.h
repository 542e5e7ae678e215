#pragma once

namespace kestran {

// Sets how the page browsers of the windows draw; called before the application object is made,
// by the program and by every test and benchmark that shows a page browser.
//
// The browsers draw their pages with the processor into the window's own image. Drawn through
// OpenGL, a window holding a browser was composed anew whole at every repaint of any part of it
// (a progress bar's step, a frame of a page): on a display without a graphics card (Xvfb, a
// remote desktop) the copying took most of the window's time during a calculation, and the
// drawing context's memory came on top.
void prepare_page_drawing();

}  // namespace kestran
