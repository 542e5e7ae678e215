#pragma once

#include <QString>

namespace kestran {

// What the wizard says as it stops at a step left with nothing ticked, and what the headless run
// tool says as it refuses a saved farm the wizard would stop at: no enterprise ticked, and no
// sub-component ticked among the components of the ticked enterprises (a ticked component alone
// is not calculated).
inline const QString kNoEnterpriseTickedText =
    QStringLiteral("Please select one or more enterprises.");
inline const QString kNoSubComponentTickedText =
    QStringLiteral("Please select one or more components and/or sub-components.");

}  // namespace kestran
