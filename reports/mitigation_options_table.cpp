#include "mitigation_options_table.h"

#include <array>
#include <cmath>

#include "cell_formatters.h"
#include "grid_titles.h"
#include "number_text.h"
#include "page_escape.h"
#include "table_format.h"
#include "text_routines.h"

namespace kestran {
namespace {

// The "[Select]" beside an option, shown on screen only.
constexpr char kSelectLinkClass[] = "select_link";

QString coloured_cell(const QString& colour, const QString& html, int size) {
    return QStringLiteral("<td valign=top bgcolor=") + colour +
           QStringLiteral("><font face=Verdana>") + size_open(size) + html + size_close(size) +
           QStringLiteral("</font></td>");
}

const QString kIconCell =
    QStringLiteral("<td valign=top bgcolor=#FFFFFF align=left width=85 height=5>");
const QString kLabelCell =
    QStringLiteral("<td valign=top bgcolor=#FFFFFF align=left width=35% height=5>");

QString icon(const char* file, int width = 16) {
    return QStringLiteral("<img src=graphics/%1 width=%2 height=16>")
        .arg(QLatin1String(file))
        .arg(width);
}

QString icon_cell(const QString& images, int size) {
    return kIconCell + size_open(size) + QStringLiteral("<font face=Verdana>") + images +
           QStringLiteral("</font>") + size_close(size) + QStringLiteral("</td>");
}

// Label form A: font outside the size tags.
QString label_a(const QString& label, int size) {
    return kLabelCell + QStringLiteral("<font face=Verdana>") + size_open(size) + label +
           size_close(size) + QStringLiteral("</font></td>");
}

// Label form B: size tags outside the font; `cell_start` is the icon or the label cell start.
QString label_b(const QString& label, int size, const QString& cell_start = kLabelCell) {
    return cell_start + size_open(size) + QStringLiteral("<font face=Verdana>") + label +
           QStringLiteral("</font>") + size_close(size) + QStringLiteral("</td>");
}

// The row colours of the settings, as HTML writes them.
struct RowColours {
    explicit RowColours(const ProgramState& state)
        : good(bgr_color_to_html_hex(state.good_color_value)),
          zero(bgr_color_to_html_hex(state.zero_color_value)),
          bad(bgr_color_to_html_hex(state.bad_color_value)) {}
    QString good, zero, bad;
};

// A printed column and its share, in per cent, of the page's width on narrow paper: about what
// its headings' words and pictures need (the cost bar 80 pixels, the quality bar 52).
struct PrintedColumn {
    int column;
    int share;
};
constexpr std::array<PrintedColumn, 10> kColumns{{{MitPotMainCol::Modification, 14},
                                                  {MitPotMainCol::Components, 10},
                                                  {MitPotMainCol::PotentialSingle, 9},
                                                  {MitPotMainCol::PotentialRange, 9},
                                                  {MitPotMainCol::Current, 8},
                                                  {MitPotMainCol::ReductionOfTotal, 9},
                                                  {MitPotMainCol::Sequestration, 11},
                                                  {MitPotMainCol::OtherImpacts, 9},
                                                  {MitPotMainCol::Economics, 13},
                                                  {MitPotMainCol::DataQuality, 8}}};
constexpr int total_share() {
    int total = 0;
    for (const PrintedColumn& c : kColumns) total += c.share;
    return total;
}
static_assert(total_share() == 100, "the printed columns share the whole width");

// The share of total emissions and the economics carry the sort link by the sort kind.
bool has_sort_link(int col, int sort_kind) {
    if (col == MitPotMainCol::ReductionOfTotal) return sort_kind == 1 || sort_kind == 3;
    if (col == MitPotMainCol::Economics) return sort_kind == 2 || sort_kind == 3;
    return false;
}

}  // namespace

QStringList mitigation_table_print_rules(const QString& narrow_paper_class) {
    const QString table = QStringLiteral("table.") + QLatin1String(kMitigationTableClass);
    const QString narrow = QStringLiteral("html.") + narrow_paper_class + u' ' + table;
    // Paper cannot be clicked: the links that select an option are left off.
    QStringList rules{table + QStringLiteral(" .") + QLatin1String(kSelectLinkClass) +
                          QStringLiteral("{display:none}"),
                      table + QStringLiteral(" td{overflow-wrap:anywhere}"),
                      table + QStringLiteral(" tr:first-child>td{overflow-wrap:normal}"),
                      narrow + QStringLiteral("{table-layout:fixed}"),
                      narrow + QStringLiteral(" tr:first-child>td{overflow-wrap:anywhere}")};
    for (size_t i = 0; i < kColumns.size(); ++i)
        rules << narrow + QStringLiteral(" tr:first-child>td:nth-child(%1){width:%2%}")
                              .arg(i + 1)
                              .arg(kColumns[i].share);
    return rules;
}

void write_colour_code_key(PageWriter& page, int size, const ProgramState& state) {
    const RowColours colours(state);
    page.line(QStringLiteral("<p></p>"));
    write_table_start(page);
    page.line(QStringLiteral("<tr>"));
    page.line(
        coloured_cell(colours.zero, QStringLiteral("<strong>Colour code key:</strong>"), size));
    page.line(
        coloured_cell(colours.good, QStringLiteral("Actions that will decrease emissions"), size));
    page.line(coloured_cell(colours.zero, QStringLiteral("Actions that will not change emissions"),
                            size));
    page.line(
        coloured_cell(colours.bad, QStringLiteral("Actions that will increase emissions"), size));
    page.line(QStringLiteral("</tr>"));
    write_table_end(page);
    page.line(QStringLiteral("<p></p>"));
}

void write_icon_key(PageWriter& page, int size, int sort_row) {
    page.line(QStringLiteral("<p><strong><font face=Verdana>") + size_open(size) +
              QStringLiteral("Icon key") + size_close(size) +
              QStringLiteral("</font></strong></p>"));
    write_table_start(page);
    const auto row = [&](const QString& icon1, const QString& label1, const QString& icon2,
                         const QString& label2) {
        page.line(QStringLiteral("<tr>"));
        for (const QString& cell : {icon1, label1, icon2, label2}) page.line(cell);
        page.line(QStringLiteral("</tr>"));
    };
    row(icon_cell(icon("red_triangle.gif"), size),
        label_a(QStringLiteral("Potential negative environmental impact"), size),
        icon_cell(icon("costblock.gif", 48) + icon("blankblock.gif", 32), size),
        label_b(QStringLiteral("Relative capital cost"), size));
    row(icon_cell(icon("green_circle.gif"), size),
        label_a(QStringLiteral("Potential positive environmental impact"), size),
        icon_cell(icon("goldstar.gif"), size),
        label_b(QStringLiteral("Relative annual cost (benefit)"), size));
    const bool sort = sort_row == 1;
    row(sort ? icon_cell(icon("sorted.gif"), size)
             : label_b(QStringLiteral("&nbsp;"), size, kIconCell),
        label_a(sort ? QStringLiteral("Sort results") : QStringLiteral("&nbsp;"), size),
        icon_cell(icon("reddownarrow.gif"), size),
        label_b(QStringLiteral("Relative annual cost (burden)"), size));
    write_table_end(page);
    page.line(QStringLiteral("<p></p>"));
}

void write_mitigation_options_table(PageWriter& page, const Grid& grid, int size, int sort_kind,
                                    const ProgramState& state, ListModel& pairs) {
    write_colour_code_key(page, size, state);
    write_icon_key(page, size, 1);
    write_table_start(page, QLatin1String(kMitigationTableClass));

    page.line(QStringLiteral("<tr>"));
    for (const PrintedColumn& printed : kColumns) {
        const int col = printed.column;
        const QString& heading = grid.TextMatrix(0, col);
        QString link;
        if (has_sort_link(col, sort_kind) && !heading.isEmpty())
            link = QStringLiteral(
                "<br><a href=sort.sss><img src=graphics/sorted.gif alt=\"Sort by\" border=0></a>");
        page.line(QStringLiteral("<td valign=top><font face=Verdana>") + size_open(size) +
                  QStringLiteral("<strong>") + stored_cell_html(heading) +
                  QStringLiteral("</strong>") + size_close(size) + link +
                  QStringLiteral("</font></td>"));
    }
    page.line(QStringLiteral("</tr>"));

    const RowColours colours(state);
    ImpactCategoryTexts texts(state);
    for (int row = grid.Rows() - 1; row >= 1; --row) {
        const double change =
            cell_value(grid.TextMatrix(row, MitPotMainCol::ReductionOfTotal)).value_or(0);
        const QString& colour = change > 0 ? colours.good : change < 0 ? colours.bad : colours.zero;
        page.line(QStringLiteral("<tr>"));
        for (const PrintedColumn& printed : kColumns) {
            const int col = printed.column;
            const QString& text = grid.TextMatrix(row, col);
            QString html;
            if (text.isEmpty()) {
                html = QStringLiteral("&nbsp;");
            } else if (col == MitPotMainCol::Modification) {
                html = html_escape(text);
                // A class ID that is no whole number cannot be selected: the name stands alone.
                const std::optional<double> value =
                    cell_value(grid.TextMatrix(row, MitPotMainCol::ClassId));
                if (const std::optional<long long> id = value ? exact_whole(*value) : std::nullopt)
                    html += QStringLiteral("<span class=%1> [<a href=%2.xxx>Select</a>]</span>")
                                .arg(QLatin1String(kSelectLinkClass))
                                .arg(*id);
            } else if (col == MitPotMainCol::Sequestration) {
                html =
                    sequestration_cell_html(text, grid.TextMatrix(row, MitPotMainCol::Years), true);
            } else if (col == MitPotMainCol::OtherImpacts) {
                html = format_impact_icons(text, 3, pairs, texts);
            } else if (col == MitPotMainCol::Economics) {
                html = format_cost_icons(text);
            } else if (col == MitPotMainCol::DataQuality) {
                html = format_quality_bar(text, state);
            } else {
                html = html_escape(text);
            }
            page.line(coloured_cell(colour, html, size));
        }
        page.line(QStringLiteral("</tr>"));
    }
    write_table_end(page);
}

}  // namespace kestran
