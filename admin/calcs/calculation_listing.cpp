#include "calculation_listing.h"

#include <QDir>
#include <algorithm>
#include <map>

#include "calculation_tokens.h"
#include "equation_tokens.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "page_frame.h"
#include "result_tables.h"

namespace kestran {

namespace {

// Every data item's description by ID, read once for the whole listing.
std::map<long long, QString> data_item_descriptions(Database& db) {
    std::map<long long, QString> descriptions;
    for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("Data Items"))); !rs.Eof();
         rs.MoveNext())
        descriptions.emplace(rs.whole(QStringLiteral("Data ID")),
                             rs.text(QStringLiteral("Description")));
    return descriptions;
}

QString description_of(const std::map<long long, QString>& descriptions, long long data_id) {
    const auto found = descriptions.find(data_id);
    return found == descriptions.end() ? QString() : found->second;
}

QString equation_in_words(const std::vector<CalculationToken>& tokens,
                          const std::map<long long, QString>& descriptions) {
    QString text;
    for (const CalculationToken& token : tokens) {
        if (token.type == token_type::DataItem)
            text += description_of(descriptions, token.dp_id);
        else if (token.type == token_type::Value)
            text += token.data_process;
        else
            text += fixed_token_listing_text(token.type, token.dp_id);
    }
    return text;
}

}  // namespace

CalculationListing::CalculationListing(const ProgramState& state) : state_(state) {}

int CalculationListing::column_width(int grid_width, int columns) {
    if (columns <= 0) return 0;
    const double width = round_half_even((grid_width - 400) / static_cast<double>(columns) - 1, 0);
    return std::max(static_cast<int>(width), 0);
}

void CalculationListing::start(const QStringList& headings) {
    MSFlexGrid1.setRows(1);
    MSFlexGrid1.setCols(static_cast<int>(headings.size()));
    for (int col = 0; col < headings.size(); ++col)
        MSFlexGrid1.setTextMatrix(0, col, headings[col]);
    suspended_.assign(1, false);
}

void CalculationListing::allcalcs() {
    start({QStringLiteral("ID"), QStringLiteral("Component"), QStringLiteral("Mod class"),
           QStringLiteral("Description"), QStringLiteral("Equation")});
    Database db = Database::open_for_reading(state_.core_db_path);
    const std::map<long long, QString> descriptions = data_item_descriptions(db);
    const std::map<long long, std::vector<CalculationToken>> tokens =
        read_all_calculation_tokens(db);
    const auto tables_held = state_.core_lookup_tables();
    const CoreLookupTables& tables = *tables_held;
    Recordset rs = db.OpenRecordset(Select(QStringLiteral("Calculations")));
    MSFlexGrid1.setRows(1 + rs.RecordCount());
    for (int row = 1; !rs.Eof(); rs.MoveNext(), ++row) {
        const long long calc_id = rs.whole(QStringLiteral("Calc ID"));
        const long long class_id = rs.whole(QStringLiteral("Mod Class"));
        MSFlexGrid1.setTextMatrix(row, 0, QString::number(calc_id));
        MSFlexGrid1.setTextMatrix(
            row, 1, get_component_name(tables, rs.whole(QStringLiteral("Component ID"))));
        MSFlexGrid1.setTextMatrix(row, 2,
                                  class_id == 0 ? QString() : get_class_name(tables, class_id));
        MSFlexGrid1.setTextMatrix(row, 3, rs.text(QStringLiteral("Description")));
        if (const auto found = tokens.find(calc_id); found != tokens.end())
            MSFlexGrid1.setTextMatrix(row, 4, equation_in_words(found->second, descriptions));
        suspended_.push_back(rs.whole(QStringLiteral("Suspend")) == 1);
    }
    MSFlexGrid1.setRow(MSFlexGrid1.Rows() - 1);
}

void CalculationListing::datacompcalcs() {
    start({QStringLiteral("Component"), QStringLiteral("Data Item")});
    Database db = Database::open_for_reading(state_.core_db_path);
    const std::map<long long, QString> descriptions = data_item_descriptions(db);
    const auto tables = state_.core_lookup_tables();
    Recordset rs = db.OpenRecordset(Select(QStringLiteral("Data-Comp-Calcs")));
    MSFlexGrid1.setRows(1 + rs.RecordCount());
    for (int row = 1; !rs.Eof(); rs.MoveNext(), ++row) {
        MSFlexGrid1.setTextMatrix(
            row, 0, get_component_name(*tables, rs.whole(QStringLiteral("Component ID"))));
        MSFlexGrid1.setTextMatrix(
            row, 1, description_of(descriptions, rs.whole(QStringLiteral("Data ID"))));
        suspended_.push_back(false);
    }
    MSFlexGrid1.setRow(MSFlexGrid1.Rows() - 1);
}

std::optional<int> CalculationListing::id_cell_colour(int row) const {
    if (row < 1 || row >= static_cast<int>(suspended_.size()) ||
        !suspended_[static_cast<std::size_t>(row)])
        return std::nullopt;
    return kSuspendedColour;
}

void CalculationListing::double_click(int row, int col) {
    if (col > 0 && row >= 0 && row < MSFlexGrid1.Rows()) {
        MSFlexGrid1.setRow(row);
        MSFlexGrid1.setCol(col);
    }
    const int rows = MSFlexGrid1.Rows();
    if (rows <= 2) return;
    // Each row's place before the sort rides in an extra column, so the colours follow.
    const int sort_col = MSFlexGrid1.Col();
    const int place_col = MSFlexGrid1.Cols();
    MSFlexGrid1.setCols(place_col + 1);
    for (int r = 1; r < rows; ++r) MSFlexGrid1.setTextMatrix(r, place_col, QString::number(r));
    MSFlexGrid1.SortBlock(1, rows - 1, sort_col, sort_col);
    std::vector<bool> moved(suspended_.size(), false);
    for (int r = 1; r < rows; ++r)
        moved[static_cast<std::size_t>(r)] =
            suspended_[MSFlexGrid1.TextMatrix(r, place_col).toULongLong()];
    suspended_ = std::move(moved);
    MSFlexGrid1.setCols(place_col);
    MSFlexGrid1.setCol(sort_col);
}

bool CalculationListing::print(const QString& folder,
                               const std::function<void(const QString&)>& open_page, QString& error,
                               PageStamp stamp) {
    const QString path = QDir(folder).filePath(QStringLiteral("print.htm"));
    PageWriter page(std::move(stamp));
    if (!page.open(path)) {
        error = page.error();
        return false;
    }
    write_html_header(page);
    write_grid_table_with_refs(page, MSFlexGrid1, 0);
    if (!write_html_footer(page)) {
        error = page.error();
        return false;
    }
    open_page(path);
    return true;
}

}  // namespace kestran
