#include "modifier_pages.h"

#include <QDir>

#include "database.h"
#include "dialog_service.h"
#include "grid_workbook.h"
#include "modifier_records.h"
#include "one_field_lookups.h"
#include "page_frame.h"
#include "result_tables.h"
#include "shell_open.h"

namespace kestran {
namespace {

const QString kModifierId = QStringLiteral("Modifier ID");

void set_header(Grid& grid, const QStringList& titles) {
    grid.Clear();
    grid.setRows(1);
    grid.setCols(static_cast<int>(titles.size()));
    for (int col = 0; col < titles.size(); ++col) grid.setTextMatrix(0, col, titles[col]);
}

void append_row(Grid& grid, const QStringList& cells) {
    const int row = grid.Rows();
    grid.setRows(row + 1);
    for (int col = 0; col < cells.size(); ++col) grid.setTextMatrix(row, col, cells[col]);
}

// Calls `each` for every variable modifier in stored order; false when there is no modifier.
bool for_each_variable_modifier(Database& db, const std::function<void(const Recordset&)>& each) {
    Recordset rs = db.OpenRecordset(Select(QStringLiteral("Modifiers")));
    if (rs.Eof()) return false;
    for (; !rs.Eof(); rs.MoveNext())
        if (rs.is_null(QStringLiteral("Mod Type")) || rs.whole(QStringLiteral("Mod Type")) != 1)
            each(rs);
    return true;
}

QString phrase_text(Database& db, long long class_id) {
    QString text;
    Recordset rs =
        db.OpenRecordset(Select(QStringLiteral("Mod Class Economics"))
                             .where(Condition::eq(QStringLiteral("Class ID"), class_id)));
    for (; !rs.Eof(); rs.MoveNext()) {
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += QStringLiteral("- ") + rs.text(QStringLiteral("Economic info"));
    }
    return text;
}

}  // namespace

bool build_class_table(const ProgramState& state, Grid& grid) {
    set_header(grid, {QStringLiteral("Modifier"), QStringLiteral("Modifier class"),
                      QStringLiteral("Capital costs score (0-5)"),
                      QStringLiteral("Annual costs score (0-5)"),
                      QStringLiteral("Economic info/phrases")});
    Database db = Database::open_for_reading(state.core_db_path);
    return for_each_variable_modifier(db, [&](const Recordset& modifier) {
        Recordset rs = db.OpenRecordset(
            Select(QStringLiteral("Modifier Classes"))
                .where(Condition::eq(QStringLiteral("Mod ID"), modifier.whole(kModifierId))));
        for (; !rs.Eof(); rs.MoveNext())
            append_row(grid, {modifier.text(QStringLiteral("Modifier Name")),
                              rs.text(QStringLiteral("Class Name")),
                              rs.text(QStringLiteral("Capital costs")),
                              rs.text(QStringLiteral("Annual costs")),
                              phrase_text(db, rs.whole(QStringLiteral("Class ID")))});
    });
}

bool build_component_table(const ProgramState& state, Grid& grid, bool number_only) {
    set_header(
        grid, {QStringLiteral("Modifier"),
               number_only ? QStringLiteral("Number of components") : QStringLiteral("Component")});
    Database db = Database::open_for_reading(state.core_db_path);
    const auto tables = state.core_lookup_tables();
    return for_each_variable_modifier(db, [&](const Recordset& modifier) {
        const QString name = modifier.text(QStringLiteral("Modifier Name"));
        Recordset rs = db.OpenRecordset(
            Select(QStringLiteral("Comp-Mod"))
                .where(Condition::eq(QStringLiteral("Mod ID"), modifier.whole(kModifierId))));
        if (rs.Eof()) return;
        if (number_only) {
            append_row(grid, {name, QString::number(rs.RecordCount())});
            return;
        }
        for (; !rs.Eof(); rs.MoveNext())
            append_row(grid,
                       {name, get_component_name(*tables, rs.whole(QStringLiteral("Comp ID")))});
    });
}

QString write_print_page(const Grid& grid, const QString& folder, const PageStamp& stamp) {
    PageWriter page(stamp);
    if (!page.open(QDir(folder).filePath(QStringLiteral("print.htm")))) return page.error();
    write_html_header(page);
    write_grid_table_with_refs(page, grid, 0);
    if (!write_html_footer(page)) return page.error();
    return {};
}

ModifierPages::ModifierPages(const ProgramState& state, DialogService& dialogs, PageOutput output)
    : state_(state), dialogs_(dialogs), output_(std::move(output)) {
    if (!output_.open_page)
        output_.open_page = [this](const QString& path) { open_outside(path, dialogs_); };
    if (!output_.write_workbook) output_.write_workbook = save_grid_workbook;
}

void ModifierPages::Command9_click() {
    bool built = false;
    run_reporting_failure(dialogs_, [&] { built = build_class_table(state_, MSFlexGrid2); });
    if (built) put_out_page();
}

void ModifierPages::Command12_click() {
    bool built = false;
    run_reporting_failure(dialogs_,
                          [&] { built = build_component_table(state_, MSFlexGrid2, Check1); });
    if (built) put_out_page();
}

void ModifierPages::put_out_page() {
    if (const QString problem =
            write_print_page(MSFlexGrid2, output_.program_folder, output_.stamp);
        !problem.isEmpty()) {
        dialogs_.MsgBox(QStringLiteral("The page cannot be written: ") + problem,
                        msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Cannot Proceed"));
        return;
    }
    output_.open_page(QDir(output_.program_folder).filePath(QStringLiteral("print.htm")));
}

void ModifierPages::Command10_click() {
    bool has_text = false;
    for (int r = 0; r < MSFlexGrid2.Rows() && !has_text; ++r)
        for (int c = 0; c < MSFlexGrid2.Cols() && !has_text; ++c)
            has_text = !MSFlexGrid2.TextMatrix(r, c).isEmpty();
    if (!has_text) {
        dialogs_.MsgBox(QStringLiteral("There is no table to export yet. Build one first with "
                                       "\"Print variable class info\" or \"Print variable mod "
                                       "comp info\"."),
                        msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Excel"));
        return;
    }
    export_grid_workbook(state_, MSFlexGrid2, dialogs_, output_.write_workbook, output_.busy);
}

}  // namespace kestran
