#include "grid_titles.h"

namespace kestran::titles {

const QStringList FarmCalsGrid{
    "Comp ID",  "Calc ID", "Parent text",  "Parent ID", "Impact cat", "Energy source", "Modifiers",
    "Value ID", "Value",   "Data quality", ""};
const QStringList MitiCalcsGrid = FarmCalsGrid + QStringList{"Mitigation ID"};
const QStringList CompGridDisplay{
    "Component",       "Calculation",        "CO2",   "CH4",           "N2O",       "MJ",
    "tCO2e emissions", "tCO2 sequestration", "Years", "Other impacts", "Economics", "Data quality"};
const QStringList CompGridID{
    "Comp ID",         "Parent ID",          "CO2",   "CH4",        "N2O",      "MJ",
    "tCO2e emissions", "tCO2 sequestration", "Years", "Impact cat", "Modifiers"};
const QStringList ParentGridDisplay{"Component",
                                    "Calculation",
                                    "CO2",
                                    "CH4",
                                    "N2O",
                                    "MJ",
                                    "tCO2e emissions",
                                    "tCO2 sequestration",
                                    "Years",
                                    "Other impacts",
                                    "Data Quality",
                                    "Mitigation potential (% of total emissions)",
                                    QString::fromUtf8("\u00a3"),
                                    "Miti max"};
const QStringList MitiGridID{"Comp ID",       "", "", "", "", "Energy source", "Modifiers", "", "",
                             "Other impacts", ""};
const QStringList MitiPotGrid{"Component",   "tCO2e (potential)",    "tCO2e (current)",
                              "% reduction", "% of total emissions", "Component ID",
                              "Cost"};
const QStringList ModMitiGridDisplay{"Modifier Class Name",
                                     "Components",
                                     "CO2",
                                     "CH4",
                                     "N2O",
                                     "MJ",
                                     "tCO2e emissions",
                                     "tCO2 sequestration",
                                     "Years",
                                     "Other impacts",
                                     "Economics",
                                     "Data quality"};
const QStringList ModPotGrid{"Modification",      "tCO2e (potential)",    "tCO2e (current)",
                             "% reduction",       "% of total emissions", "Class ID",
                             "potential impacts", "current impacts",      "net impact change"};
const QStringList MitPotMain{"Modification",
                             "Components",
                             "tCO2e emissions (potential based on single selection)",
                             "tCO2e emissions (potential range based on combined selection)",
                             "tCO2e (current)",
                             "% reduction",
                             "% reduction of total emissions",
                             "tCO2 sequestration (range)",
                             "Years",
                             "Other impacts (net change)",
                             "Economic information",
                             "Data quality",
                             "Class ID",
                             "Cost rank",
                             "Combined rank"};
const QStringList QuickMitGrid{
    "Component ID", "Current CO2e", "Lowest CO2e", "Difference/Potential reduction", "%",
    "Comp ID"};
const QStringList QuantMitGrid{"Item",
                               "Quantity",
                               "Potential reduction in emissions per unit",
                               "Per",
                               "% of Total emissions",
                               "Potential sequestration per unit",
                               "Potential other impacts",
                               "Potential Economic impact"};
const QStringList OutputGrid{"Output", "Quantity", "Emissions", "Sequestration"};
const QStringList AllocateGrid{"Component ID", "Number of Outputs",  "Component tCO2e",
                               "Split tCO2e",  "Component tCO2 Seq", "Split tCO2 Seq"};

}  // namespace kestran::titles

namespace kestran {

void set_up_with_headers(Grid& grid, int cols, const QStringList& titles) {
    grid.Clear();
    grid.setRows(1);
    grid.setCols(cols);
    for (int c = 0; c < cols && c < titles.size(); ++c) grid.setTextMatrix(0, c, titles[c]);
}

int append_row(Grid& grid) {
    grid.setRows(grid.Rows() + 1);
    grid.setRow(grid.Rows() - 1);
    return grid.Row();
}

}  // namespace kestran
