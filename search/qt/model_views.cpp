#include "model_views.h"

#include <QEvent>
#include <QHeaderView>
#include <QSignalBlocker>

#include "column_fit.h"
#include "view_place.h"

namespace kestran {

namespace {

class ColumnShares : public QObject {
  public:
    ColumnShares(QTableWidget& view, std::vector<double> shares, int reserve)
        : QObject(&view), view_(view), shares_(std::move(shares)), reserve_(reserve) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) apply();
        return false;
    }

    // Each column takes its share, or more where its header or widest text needs it (up to a
    // third of the view: a longer text shows whole in its tooltip).
    void apply() {
        const int width = std::max(view_.viewport()->width() - reserve_, 0);
        std::vector<int> widths;
        for (double share : shares_) widths.push_back(static_cast<int>(width * share));
        fit_columns(view_, widths, std::max(view_.viewport()->width() / 3, 1));
        view_.setWordWrap(true);
        view_.resizeRowsToContents();
    }

  private:
    QTableWidget& view_;
    std::vector<double> shares_;
    int reserve_;
};

}  // namespace

void show_grid(const Grid& grid, QTableWidget& view) {
    const QSignalBlocker blocker(&view);
    const ViewPlace place(view, ViewPlace::Entries::ByCell);
    view.clear();
    view.setColumnCount(grid.Cols());
    view.setRowCount(grid.Rows() - 1);
    QStringList headers;
    for (int col = 0; col < grid.Cols(); ++col) headers << grid.TextMatrix(0, col);
    view.setHorizontalHeaderLabels(headers);
    // The header row and the ID column are the grid's fixed cells, shaded: a click on one leaves
    // the current cell and the selection where they were, and the keys pass it by.
    view.horizontalHeader()->setSectionsClickable(false);
    for (int row = 1; row < grid.Rows(); ++row)
        for (int col = 0; col < grid.Cols(); ++col) {
            auto* item = new QTableWidgetItem(grid.TextMatrix(row, col));
            item->setToolTip(item->text());
            if (col == 0) {
                item->setFlags(Qt::NoItemFlags);
                item->setBackground(view.palette().button());
                item->setForeground(view.palette().buttonText());
            } else {
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            }
            item->setTextAlignment((col == 0 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
            view.setItem(row - 1, col, item);
        }
    // The filter holds no meta-object of its own, so it is told from the view's other children by
    // its C++ type.
    ColumnShares* shares = nullptr;
    for (QObject* child : view.children())
        if ((shares = dynamic_cast<ColumnShares*>(child))) break;
    if (shares)
        shares->apply();
    else
        view.resizeRowsToContents();
    if (grid.Row() >= 1) {
        // The view's own scrolling to the current cell would bring a far column into view (a
        // hidden view does it once shown); the list reads from its first columns, the ID and the
        // name, on the current row.
        const bool auto_scroll = view.hasAutoScroll();
        view.setAutoScroll(false);
        view.setCurrentCell(grid.Row() - 1, grid.Col());
        view.setAutoScroll(auto_scroll);
    }
    if (view.isVisible()) place.put_back(view);
}

void keep_column_shares(QTableWidget& view, std::vector<double> shares, int reserve) {
    view.viewport()->installEventFilter(new ColumnShares(view, std::move(shares), reserve));
}

}  // namespace kestran
