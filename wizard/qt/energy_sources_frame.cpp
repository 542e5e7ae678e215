#include "energy_sources_frame.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "double_click.h"
#include "grid_table_model.h"
#include "list_widgets.h"

namespace kestran {

EnergySourcesFrame::EnergySourcesFrame(EnergySources& model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      grid_model_(std::make_unique<GridTableModel>(model.MSFlexGrid1)) {
    setObjectName(QStringLiteral("FR3"));
    auto* title = new QLabel(QStringLiteral("Energy sources"), this);
    title->setObjectName(QStringLiteral("Label4"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* instruction = new QLabel(
        QStringLiteral("Please amend the energy/fuel sources below for the activities listed "
                       "(double-click edit)."),
        this);
    instruction->setObjectName(QStringLiteral("Label5"));
    instruction->setWordWrap(true);

    MSFlexGrid1_ = new QTableView(this);
    MSFlexGrid1_->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1_->setModel(grid_model_.get());
    keep_current_cell(*MSFlexGrid1_, model_.MSFlexGrid1);
    MSFlexGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1_->verticalHeader()->setVisible(false);
    // The activity and the fuel share the width; the two ID columns are not seen.
    MSFlexGrid1_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    MSFlexGrid1_->setColumnHidden(2, true);
    MSFlexGrid1_->setColumnHidden(3, true);

    Combo1_ = new QComboBox(MSFlexGrid1_->viewport());
    Combo1_->setObjectName(QStringLiteral("Combo1"));
    Combo1_->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(instruction);
    layout->addWidget(MSFlexGrid1_, 1);

    const auto row_col = [this](const QModelIndex& current) {
        model_.MSFlexGrid1.setRow(current.row() + 1);
        model_.MSFlexGrid1.setCol(current.column());
    };
    // The grid's own events change no cell, so they show the list alone: a grid reset while the
    // grid still handles its click or move would take the cell it is working on away.
    connect(MSFlexGrid1_, &QTableView::clicked, this, [this] {
        model_.MSFlexGrid1_Click();
        show_combo();
    });
    connect(MSFlexGrid1_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // A model with no current cell is no move of the user's: the list opened over
                // the cell stays.
                if (!current.isValid()) return;
                model_.MSFlexGrid1_RowColChange();
                show_combo();
            });
    for (QScrollBar* bar : {MSFlexGrid1_->verticalScrollBar(), MSFlexGrid1_->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            model_.MSFlexGrid1_Scroll();
            show_combo();
        });
    on_double_click(*MSFlexGrid1_, [this, row_col](const QModelIndex& cell) {
        row_col(cell);
        model_.MSFlexGrid1_DblClick();
        if (model_.combo_visible()) Combo1_->setGeometry(MSFlexGrid1_->visualRect(cell));
        show_combo();
    });
    connect(Combo1_, &QComboBox::activated, this, [this](int index) {
        model_.Combo1_Click(index);
        refresh();
    });
    refresh();
}

EnergySourcesFrame::~EnergySourcesFrame() { MSFlexGrid1_->setModel(nullptr); }

void EnergySourcesFrame::refresh() {
    grid_model_->refresh();
    show_combo();
}

void EnergySourcesFrame::show_combo() {
    show_list(model_.Combo1, *Combo1_);
    Combo1_->setCurrentIndex(Combo1_->findText(model_.combo_text()));
    Combo1_->setVisible(model_.combo_visible());
}

}  // namespace kestran
