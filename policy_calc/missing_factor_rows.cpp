#include "missing_factor_rows.h"

namespace kestran {

MissingFactorRows::Left& MissingFactorRows::entry(const QString& problem) {
    const auto known = index_.constFind(problem);
    if (known != index_.constEnd()) return left_[*known];
    index_.insert(problem, left_.size());
    left_.push_back({problem, {}, {}});
    return left_.back();
}

void MissingFactorRows::add(const QString& problem, int circumstance, bool with_quantity) {
    Left& left = entry(problem);
    left.circumstances.insert(circumstance);
    if (with_quantity) left.with_quantity.insert(circumstance);
}

void MissingFactorRows::add(const MissingFactorRows& other) {
    for (const Left& found : other.left_) {
        Left& left = entry(found.problem);
        left.circumstances.insert(found.circumstances.begin(), found.circumstances.end());
        left.with_quantity.insert(found.with_quantity.begin(), found.with_quantity.end());
    }
}

QStringList MissingFactorRows::problems(int circumstances) const {
    QStringList lines;
    for (const Left& left : left_)
        lines << QStringLiteral("%1 in %2 of %3 %4 (%5 with a quantity given for it)")
                     .arg(left.problem)
                     .arg(left.circumstances.size())
                     .arg(circumstances)
                     .arg(circumstances == 1 ? QStringLiteral("circumstance")
                                             : QStringLiteral("circumstances"))
                     .arg(left.with_quantity.size());
    return lines;
}

}  // namespace kestran
