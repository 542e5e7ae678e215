#pragma once

#include <QStringList>

#include "page_writer.h"

namespace kestran {

// The frame every generated page shares: its start (background, fonts, link colours) and its
// end (version and date).

// The standard page start, ending with the opened body; `head_lines` (a page's own style sheet,
// say) are written into the head after the shared style.
void write_html_header(PageWriter& page, const QStringList& head_lines = {});

// A chart page's start; a `keep_head_open` other than 0 leaves the head open for the caller's
// script, and the caller then closes the head itself.
void write_chart_page_head(PageWriter& page, int keep_head_open);

// The version and date lines and the document's end; then closes the page. False, with the
// writer's error(), when the page could not be written whole.
bool write_html_footer(PageWriter& page);

}  // namespace kestran
