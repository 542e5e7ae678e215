#include "split_report_tables.h"

#include <memory>

#include "assessment_summary.h"
#include "summary_page.h"

namespace kestran {

ScenarioTablesReader assessment_tables_reader() {
    return [](const ProgramState& state) -> ScenarioTablesWriter {
        auto items = std::make_shared<const AssessmentItems>(load_assessment_items(state));
        const QChar decimal = state.decimal_char();
        return [items, decimal](PageWriter& page) {
            write_assessment_items_table(page, *items, 1);
            page.line(QStringLiteral("<p></p>"));
            write_data_values_table(page, items->MSFlexGrid1, 1, decimal);
        };
    };
}

}  // namespace kestran
