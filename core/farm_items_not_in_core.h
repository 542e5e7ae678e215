#pragma once

#include <QChar>
#include <QSet>
#include <QStringList>
#include <vector>

#include "database.h"
#include "saved_quantities.h"

namespace kestran {

// A saved selection's ticked item codes as every reader takes them (the wizard, the main
// window's summary, the farm run, the headless run tool and the policy calculation): a code is
// used only when it is exactly one the core database holds, spelt as the program writes it (a
// capital E, C, S, M or N and the ID in digits, without blank, sign or leading zero: "S12").
// A component is one under the letter of its level as the core's structure places it, where
// the wizard's trees show it (`component_levels.h`): C under an enterprise, S under a component.
// Any other (" S12", "S012", "s12", "X12", "C12" for a sub-component, "S12" for a component the
// structure lists under no component, a code naming an ID the core lacks, an empty one) is
// named, once, and not used. A file edited by hand or saved with another core database may hold
// such codes, and without one reading each reader would take some of them and drop others.
struct TickedCodes {
    std::vector<QString> used;  // in stored order
    QStringList not_used;       // one sentence each, in stored order
};
TickedCodes ticked_codes(const std::vector<QString>& codes, Database& core);

// Of the codes `ticked` uses, the sub-components that the wizard's trees do not offer: its
// component tree holds the components of the ticked enterprises, each with its sub-components,
// so a sub-component under none of them (ticked without its component's enterprise, as a file
// edited by hand may hold it) is calculated by no run while a list of the codes would show it.
// They move from `used` to `not_used`, named in one sentence.
void leave_out_sub_components_off_the_trees(TickedCodes& ticked, Database& core);

// The same for the quantities given for data items the core database lacks; each quantity is
// written with `decimal_separator`.
QStringList data_items_not_in_core(const std::vector<SavedQuantity>& quantities, Database& core,
                                   QChar decimal_separator);

// The heading above those sentences, `holder` naming what holds the items ("the assessment"). It
// does not say that the core database lacks them: a code written with the other level's letter
// names a component the core holds.
inline QString items_left_out_heading(const char* holder) {
    return QStringLiteral("These items of %1 could not be used and were left out:")
        .arg(QLatin1String(holder));
}

// What the wizard, the main window's summary and the farm's report pages say above them.
inline const QString kFarmItemsLeftOutText = items_left_out_heading("the assessment");

// The IDs of the core database's components.
QSet<long long> core_component_ids(Database& core);

}  // namespace kestran
