#pragma once

#include <QString>
#include <vector>

namespace kestran {

// The menu items of the main window that carry a picture, and the number of the picture
// ("menuN.png" of the graphics folder). Twins in the context menu share their pictures.
struct MenuImage {
    const char* item;
    int image;
};
const std::vector<MenuImage>& main_menu_images();

// The picture file of image n.
inline QString menu_image_file(int n) { return QStringLiteral("menu%1.png").arg(n); }

}  // namespace kestran
