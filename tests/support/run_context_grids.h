#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "grid.h"
#include "run_context.h"

namespace kestran::test {

// Every grid a run leaves in its context, by a name of its own: the one list the guard of the
// run's results walks, to be kept in step with the context.
inline std::vector<std::pair<QString, const Grid*>> run_context_grids(const RunContext& ctx) {
    return {
        {QStringLiteral("FarmCalsGrid"), &ctx.calc.FarmCalsGrid},
        {QStringLiteral("MitiCalcsGrid"), &ctx.calc.MitiCalcsGrid},
        {QStringLiteral("CompGridDisplay"), &ctx.comp.CompGridDisplay},
        {QStringLiteral("CompGridID"), &ctx.comp.CompGridID},
        {QStringLiteral("ParentGridDisplay"), &ctx.comp.ParentGridDisplay},
        {QStringLiteral("ParentGridID"), &ctx.comp.ParentGridID},
        {QStringLiteral("MitiGridDisplay"), &ctx.miti.MitiGridDisplay},
        {QStringLiteral("MitiGridID"), &ctx.miti.MitiGridID},
        {QStringLiteral("MitiPotGrid"), &ctx.miti.MitiPotGrid},
        {QStringLiteral("ModMitiGridDisplay"), &ctx.miti.ModMitiGridDisplay},
        {QStringLiteral("ModMitiGridID"), &ctx.miti.ModMitiGridID},
        {QStringLiteral("ModPotGrid"), &ctx.miti.ModPotGrid},
        {QStringLiteral("MitPotMain"), &ctx.miti.MitPotMain},
        {QStringLiteral("QuickMitGrid"), &ctx.miti.QuickMitGrid},
        {QStringLiteral("QuantMitGrid"), &ctx.miti.QuantMitGrid},
        {QStringLiteral("OutputGrid"), &ctx.output.OutputGrid},
        {QStringLiteral("AllocateGrid"), &ctx.output.AllocateGrid},
    };
}

}  // namespace kestran::test
