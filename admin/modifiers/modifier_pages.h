#pragma once

#include <QString>
#include <functional>

#include "busy_indicator.h"
#include "grid.h"
#include "page_writer.h"
#include "program_state.h"

namespace kestran {

class DialogService;

// Writes a grid into a new workbook at a path; the empty text when written, else why not.
using WorkbookWriter = std::function<QString(const Grid& grid, const QString& path)>;

// Where the modifier information pages go and how they and the workbook are put out: the
// program folder that receives "print.htm", the footer's stamp, the desktop's page opener
// (`open_outside` when empty), the workbook writer (`save_grid_workbook` when empty) and the
// window's wait pointer, shown while the workbook is written (none when null).
struct PageOutput {
    QString program_folder;
    PageStamp stamp = PageStamp::program();
    std::function<void(const QString& path)> open_page;
    WorkbookWriter write_workbook;
    BusyIndicator* busy = nullptr;
};

// The variable modifiers' information tables. A modifier counts as variable when its Mod Type
// is not 1 (a type never saved counts too). False, with the grid left at its header row, when
// the core database holds no modifier.

// "Modifier", "Modifier class", the two costs scores and the phrases, each "- " and the phrase,
// joined by line feeds.
bool build_class_table(const ProgramState& state, Grid& grid);
// "Modifier" and "Component" (one row per `Comp-Mod` row), or with `number_only` "Number of
// components" (one row per modifier that has any).
bool build_component_table(const ProgramState& state, Grid& grid, bool number_only);

// The grid as "print.htm" in `folder`; the empty text when written, else why not.
QString write_print_page(const Grid& grid, const QString& folder, const PageStamp& stamp);

// The three commands at the top of the modifier editor over their hidden table `MSFlexGrid2`,
// which holds the table of the last print command (no text before the first).
class ModifierPages {
  public:
    ModifierPages(const ProgramState& state, DialogService& dialogs, PageOutput output);

    Grid MSFlexGrid2;
    // "Number only".
    bool Check1 = false;

    // "Print variable class info" and "Print variable mod comp info": the table, the page and
    // the browser. A page that cannot be written is reported.
    void Command9_click();
    void Command12_click();
    // "Excel": the table last built into a workbook chosen in the save dialog; before the first
    // table is built the user is told so and nothing is written.
    void Command10_click();

  private:
    void put_out_page();

    const ProgramState& state_;
    DialogService& dialogs_;
    PageOutput output_;
};

}  // namespace kestran
