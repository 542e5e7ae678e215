/*
 * Finds the command of a dispatcher pair (launcher section, item) by searching a fixed table in
 * order. Any pair the table lacks yields nothing.
 */
#include "main_commands.h"

namespace kestran {

std::optional<MainCommand> command_for(int lv, int exe1) {
    static constexpr struct {
        int lv;
        int exe1;
        MainCommand command;
    } kTable[] = {
        {1, 1, MainCommand::Settings},           {1, 2, MainCommand::DatabaseSearch},
        {1, 3, MainCommand::Administration},     {2, 1, MainCommand::PolicyProject},
        {3, 1, MainCommand::OpenFarmAssessment}, {3, 2, MainCommand::NewFarmAssessment},
        {3, 3, MainCommand::EditFarmAssessment}, {3, 4, MainCommand::RunCurrentAssessment},
    };
    // Each pair appears once, so (3,4) finds only RunCurrentAssessment, and (2,2) falls through to
    // nothing.
    for (const auto& row : kTable)
        if (row.lv == lv && row.exe1 == exe1) return row.command;
    return std::nullopt;
}

}  // namespace kestran
