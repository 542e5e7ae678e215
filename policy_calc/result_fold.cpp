#include "result_fold.h"

#include <QStringList>
#include <algorithm>

#include "number_text.h"

namespace kestran {

void DistinctReferences::add(const QString& references_text) {
    // Rows of one factor row share their text: a text met before adds nothing new.
    if (references_text.isEmpty() || texts_seen_.contains(references_text)) return;
    texts_seen_.insert(references_text);
    for (const QString& piece : references_text.split(QStringLiteral(", "))) {
        const QString id = piece.trimmed();
        const std::optional<double> number = parse_number(id);
        if (id.isEmpty() || !number) continue;
        const float value = static_cast<float>(*number);
        if (std::find(ids_seen_.begin(), ids_seen_.end(), value) != ids_seen_.end()) continue;
        ids_seen_.push_back(value);
        ids_ << id;
    }
}

void DistinctReferences::fill(ListModel& list) const {
    list.Clear();
    for (const QString& id : ids_) list.AddItem(id);
}

void PolicyFold::add(const PolicyCalcRow& row, const Gwp& gwp, DistinctReferences* references) {
    const double v = row.value;
    switch (row.value_id) {
        case 2:
            co2 += v;
            co2e += v;
            break;
        case 3:
            ch4 += v;
            co2e += gwp.co2e(Gas::CH4, v);
            break;
        case 4:
            n2o += v;
            co2e += gwp.co2e(Gas::N2O, v);
            break;
        case 6:
            co2e += v;
            break;
        case 7:
            sequestration += v;
            break;
        case 8:
            sequestration_years += v;
            break;
        case 9: {
            // A calculation without impact category is scored under category 0.
            const long long category = row.impact_category.value_or(0);
            const auto found = std::find_if(impacts.begin(), impacts.end(),
                                            [&](const auto& e) { return e.first == category; });
            if (found == impacts.end()) {
                impacts.emplace_back(category, v);
            } else {
                // The list keeps each sum as the text it shows, so each step reads 15 digits; a
                // sum beyond the range stays so, for the run to refuse rather than show 0.
                const double exact = found->second + v;
                const double sum = value_as_written(exact).value_or(exact);
                impacts.erase(found);
                impacts.emplace_back(category, sum);
            }
            break;
        }
        default:
            break;
    }
    quality_sum += row.quality;
    ++matched;
    if (references) references->add(row.references);
}

QString PolicyFold::impacts_text(QChar decimal_separator) const {
    QString text;
    for (const auto& [category, score] : impacts) {
        if (!text.isEmpty()) text += QLatin1Char(';');
        text +=
            QString::number(category) + QLatin1Char(':') + format_number(score, decimal_separator);
    }
    return text;
}

double PolicyFold::quality() const {
    return matched == 0 ? 0.0 : round_half_even(quality_sum / matched, 2);
}

void PolicyFold::write(Grid& grid, int row, int offset, QChar decimal_separator) const {
    const double sums[] = {co2, ch4, n2o, co2e, sequestration, sequestration_years};
    for (int i = 0; i < 6; ++i)
        grid.setTextMatrix(row, offset + 1 + i, format_number(sums[i], decimal_separator));
    grid.setTextMatrix(row, offset + 7, impacts_text(decimal_separator));
    grid.setTextMatrix(row, offset + 8, format_number(quality(), decimal_separator));
}

PolicyFold fold_rows(const PolicyCalcRows& rows, const Gwp& gwp, long long component_filter,
                     long long variation_filter, DistinctReferences* references) {
    PolicyFold fold;
    for (const PolicyCalcRow& row : rows) {
        if (component_filter > 0 && row.component_id != component_filter) continue;
        if (variation_filter > 0 && row.fixed_mod_row != variation_filter) continue;
        fold.add(row, gwp, references);
    }
    return fold;
}

void SortRefList(const QString& references_text, ListModel& list) {
    DistinctReferences references;
    references.add(references_text);
    references.fill(list);
}

}  // namespace kestran
