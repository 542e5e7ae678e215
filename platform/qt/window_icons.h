#pragma once

#include <QIcon>
#include <functional>
#include <map>

namespace kestran {

// A window's pictures by number, each made the first time an entry asks for it and handed out
// from then on, so every entry showing one picture shares it. A style's icon looks through the
// folders of the icon theme each time one is made, and a drawn one is painted anew: a tree of a
// few thousand nodes that made its picture per node took seconds to fill.
class WindowIcons {
  public:
    explicit WindowIcons(std::function<QIcon(int image)> make);

    const QIcon& operator()(int image);

  private:
    std::function<QIcon(int image)> make_;
    std::map<int, QIcon> made_;
};

}  // namespace kestran
