#pragma once

#include <QIcon>
#include <functional>
#include <map>

namespace kestran {

// A window's pictures by number, each made the first time it is shown and kept for the
// window's life. A style's standard icon looks through the icon theme's files every time it is
// asked for, so a tree of thousands of nodes asking per node waits on the disk for seconds.
// Hand it to `show_tree` (or any per-item filler) as `std::cref(icons)`.
class IconsMadeOnce {
  public:
    explicit IconsMadeOnce(std::function<QIcon(int picture)> make) : make_(std::move(make)) {}

    QIcon operator()(int picture) const {
        auto found = made_.find(picture);
        if (found == made_.end()) found = made_.emplace(picture, make_(picture)).first;
        return found->second;
    }

  private:
    std::function<QIcon(int picture)> make_;
    mutable std::map<int, QIcon> made_;
};

}  // namespace kestran
