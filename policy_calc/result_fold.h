#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "co2e.h"
#include "grid.h"
#include "list_model.h"
#include "policy_calc_rows.h"

namespace kestran {

// The distinct reference ids of ", "-joined texts, in order of first appearance, the first
// written form kept (12 and 12.0 are one id); empty and non-numeric pieces are left out.
class DistinctReferences {
  public:
    void add(const QString& references_text);
    void fill(ListModel& list) const;

  private:
    QSet<QString> texts_seen_;
    std::vector<float> ids_seen_;
    QStringList ids_;
};

// The eight totals one report row folds from calculation rows (`policy_calc_report1`): six sums,
// the impact scores per category in order of each category's latest contribution (`ImpList`),
// and the quality mean.
struct PolicyFold {
    double co2 = 0, ch4 = 0, n2o = 0, co2e = 0, sequestration = 0, sequestration_years = 0;
    std::vector<std::pair<long long, double>> impacts;
    double quality_sum = 0;
    int matched = 0;

    // Adds one calculation row; its references go to `references` when given.
    void add(const PolicyCalcRow& row, const Gwp& gwp, DistinctReferences* references = nullptr);

    // "category:score" entries joined by ";", empty when no score was added.
    QString impacts_text(QChar decimal_separator) const;
    // The quality mean, 2 decimals; 0 when no row was added.
    double quality() const;
    // Cells offset+1 .. offset+8 of `row`: the sums unrounded, the impacts, the quality.
    void write(Grid& grid, int row, int offset, QChar decimal_separator) const;
};

// The fold of every row of `rows` that passes the filters (a filter of 0 or less passes all).
PolicyFold fold_rows(const PolicyCalcRows& rows, const Gwp& gwp, long long component_filter,
                     long long variation_filter, DistinctReferences* references = nullptr);

// `PolicyCentral.SortRefList`: the distinct reference ids of a ", "-joined text in order of
// first appearance, the first written form kept (12 and 12.0 are one id). Empty and
// non-numeric pieces are left out.
void SortRefList(const QString& references_text, ListModel& list);

}  // namespace kestran
