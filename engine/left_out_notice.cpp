#include "left_out_notice.h"

#include <QSet>

namespace kestran {
namespace {

// "component, calculation N" of a problem's line: what the reason after it is about.
QString calculation_named(const QString& problem) {
    const qsizetype calculation = problem.lastIndexOf(QLatin1String(", calculation "));
    const qsizetype reason = problem.indexOf(QLatin1Char(':'), std::max<qsizetype>(calculation, 0));
    return reason < 0 ? problem : problem.left(reason);
}

}  // namespace

QString LeftOutNotice::text() const {
    if (empty()) return {};
    return summary + QStringLiteral("\n\n") + heading + QStringLiteral("\n\n") +
           calculations.join(QLatin1Char('\n'));
}

LeftOutNotice left_out_notice(const QStringList& problems, bool no_figures) {
    LeftOutNotice notice;
    if (problems.isEmpty()) return notice;
    QSet<QString> named;
    for (const QString& problem : problems) named.insert(calculation_named(problem));
    notice.summary =
        no_figures
            ? QStringLiteral("No calculation could be evaluated, so every total is 0 for want of "
                             "results.")
        : named.size() == 1
            ? QStringLiteral("1 calculation was left out of these totals or counted as 0.")
            : QStringLiteral("%1 calculations were left out of these totals or counted as 0.")
                  .arg(named.size());
    notice.heading = QStringLiteral(
        "These calculations could not be evaluated as written and were left out, or gave 0:");
    notice.calculations = problems;
    return notice;
}

}  // namespace kestran
