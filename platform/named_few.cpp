#include "named_few.h"

namespace kestran {

// Names at most kNamedAtMost things through named; a count of 8 gives five names and "... and 3
// more".
QStringList first_few_named(qsizetype count, const std::function<QString(qsizetype)>& named) {
    QStringList few;
    for (qsizetype i = 0; i < count && i < kNamedAtMost; ++i) few << named(i);
    if (count > kNamedAtMost) few << QStringLiteral("... and %1 more").arg(count - kNamedAtMost);
    return few;
}

}  // namespace kestran
