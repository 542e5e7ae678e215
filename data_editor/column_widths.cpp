#include "column_widths.h"

#include <QtMath>
#include <algorithm>

namespace kestran {
namespace {

// Room left for the vertical scroll bar.
constexpr int kScrollBarTwips = 350;

double share_of(const QString& header, int shared_columns) {
    if (header == QLatin1String("Unit")) return 0.2;
    if (header == QLatin1String("Ref") || header == QLatin1String("Quality") ||
        header == QLatin1String("Notes") || header == QLatin1String("Case studies"))
        return 0.05;
    return 0.6 / shared_columns;
}

}  // namespace

std::vector<int> section_column_widths(const QStringList& headers, int grid_width) {
    const double usable = std::max(grid_width - kScrollBarTwips, 0);
    // A grid laid out before its section has fewer than five columns; its columns still share.
    const int shared_columns = std::max(static_cast<int>(headers.size()) - 4, 1);
    std::vector<int> widths;
    widths.reserve(static_cast<std::size_t>(headers.size()));
    for (const QString& header : headers)
        widths.push_back(qRound(usable * share_of(header, shared_columns)));
    return widths;
}

}  // namespace kestran
