#include "mitigation3.h"

#include "assessment_run.h"
#include "mitigation_potential_summary.h"
#include "mitigation_results_grid.h"
#include "mitigation_search.h"
#include "modification_potential_grid.h"
#include "modifier_class_potential.h"
#include "quantity_mitigation.h"
#include "workspace_tables.h"
#include "workspace_writer.h"

namespace kestran {

void mitigation3(AssessmentRun& run) {
    const QStringList too_many_modifiers = search_mitigation_options(run);
    {
        // The option tables are written while the analyses that need only the grids run; each
        // is handed over once its grids are final. The potential grid would set an empty
        // component ID to "0": that is done before, so the table and the class summary, which
        // read the IDs while it runs, see what it leaves. Quantity mitigation reads the
        // workspace, so it comes after the writes.
        WorkspaceWriter writer(run);
        save_miti_calcs(run, writer);
        build_mitigation_results_grid(run);
        zero_empty_option_components(run.ctx);
        save_mitigation_options(run, writer);
        miti_mod_cross2(run, run.ctx.miti.MitiGridID, run.ctx.miti.MitiGridDisplay,
                        [&run] { build_miti_pot_grid(run); });
        build_modification_potential_grid(run, run.ctx.comp.CompGridID,
                                          run.ctx.comp.CompGridDisplay, run.ctx.miti.MitiGridID,
                                          run.ctx.miti.MitiGridDisplay);
        build_mitigation_potential_summary(run);
        writer.finish();
    }
    mitigate_by_quant(run);

    if (!too_many_modifiers.isEmpty())
        run.dialogs.MsgBox(
            QStringLiteral(
                "These components are managed by more than 12 modifiers, which is more than the "
                "mitigation search can combine, so no mitigation options were sought for "
                "them:\n\n") +
                too_many_modifiers.join(QLatin1Char('\n')),
            msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Mitigation options"));
}

}  // namespace kestran
