#include "loaded_gl_drivers.h"

#include <link.h>

#include <array>
#include <string_view>

namespace kestran::test {

namespace {

// Mesa's and other vendors' drivers ("swrast_dri.so", "radeonsi_dri.so"), the vendor libraries
// the GL and EGL dispatchers load ("libGLX_mesa.so.0", "libEGL_nvidia.so.0") and Qt's plugins
// that bring them into an X display's platform.
bool is_gl_driver(std::string_view path) {
    constexpr std::array<std::string_view, 4> marks{"_dri.so", "/libGLX_", "/libEGL_",
                                                    "/xcbglintegrations/"};
    for (std::string_view mark : marks) {
        if (path.find(mark) != std::string_view::npos) return true;
    }
    return false;
}

int note_driver(dl_phdr_info* info, size_t, void* data) {
    if (info->dlpi_name && is_gl_driver(info->dlpi_name)) {
        static_cast<std::vector<std::string>*>(data)->emplace_back(info->dlpi_name);
    }
    return 0;
}

}  // namespace

std::vector<std::string> loaded_gl_drivers() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(&note_driver, &drivers);
    return drivers;
}

}  // namespace kestran::test
