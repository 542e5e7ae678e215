#pragma once

#include <QString>

#include "page_writer.h"

namespace kestran {

// The welcome page: a greeting, the prototype warning, the video demonstration link
// ("demo.xxx") and, by `update_available` (1 an update is listed, 2 none), the update line
// ("update.uuu"). False, with the writer's error(), when the page could not be written whole.
bool write_welcome_page(PageWriter& page, const QString& path, int update_available);

}  // namespace kestran
