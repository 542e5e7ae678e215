#pragma once

#include <optional>

namespace kestran {

// The commands of the main window's dispatcher, addressed by (launcher section, item).
enum class MainCommand {
    Settings,              // (1,1)
    DatabaseSearch,        // (1,2)
    Administration,        // (1,3)
    PolicyProject,         // (2,1)
    OpenFarmAssessment,    // (3,1) the assessment list
    NewFarmAssessment,     // (3,2)
    EditFarmAssessment,    // (3,3)
    RunCurrentAssessment,  // (3,4)
};

// The command of a pair; nothing for a pair the dispatcher does not know.
std::optional<MainCommand> command_for(int lv, int exe1);

}  // namespace kestran
