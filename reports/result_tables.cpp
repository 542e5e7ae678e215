/*
 * Turns report grids into HTML tables written through a PageWriter, with row 0 as the header row
 * throughout. write_grid_table_with_refs copies every column cell by cell and turns the cells
 * under a "Ref" column into links to reference pages. The three farm-report writers each choose
 * fixed columns and a row order, then pass each cell to write_grid_rows through a formatter
 * lambda. Sequestration, other-impact and data-quality cells get their own formatters; all other
 * cells use the stored HTML.
 */
#include "result_tables.h"

#include <QStringList>
#include <cmath>

#include "cell_formatters.h"
#include "grid_titles.h"
#include "page_escape.h"
#include "table_format.h"

namespace kestran {
namespace {

// The links of a reference cell, "12, 13": one link per number to its reference page. An item
// that is no number has no page and is shown as plain text.
QString reference_links(const QString& text, int size) {
    // split keeps the space after each comma, so the second item of "12, 13" is " 13", and its
    // escaped text keeps that space.
    const QStringList items = text.split(QLatin1Char(','));
    QString html;
    for (int i = 0; i < items.size(); ++i) {
        const QString& item = items[i];
        // The last item gets no trailing comma.
        const bool last = i + 1 == items.size();
        // Only a whole number names a reference page; anything else is shown as text.
        const std::optional<double> n = cell_value(item);
        // A fraction such as 12.5, a non-number, or a magnitude above 1e15 stays plain text; the
        // bound keeps the cast to long long below within range.
        if (!n || *n != std::floor(*n) || std::fabs(*n) > 1e15) {
            html += QStringLiteral("<font face= Verdana >") + size_open(size) + html_escape(item) +
                    (last ? QString() : QStringLiteral(", ")) + size_close(size) +
                    QStringLiteral("</font>");
            continue;
        }
        // The target comes from the parsed value, so "12" links to ref_12.htm, while the visible
        // text is the escaped item itself.
        html += QStringLiteral("<a href= \"ref_") + QString::number(static_cast<long long>(*n)) +
                QStringLiteral(".htm\" target= _blank ><font face= Verdana >") + size_open(size) +
                html_escape(item);
        // For every item but the last, the comma and space sit after the closing link tag but
        // inside the size and font tags, so the separator is not part of the link.
        html += last ? size_close(size) + QStringLiteral("</font></a>")
                     : QStringLiteral("</a>, ") + size_close(size) + QStringLiteral("</font>");
    }
    return html;
}

// A quantity's name with its unit in brackets, unless the name already ends with it, as
// "Share of the year dairy cows are housed (%)" does.
QString item_with_unit(const QString& item, const QString& unit) {
    const QString bracketed = QStringLiteral("(") + unit + QStringLiteral(")");
    if (unit.isEmpty() || item.trimmed().endsWith(bracketed)) return html_escape(item);
    // The name and the bracketed unit are escaped separately, so a unit containing < or & is shown
    // literally.
    return html_escape(item) + u' ' + html_escape(bracketed);
}

}  // namespace

void write_grid_table_with_refs(PageWriter& page, const Grid& grid, int size, RowSpan rows,
                                int key_columns, const RowNumbers& numbers) {
    write_table_start(page, {}, key_columns, numbers);
    // Stays -1 until a cell reading "Ref" is found; column 0 never counts. Such a cell in any row,
    // not only the header, moves the column from then on.
    int ref_column = -1;
    const int last = rows.last(grid.Rows());
    // Row 0 is written first, then the loop jumps to rows.first (at least 1) and runs to last;
    // with rows.first 5 the rows are 0, 5, 6, … up to last.
    for (int row = 0; row <= last; row = row == 0 ? std::max(rows.first, 1) : row + 1) {
        page.line(QStringLiteral("<tr>"));
        for (int col = 0; col < grid.Cols(); ++col) {
            const QString& text = grid.TextMatrix(row, col);
            if (text == QLatin1String("Ref") && col > 0) ref_column = col;
            // Header cells and empty Ref cells get the normal cell formatting; only filled data
            // cells of the Ref column become links.
            if (row > 0 && col == ref_column && !text.isEmpty())
                page.line(QStringLiteral("<td valign=top>") + reference_links(text, size) +
                          QStringLiteral("</td>"));
            else
                page.line(cell_line(stored_cell_html(text), size, row == 0));
        }
        page.line(QStringLiteral("</tr>"));
    }
    write_table_end(page);
}

void write_overview_table(PageWriter& page, const Grid& grid, int size, const ProgramState& state,
                          ListModel& pairs) {
    std::vector<int> columns{ParentCol::Name, ParentCol::CO2e, ParentCol::Sequestration,
                             ParentCol::OtherImpacts, ParentCol::DataQuality};
    // Mitigation potential is added as a sixth column only when the run has mitigation
    // (no_mitigation not 1).
    if (state.no_mitigation != 1) columns.push_back(ParentCol::MitigationPotential);
    // The last row shares the header-style predicate with row 0 and is the only row whose
    // sequestration cell gets false as the third argument.
    const int last = grid.Rows() - 1;
    ImpactCategoryTexts texts(state);
    write_grid_rows(
        page, grid, size, every_index(grid.Rows()), columns,
        [last](int row) { return row == 0 || row == last; },
        [&](int row, int col) {
            const QString& text = grid.TextMatrix(row, col);
            switch (col) {
                case ParentCol::Sequestration:
                    // Sequestration is formatted together with the row's Years column, which is
                    // not among the columns written.
                    return sequestration_cell_html(text, grid.TextMatrix(row, ParentCol::Years),
                                                   row != last);
                case ParentCol::OtherImpacts:
                    return format_impact_icons(text, 2, pairs, texts);
                case ParentCol::DataQuality:
                    return format_quality_bar(text, state);
                default:
                    return stored_cell_html(text);
            }
        });
}

void write_detailed_results_table(PageWriter& page, const Grid& grid, int size,
                                  const ProgramState& state, ListModel& pairs) {
    ImpactCategoryTexts texts(state);
    write_grid_rows(
        page, grid, size, every_index(grid.Rows()),
        {ResultCol::Name, ResultCol::CO2, ResultCol::CH4, ResultCol::N2O, ResultCol::CO2e,
         ResultCol::Sequestration, ResultCol::OtherImpacts, ResultCol::DataQuality},
        [](int row) { return row == 0; },
        [&](int row, int col) {
            const QString& text = grid.TextMatrix(row, col);
            switch (col) {
                case ResultCol::Sequestration:
                    // Unlike the overview, every row passes true here, including the last.
                    return sequestration_cell_html(text, grid.TextMatrix(row, ResultCol::Years),
                                                   true);
                case ResultCol::OtherImpacts:
                    return format_impact_icons(text, 2, pairs, texts);
                case ResultCol::DataQuality:
                    return format_quality_bar(text, state);
                default:
                    return stored_cell_html(text);
            }
        });
}

void write_quantity_mitigation_table(PageWriter& page, const Grid& grid, int size,
                                     const ProgramState& state, ListModel& pairs) {
    // Header first, then the data rows from last to first: a grid with rows 0..3 is written as 0,
    // 3, 2, 1.
    std::vector<int> rows{0};
    for (int row = grid.Rows() - 1; row >= 1; --row) rows.push_back(row);
    ImpactCategoryTexts texts(state);
    write_grid_rows(
        page, grid, size, rows,
        {QuantMitCol::Item, QuantMitCol::Quantity, QuantMitCol::ReductionPerUnit,
         QuantMitCol::ShareOfTotal, QuantMitCol::SequestrationPerUnit, QuantMitCol::OtherImpacts,
         QuantMitCol::Economics},
        [](int row) { return row == 0; },
        [&](int row, int col) {
            const QString& text = grid.TextMatrix(row, col);
            // The Per column supplies the unit of both the item name and the reduction text, which
            // reads as the escaped value, " tCO2e per ", then the escaped Per text.
            const QString per = html_escape(grid.TextMatrix(row, QuantMitCol::Per));
            switch (col) {
                case QuantMitCol::Item:
                    // The raw Per text goes here because item_with_unit escapes it itself; `per`
                    // is already escaped and is only for direct concatenation.
                    return item_with_unit(text, grid.TextMatrix(row, QuantMitCol::Per));
                case QuantMitCol::ReductionPerUnit:
                    return html_escape(text) + QStringLiteral(" tCO2e per ") + per;
                case QuantMitCol::OtherImpacts:
                    return format_impact_icons(text, 2, pairs, texts);
                default:
                    return stored_cell_html(text);
            }
        });
}

}  // namespace kestran
