#include "window_icons.h"

namespace kestran {

WindowIcons::WindowIcons(std::function<QIcon(int image)> make) : make_(std::move(make)) {}

const QIcon& WindowIcons::operator()(int image) {
    auto found = made_.find(image);
    if (found == made_.end()) found = made_.emplace(image, make_(image)).first;
    return found->second;
}

}  // namespace kestran
