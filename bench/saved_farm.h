#pragma once

#include <QString>
#include <QStringList>

#include "program_state.h"
#include "wizard_selection.h"

namespace kestran {

// What of a farm file the core database cannot place, and whether the farm gives anything to
// compute: a file saved with another core database may tick classes or give data items this one
// lacks, and a farm without a quantity for any of its ticked components totals 0 whatever it is.
struct SavedFarmNotes {
    QStringList unknown;  // one line per ticked item or data item the core lacks
    // Sub-components are ticked, but no quantity is given for any data item their
    // calculations use.
    bool no_quantities = false;
    // The names of the data items the ticked farm's calculations take that the file gives no
    // quantity for, as the wizard's quantities grid names them.
    QStringList no_quantity_given;
    // What was moved to bring a file saved in an earlier form to today's; empty when nothing.
    QString moved;
    // What the wizard says as it stops before the run (no enterprise ticked, no sub-component
    // ticked among their components, a modifier none of whose classes is ticked); empty when it
    // would run the farm.
    QString stop;
};

// Builds the wizard's selection from the plain tables of a farm assessment file, as the
// wizard's trees would hold it: each component of the ticked enterprises (E; ticked where the
// file ticks it, C) with its sub-components under it (ticked where the file ticks them, S),
// each modifier of the ticked sub-components with its classes (ticked where the file ticks
// them, N), and the quantities by data item; also fills `data_values`. Only the codes the wizard
// uses are read (`ticked_codes`); the others are named in `unknown`. A file saved before urea
// N had its own quantity is read as the wizard reads it (update_older_urea_form). Used by the
// headless run tool and its tests. Throws DatabaseError when a file cannot be read or holds a table
// or quantity that cannot be used, before anything is taken from it; `DamagedFileError` for one
// that fails SQLite's integrity check, whatever its reading found.
SavedFarmNotes load_saved_farm(const QString& farm_path, ProgramState& state,
                               InMemorySelection& selection);

}  // namespace kestran
