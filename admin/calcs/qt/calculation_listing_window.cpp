#include "calculation_listing_window.h"

#include <QColor>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

#include "column_fit.h"
#include "dialog_keys.h"
#include "dialog_service.h"
#include "double_click.h"
#include "grid_table_model.h"
#include "shell_open.h"
#include "twips.h"

namespace kestran {

// The grid's texts with the ID cell's colour of each row.
class ListingTableModel : public GridTableModel {
  public:
    explicit ListingTableModel(const CalculationListing& listing)
        : GridTableModel(listing.MSFlexGrid1), listing_(listing) {}

    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::BackgroundRole && index.isValid() && index.column() == 0) {
            if (const std::optional<int> colour = listing_.id_cell_colour(index.row() + 1))
                return QColor(*colour & 0xFF, (*colour >> 8) & 0xFF, (*colour >> 16) & 0xFF);
            return {};
        }
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignTop));
        return GridTableModel::data(index, role);
    }

  private:
    const CalculationListing& listing_;
};

CalculationListingWindow::CalculationListingWindow(CalculationListing& listing,
                                                   DialogService& dialogs, QString program_folder,
                                                   QWidget* parent)
    : QDialog(parent),
      listing_(listing),
      dialogs_(dialogs),
      program_folder_(std::move(program_folder)),
      model_(std::make_unique<ListingTableModel>(listing)) {
    // The listing has no caption. Qt shows the program's file name in place of an empty
    // title, so the title bar is given a blank one.
    setWindowTitle(QStringLiteral(" "));
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    open_page = [this](const QString& path) { open_outside(path, dialogs_); };
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("MSFlexGrid1"));
    grid_->setModel(model_.get());
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setWordWrap(true);
    grid_->verticalHeader()->hide();
    grid_->setGeometry(from_twips(QRect(120, 120, 9615, 6615)));
    close_ = new QPushButton(QStringLiteral("Close"), this);
    close_->setObjectName(QStringLiteral("Command1"));
    close_->setGeometry(from_twips(QRect(120, 6840, 1335, 375)));
    print_ = new QPushButton(QStringLiteral("Print"), this);
    print_->setObjectName(QStringLiteral("Command3"));
    print_->setGeometry(from_twips(QRect(1560, 6840, 1215, 375)));
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("Command2"));
    ok_->setGeometry(from_twips(QRect(8400, 6840, 1335, 375)));
    keep_enter_in_boxes(*this);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(print_, &QPushButton::clicked, this, [this] { print(); });
    on_double_click(*grid_, [this](const QModelIndex& index) {
        listing_.double_click(index.row() + 1, index.column());
        model_->refresh();
    });
    resize(from_twips(QSize(9840, 7335)));
}

CalculationListingWindow::~CalculationListingWindow() = default;

void CalculationListingWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Sizecontrols();
}

void CalculationListingWindow::Sizecontrols() {
    if (isMinimized()) return;
    const int h = height();
    const int w = width();
    // Laid out on the client area: the margins of the grid's left and top edges all round.
    const int margin = to_pixels(120);
    const int button_top = h - close_->height() - margin;
    close_->move(close_->x(), button_top);
    print_->move(print_->x(), button_top);
    ok_->move(w - ok_->width() - margin, button_top);
    grid_->resize(std::max(w - grid_->x() - margin, 0),
                  std::max(button_top - grid_->y() - to_pixels(120), 0));
    const int cols = listing_.MSFlexGrid1.Cols();
    const int column_width =
        to_pixels(CalculationListing::column_width(grid_->width() * kTwipsPerPixel, cols));
    // An equation longer than its share widens its column up to two thirds of the grid; one
    // longer still shows whole in its tooltip.
    fit_columns(*grid_, std::vector<int>(static_cast<std::size_t>(std::max(cols, 0)), column_width),
                std::max(grid_->width() * 2 / 3, 1));
}

void CalculationListingWindow::print() {
    QString error;
    if (!listing_.print(program_folder_, open_page, error))
        dialogs_.MsgBox(QStringLiteral("The page could not be written.\n\n") + error,
                        msgbox::Exclamation, QStringLiteral("Print"));
}

void show_calculation_listing(CalculationListing& listing, DialogService& dialogs,
                              const QString& program_folder, QWidget* parent) {
    CalculationListingWindow window(listing, dialogs, program_folder, parent);
    window.exec();
}

}  // namespace kestran
