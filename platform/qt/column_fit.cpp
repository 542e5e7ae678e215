#include "column_fit.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace kestran {
namespace {

// The widest line of a text that may hold several.
int text_width(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QStringView line : QStringView(text).split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line.toString()));
    return widest;
}

}  // namespace

int needed_column_width(const QTableView& view, int column) {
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
    for (int r = 0; r < model->rowCount(); ++r) {
        const QString text = model->index(r, column).data().toString();
        if (!text.isEmpty()) widest = std::max(widest, text_width(metrics, text) + cell_margin);
    }
    return widest;
}

void fit_columns(QTableView& view, const std::vector<int>& rule_widths, int cap) {
    view.setWordWrap(false);
    view.setTextElideMode(Qt::ElideRight);
    if (!view.model()) return;
    for (int c = 0; c < view.model()->columnCount(); ++c) {
        const int rule =
            c < static_cast<int>(rule_widths.size()) ? rule_widths[static_cast<std::size_t>(c)] : 0;
        view.setColumnWidth(c, std::max(rule, std::min(needed_column_width(view, c), cap)));
    }
}

}  // namespace kestran
