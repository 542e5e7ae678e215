#pragma once

namespace kestran {

struct AssessmentRun;

// Rates every non-zero quantity of the quantities grid that some calculated component uses by
// what one unit of it is worth: the reduction in the farm's emissions, its share of the farm's
// total, and the sequestration and other impacts per unit, taking each component's figures to
// follow the quantity (or 100 minus it, for a percentage). One row of QuantMitGrid per
// quantity, sorted by the share ascending.
void mitigate_by_quant(AssessmentRun& run);

}  // namespace kestran
