/*
 * Turns the coded texts of result-grid cells into the HTML for one table cell. Cost codes become a
 * capital bar, stars or arrows and note lines; impact texts become one icon and statement per
 * category; quality scores become one of five bars. Every text taken from a cell or from a
 * statement is passed through `html_escape`. A number that cannot be read counts as 0.
 */
#include "cell_formatters.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

#include "number_text.h"
#include "page_escape.h"
#include "table_format.h"
#include "text_routines.h"

namespace kestran {
namespace {

const QString kNbsp = QStringLiteral("&nbsp;");

QString cost_bar_part(const char* image, int width) {
    return QStringLiteral("<img src=graphics/%1 width= \"%2\" height= \"16\">")
        .arg(QLatin1String(image))
        .arg(width);
}

// A level that is no number, or none an int holds, draws as level 0.
int code_level(const QString& text) {
    // A level that cannot be read, or cannot be truncated to a whole number, becomes 0; for
    // example "3" gives 3 and "x" gives 0.
    const long long level = truncated_whole(cell_value(text).value_or(0)).value_or(0);
    return level >= std::numeric_limits<int>::min() && level <= std::numeric_limits<int>::max()
               ? static_cast<int>(level)
               : 0;
}

}  // namespace

QString format_cost_icons(const QString& code) {
    // These two are tested before any escaping, because escaping would turn "&nbsp;" into visible
    // text.
    if (code == kNbsp || code == QLatin1String("0")) return kNbsp;
    if (!code.contains(QLatin1Char('#'))) return html_escape(code);

    // For "3#-2#a^b": the capital level is "3", clamped to 0..5 and times 16, giving 48 px of cost
    // bar and 32 px of blank, so the two parts always total 80 px. The annual level is "-2" and
    // the notes are "a^b".
    const int capital = std::clamp(code_level(code.left(1)), 0, 5) * 16;
    const int annual = code_level(code.mid(2, 2));
    const QString notes = code.mid(5);

    QString html = cost_bar_part("costblock.gif", capital) +
                   cost_bar_part("blankblock.gif", 80 - capital) + kNbsp;
    // A negative annual level draws that many gold stars and a positive one draws that many red
    // down arrows, so "-2" gives two stars.
    if (annual != 0) {
        html += QStringLiteral("<br>");
        const QString image = annual < 0 ? QStringLiteral("<img src=graphics/goldstar.gif>")
                                         : QStringLiteral("<img src=graphics/reddownarrow.gif>");
        html += image.repeated(std::abs(annual));
    }
    if (!notes.isEmpty()) {
        for (const QString& note : notes.split(QLatin1Char('^')))
            html += QStringLiteral("<br><font face=Verdana>- ") + html_escape(note) +
                    QStringLiteral("</font>");
    }
    return html;
}

QString format_impact_icons(const QString& impact_text, int kind, ListModel& pairs,
                            ImpactCategoryTexts& texts) {
    const ProgramState& state = texts.state();
    QString text = impact_text;
    // The parsed pairs are read back by index: `List(i)` gives the value and `ItemData(i)` gives
    // the category passed to the statement texts.
    fill_list_from_pairs(text, pairs, state.decimal_char());
    QStringList lines;
    for (int i = 0; i < pairs.ListCount(); ++i) {
        const double value = parse_stored_number(pairs.List(i)).value_or(0);
        // A zero value, or one that cannot be read, is skipped. A positive value draws a green
        // circle and a negative one a red triangle.
        if (value == 0) continue;
        QString line = value > 0 ? QStringLiteral("<img src=graphics/green_circle.gif>")
                                 : QStringLiteral("<img src=graphics/red_triangle.gif>");
        line +=
            kNbsp + html_escape(texts.text(kind, pairs.ItemData(i), value));
        // A score per unit of a quantity is a quotient: it is rounded as the figures beside it.
        if (state.show_other_impact_scores == 1)
            line += QStringLiteral(" (") +
                    format_number(round_readable(value, 2), state.decimal_char()) +
                    QStringLiteral(")");
        lines << line;
    }
    return lines.isEmpty() ? kNbsp : lines.join(QStringLiteral("<br>"));
}

QString format_quality_bar(const QString& score, const ProgramState& state) {
    const double v = cell_value(score).value_or(0);
    // A score up to 1 draws bar1, each further whole step the next bar, and anything above 4 bar5.
    // For example, 2.5 gives bar3, and an unreadable score counts as 0 and gives bar1.
    const int bar = v <= 1 ? 1 : v <= 2 ? 2 : v <= 3 ? 3 : v <= 4 ? 4 : 5;
    QString html = QStringLiteral("<img src=graphics/bar%1.gif>").arg(bar);
    // The score text itself, escaped, follows the bar only when `show_dqs` is 1.
    if (state.show_dqs == 1) html += kNbsp + html_escape(score);
    return html;
}

}  // namespace kestran
