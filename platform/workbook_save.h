#pragma once

#include <xlsxwriter.h>

#include <QString>
#include <functional>

namespace kestran {

// Writes the cells of a new workbook's first sheet: the empty text when done, else why not,
// which ends the save.
using SheetWriter = std::function<QString(lxw_worksheet* sheet)>;

// Saves a new workbook of one sheet, which `write` fills, as the file at `path`, the way every
// save of the program goes (`save_temporaries.h`): the workbook is written whole into a save
// temporary beside the file, read back whole (every part unpacked, checked and read to its
// end), forced to the disk, and only then renamed over it, so a save that fails anywhere, or
// that comes out with a part cut short, leaves any earlier file byte for byte as it was. A file the user may not write
// is refused, as the other saves refuse it.
//
// Every figure of the file (a number cell's value among them) is in the file format's own form,
// with "." as its decimal mark, whatever the numeric locale the program took from the user's
// environment: the workbook library formats its figures with the C library.
//
// The empty text when saved, else why not, without the file's name.
QString save_workbook(const QString& path, const SheetWriter& write);

}  // namespace kestran
