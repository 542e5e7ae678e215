#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <set>
#include <vector>

namespace kestran {

// The calculations a policy run left out, or counted as 0, for want of a factor row, each named
// once with the circumstances (variation rows) it was left out or counted as 0 in, and how many
// of them give it a quantity: a row missing where nothing was typed loses nothing, one missing
// where a quantity was typed loses a figure.
class MissingFactorRows {
  public:
    // `problem` names the calculation and the row it lacks (missing_factor_row_problem).
    void add(const QString& problem, int circumstance, bool with_quantity);
    // Adds what another worker found, after what this one holds.
    void add(const MissingFactorRows& other);
    bool empty() const { return left_.empty(); }
    // One line each, in the order first met: the problem, then "in N of M circumstances (K with
    // a quantity given for it)", M being `circumstances`.
    QStringList problems(int circumstances) const;

  private:
    struct Left {
        QString problem;
        std::set<int> circumstances;
        std::set<int> with_quantity;
    };
    Left& entry(const QString& problem);

    std::vector<Left> left_;
    QHash<QString, std::size_t> index_;
};

}  // namespace kestran
