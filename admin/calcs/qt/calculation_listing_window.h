#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "calculation_listing.h"

class QPushButton;
class QTableView;

namespace kestran {

class DialogService;
class ListingTableModel;

// The listing window `BigGrid1`: a thin form over a filled `CalculationListing`. A double-click
// sorts, "Print" writes `print.htm` into the program folder and opens it, "Close" and "OK"
// close.
class CalculationListingWindow : public QDialog {
  public:
    CalculationListingWindow(CalculationListing& listing, DialogService& dialogs,
                             QString program_folder, QWidget* parent = nullptr);
    ~CalculationListingWindow() override;

    // Opens a written page; by default the desktop's browser.
    std::function<void(const QString&)> open_page;

    void Sizecontrols();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void print();

    CalculationListing& listing_;
    DialogService& dialogs_;
    QString program_folder_;
    std::unique_ptr<ListingTableModel> model_;
    QTableView* grid_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// Shows a filled listing modally.
void show_calculation_listing(CalculationListing& listing, DialogService& dialogs,
                              const QString& program_folder, QWidget* parent);

}  // namespace kestran
