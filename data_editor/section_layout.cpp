#include "section_layout.h"

#include <array>
#include <stdexcept>

namespace kestran {
namespace {

using K = FixedColumnKind;

// The four texts every section ends with.
std::vector<FixedColumn> with_common_tail(std::vector<FixedColumn> columns) {
    columns.push_back({QStringLiteral("Ref"), QStringLiteral("Refs"), K::Text, false});
    columns.push_back({QStringLiteral("Case studies"), QStringLiteral("Case studies"), K::Text});
    columns.push_back({QStringLiteral("Quality"), QStringLiteral("Quality"), K::Text, false});
    columns.push_back({QStringLiteral("Notes"), QStringLiteral("Notes"), K::Text});
    return columns;
}

std::array<SectionLayout, kSectionCount> make_layouts() {
    const FixedColumn unit{QStringLiteral("Unit"), QStringLiteral("Unit_ID"), K::Unit};
    return {{
        {1, QStringLiteral("Emissions"), QStringLiteral("Emissions"),
         with_common_tail({{QStringLiteral("tCO2"), QStringLiteral("CO2"), K::Number},
                           {QStringLiteral("tCH4"), QStringLiteral("CH4"), K::Number},
                           {QStringLiteral("tN20"), QStringLiteral("N2O"), K::Number},
                           {QStringLiteral("tCO2e"), QStringLiteral("CO2e"), K::Number},
                           {QStringLiteral("MJ"), QStringLiteral("MJ"), K::Number},
                           unit}),
         true, false},
        {2, QStringLiteral("Sequestration"), QStringLiteral("Sequestration"),
         with_common_tail(
             {{QStringLiteral("tCO2 (soil)"), QStringLiteral("Annual t CO2 eq"), K::Number},
              {QStringLiteral("tCO2 (bio)"), QStringLiteral("Annual t CO2 eq (above)"), K::Number},
              unit,
              {QStringLiteral("Max (soil)"), QStringLiteral("Potential Max"), K::Number},
              {QStringLiteral("Max (bio)"), QStringLiteral("Potential Max (above)"), K::Number}}),
         true, false},
        {3, QStringLiteral("Economics"), QStringLiteral("Economic"),
         with_common_tail(
             {{QStringLiteral("Amount £"), QStringLiteral("Amount"), K::OptionalNumber, false},
              {QStringLiteral("Economic Type"), QStringLiteral("Type"), K::Text, false},
              unit}),
         false, false},
        {4, QStringLiteral("Other impacts"), QStringLiteral("Other impacts"),
         with_common_tail({{QStringLiteral("+ve/-ve"), QStringLiteral("PosNeg"), K::Text, false},
                           {QStringLiteral("Score"), QStringLiteral("Score"), K::Number},
                           {QStringLiteral("Impact category"), QStringLiteral("Impact category"),
                            K::Category, false},
                           unit}),
         true, false},
        {5, QStringLiteral("Energy"), QStringLiteral("Energy"),
         with_common_tail({{QStringLiteral("MJ"), QStringLiteral("MJ"), K::OptionalNumber, false},
                           {QStringLiteral("Unit"), QStringLiteral("Unit_ID"), K::Unit, false}}),
         false, true},
    }};
}

}  // namespace

int SectionLayout::column_of(const QString& header) const {
    for (int c = 0; c < fixed_count(); ++c)
        if (columns[static_cast<std::size_t>(c)].header == header) return c;
    return -1;
}

const SectionLayout& section_layout(int section) {
    static const std::array<SectionLayout, kSectionCount> layouts = make_layouts();
    if (section < 1 || section > kSectionCount)
        throw std::out_of_range("section number outside 1..5");
    return layouts[static_cast<std::size_t>(section - 1)];
}

}  // namespace kestran
