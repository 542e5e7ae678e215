#include "column_fit.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <utility>

namespace kestran {
namespace {

// The widest line of a text that may hold several.
int text_width(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QStringView line : QStringView(text).split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line.toString()));
    return widest;
}

// The first row and the end of the rows measured: all of them, or a window of the rows in view
// and `rows_beyond_view` more, below them where the table goes on and above them where it ends.
std::pair<int, int> measured_span(const QTableView& view, int rows, MeasuredRows measured) {
    if (!measured.rows_beyond_view) return {0, rows};
    const int first = std::max(view.rowAt(0), 0);
    int last = first - 1;
    if (const int bottom = view.viewport()->height() - 1; bottom >= 0) {
        const int at_bottom = view.rowAt(bottom);
        // Below the last row the view is empty.
        last = at_bottom < 0 ? rows - 1 : at_bottom;
    }
    const int span =
        std::min(rows, std::max(last - first + 1, 0) + std::max(*measured.rows_beyond_view, 0));
    const int start = std::clamp(first, 0, rows - span);
    return {start, start + span};
}

}  // namespace

int needed_column_width(const QTableView& view, int column, MeasuredRows measured) {
    const QAbstractItemModel* model = view.model();
    if (!model) return 0;
    // The cell's text margins on both sides, and the header's room for its frame.
    const int cell_margin =
        2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1) + 4;
    const int header_margin =
        2 * view.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view.horizontalHeader()) +
        4;
    int widest = text_width(view.horizontalHeader()->fontMetrics(),
                            model->headerData(column, Qt::Horizontal).toString()) +
                 header_margin;
    const QFontMetrics metrics = view.fontMetrics();
    const auto [first, end] = measured_span(view, model->rowCount(), measured);
    for (int r = first; r < end; ++r) {
        const QString text = model->index(r, column).data().toString();
        if (!text.isEmpty()) widest = std::max(widest, text_width(metrics, text) + cell_margin);
    }
    return widest;
}

void fit_columns(QTableView& view, const std::vector<int>& rule_widths, int cap,
                 MeasuredRows measured) {
    view.setWordWrap(false);
    view.setTextElideMode(Qt::ElideRight);
    if (!view.model()) return;
    for (int c = 0; c < view.model()->columnCount(); ++c) {
        const int rule =
            c < static_cast<int>(rule_widths.size()) ? rule_widths[static_cast<std::size_t>(c)] : 0;
        view.setColumnWidth(c,
                            std::max(rule, std::min(needed_column_width(view, c, measured), cap)));
    }
}

}  // namespace kestran
