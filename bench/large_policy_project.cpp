#include "large_policy_project.h"

namespace kestran {

namespace {

// Row r varies three modifiers of 35 classes each (IDs 100.., 200.., 300..): its key names one
// class of each, in column order.
QString row_key(int row) {
    const int r = row - 1;
    return QStringLiteral("-%1-%2-%3-")
        .arg(100 + r % 35)
        .arg(200 + (r / 35) % 35)
        .arg(300 + r / 1225);
}

}  // namespace

void no_settings_factors(Grid& factors) {
    factors = Grid(1, 3);
    set_norm_factor_header(factors);
}

PolicyProject large_policy_project(int data_columns) {
    PolicyProject project;
    project.project_type = QStringLiteral("3");
    const int cols = kLargeProjectModifierColumns + data_columns;
    project.FixedModsData = Grid(kLargeProjectRows + 1, cols);
    project.FixedModsDataID = Grid(kLargeProjectRows + 1, cols);
    for (int c = 0; c < kLargeProjectModifierColumns; ++c)
        project.FixedModsData.setTextMatrix(0, c, QStringLiteral("Modifier %1").arg(c + 1));
    for (int c = kLargeProjectModifierColumns; c < cols; ++c) {
        const int item = c - kLargeProjectModifierColumns + 1;
        project.FixedModsData.setTextMatrix(0, c, QStringLiteral("Data item %1").arg(item));
        project.FixedModsDataID.setTextMatrix(
            0, c, (c % 2 ? QStringLiteral("B") : QStringLiteral("F")) + QString::number(item));
    }
    for (int r = 1; r <= kLargeProjectRows; ++r) {
        project.FixedModsDataID.setTextMatrix(r, 0, row_key(r));
        for (int c = 0; c < kLargeProjectModifierColumns; ++c)
            project.FixedModsData.setTextMatrix(r, c,
                                                QStringLiteral("Class %1").arg(c * 35 + r % 35));
        for (int c = kLargeProjectModifierColumns; c < cols; ++c)
            project.FixedModsData.setNumber(r, c, r * 0.25 + c);
    }
    set_data_select_header(project.DataSelectGrid);
    no_settings_factors(project.MSFlexGrid3);
    return project;
}

}  // namespace kestran
