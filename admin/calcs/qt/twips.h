#pragma once

#include <QRect>
#include <QSize>
#include <cmath>

namespace kestran {

// The forms' places and sizes are given in twips; the screen counts 15 to a pixel.
constexpr int kTwipsPerPixel = 15;

inline int to_pixels(int twips) {
    return static_cast<int>(std::lround(twips / static_cast<double>(kTwipsPerPixel)));
}
inline QRect from_twips(const QRect& r) {
    return {to_pixels(r.x()), to_pixels(r.y()), to_pixels(r.width()), to_pixels(r.height())};
}
inline QSize from_twips(const QSize& s) { return {to_pixels(s.width()), to_pixels(s.height())}; }

}  // namespace kestran
