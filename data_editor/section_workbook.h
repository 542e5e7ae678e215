#pragma once

#include <QString>
#include <functional>

#include "program_state.h"
#include "section_grids.h"
#include "xlsx_reader.h"

namespace kestran {

class DialogService;

// The section workbook: sheet row r + 1 holds grid row r; grid column c is the sheet columns
// 2c + 1 (the ID grid's cell) and 2c + 2 (the display text). In the header row an ID header
// "0" reads "ID"; in the data rows column A holds the component's ID. A cell whose text is a
// number as the program writes one (with the user's decimal separator) is stored as that
// number, as a spreadsheet takes such text; any other text is stored as text, so a sheet read
// back gives the grids' own texts.

// The file name proposed for an export: the component's name, a "/" (no file name may hold
// one) replaced by "-".
QString proposed_export_name(const QString& component_name);

// Writes the pair, as loaded for its component, into a new workbook at `path`, saved as
// `save_workbook` saves, so a failed write leaves any earlier file as it was. A text longer than
// a workbook cell holds is refused before anything is written. The empty text when the file was
// written, else the message for the user.
QString write_section_workbook(const SectionGrids& grids, const QString& path,
                               QChar decimal_separator);

// Replaces the pair's data rows with the sheet's rows 2, 3, ... up to the first whose column A
// is empty; the grid's own columns decide what is read. Grid row r takes sheet row r + 1 in place,
// keeping its stored row (`SectionGrids::stored_row`), so a save writes only the cells whose
// texts the sheet changed; rows beyond those there were are new.
void fill_section_from_sheet(SectionGrids& grids, const SheetCells& sheet);

// "Excel Export" and "Excel Import" with their file dialogs. Export appends ".xlsx" to a name
// without it; import opens the name as chosen. The whole sheet is read before the grids
// change, so a file that cannot be read leaves them as they were; every failure is named in a
// message. Once the sheet is read, the import asks `may_replace_rows` (where given) whether the
// grid's rows may go, as a reload of the grid asks about its edits, and imports only on yes.
void excel_export(const ProgramState& state, const SectionGrids& grids,
                  const QString& component_name, DialogService& dialogs);
void excel_import(const ProgramState& state, SectionGrids& grids, DialogService& dialogs,
                  const std::function<bool()>& may_replace_rows = {});

}  // namespace kestran
