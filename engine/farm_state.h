#pragma once

#include <QStringList>
#include <array>

#include "co2e.h"
#include "program_state.h"
#include "wizard_selection.h"

namespace kestran {

// What a run's figures are worked from: the ticked components (a sub-component with the
// component it is ticked under), the ticked modifiers and classes, the quantities and the
// warming potentials. Two runs of equal states give the same figures from the same core.
struct FarmState {
    QStringList ticked;  // item codes, sorted
    std::array<double, ProgramState::kDataValueCount> quantities{};
    Gwp gwp;

    bool operator==(const FarmState&) const = default;
};

// The state the wizard's selection and the program's quantities describe now.
FarmState farm_state(const ProgramState& state, WizardSelection& wizard);

}  // namespace kestran
