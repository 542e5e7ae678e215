#pragma once

namespace kestran {

// Window measures are kept in twips, as the layout rules give them: 15 twips to a pixel at the
// usual 96 dots per inch.
constexpr int kTwipsPerPixel = 15;
constexpr int px(int twips) { return twips / kTwipsPerPixel; }
constexpr int twips(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace kestran
