#pragma once

#include <QString>
#include <functional>

#include "data3_frame.h"
#include "grid.h"
#include "page_writer.h"
#include "program_state.h"

namespace kestran {

class DialogService;

// Hands a written page to the desktop to show.
using PageOpener = std::function<void(const QString& path)>;

// "HTML Display": the display grid as shown, unsaved edits included, as `data1.htm` in the
// program folder. The empty text when written, else why not.
QString write_grid_page(const Grid& display, const QString& path, const PageStamp& stamp);

// The page of one reference: its short and long texts and, for an http or https address, a
// link (spaces as "%20"); every text escaped.
QString write_reference_page(const QString& path, const QString& ref_short, const QString& ref_long,
                             const QString& url, const PageStamp& stamp);

// "Web version": the folder `web` under the program folder (made when missing) with a page per
// tree node and section ("report_" ID "_" section ".htm"), the index and a page per reference.
// Each node and section is loaded into a grid pair of its own, so the editor's grid keeps its
// unsaved edits; afterwards the tree is rebuilt with an empty search. A page that cannot be
// written stops the export; the empty text when all was written, else the message.
QString write_web_version(Data3Frame& frame, const ProgramState& state, DialogService& dialogs,
                          const QString& program_folder, const PageStamp& stamp);

}  // namespace kestran
