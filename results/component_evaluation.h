#pragma once

#include <QString>
#include <optional>

namespace kestran {

struct AssessmentRun;

// Gas factor values for emission equations, as a factor row holds them: nothing for an empty
// field, -99999 for no data. "tCe" takes the CO2e value.
struct GasValues {
    std::optional<double> co2, ch4, n2o, tce;
};

// What evaluate_component_calculations finds for a component.
struct ComponentCo2e {
    // Nothing when the component has no emission calculation at all, or no figure (`refused`).
    std::optional<double> co2e;
    // Every emission calculation that applies is one the runs refuse and leave out
    // (calculation_fault): the component has no figure of its own, as in the runs.
    bool refused = false;
};

// A component's CO2e under the given gas values, without running the engine: the sum of its
// emission calculations that are not suspended and whose class, if they have one, the modifier
// key holds ("-class-"). Each gets the farm's quantities and the first of CO2, CH4, N2O, tCe
// that has a value and occurs in it, CH4 and N2O weighted by their global-warming potentials.
// A calculation is dropped when a gas before that one has no data or when it names no such gas;
// one the runs refuse, or that cannot be evaluated as written, is dropped and recorded for the
// user. Needs the run's core data open.
ComponentCo2e evaluate_component_calculations(AssessmentRun& run, long long component_id,
                                              const GasValues& gases, const QString& modifier_key);

}  // namespace kestran
