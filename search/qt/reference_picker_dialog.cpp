#include "reference_picker_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialog_keys.h"
#include "double_click.h"
#include "model_views.h"
#include "reference_editor_dialog.h"

namespace kestran {
namespace {

QTableWidget* reference_table(QWidget* parent, const QString& name) {
    auto* table = new QTableWidget(parent);
    table->setObjectName(name);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    keep_column_shares(*table, {0.05, 0.30, 0.65}, 24);
    return table;
}

}  // namespace

ReferencePickerDialog::ReferencePickerDialog(const ProgramState& state, DialogService& dialogs,
                                             const QString& cell_text, QWidget* parent)
    : QDialog(parent), state_(state), dialogs_(dialogs), picker_(state, cell_text) {
    setWindowTitle(QStringLiteral("Select References"));
    resize(703, 415);
    auto* layout = new QVBoxLayout(this);
    TabStrip1 = new QTabBar(this);
    TabStrip1->addTab(QStringLiteral("Search && Select"));
    TabStrip1->addTab(QStringLiteral("Show selected"));
    TabStrip1->setExpanding(false);
    layout->addWidget(TabStrip1);
    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_, 1);

    auto* Frame1 = new QWidget(pages_);
    auto* frame1 = new QVBoxLayout(Frame1);
    frame1->setContentsMargins(0, 4, 0, 0);
    auto* search_row = new QHBoxLayout;
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    auto* Command6 = new QToolButton(Frame1);
    Command6->setToolTip(QStringLiteral("Search"));
    Command6->setText(QStringLiteral("Search"));
    auto* Option1 = new QRadioButton(QStringLiteral("Short ref"), Frame1);
    Option2 = new QRadioButton(QStringLiteral("Long ref"), Frame1);
    Option1->setChecked(true);
    auto* Command4 = new QPushButton(QStringLiteral("Add new reference"), Frame1);
    search_row->addWidget(Text1, 1);
    search_row->addWidget(Command6);
    search_row->addWidget(Option1);
    search_row->addWidget(Option2);
    search_row->addStretch();
    search_row->addWidget(Command4);
    frame1->addLayout(search_row);
    auto* choose_row = new QHBoxLayout;
    MSFlexGrid1 = reference_table(Frame1, QStringLiteral("MSFlexGrid1"));
    auto* arrows = new QVBoxLayout;
    auto* Command3 = new QPushButton(QStringLiteral(">>"), Frame1);
    auto* Command5 = new QPushButton(QStringLiteral("<<"), Frame1);
    arrows->addStretch();
    arrows->addWidget(Command3);
    arrows->addWidget(Command5);
    arrows->addStretch();
    List1 = new QListWidget(Frame1);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setMaximumWidth(200);
    choose_row->addWidget(MSFlexGrid1, 1);
    choose_row->addLayout(arrows);
    choose_row->addWidget(List1);
    frame1->addLayout(choose_row, 1);
    pages_->addWidget(Frame1);

    auto* Frame2 = new QWidget(pages_);
    auto* frame2 = new QVBoxLayout(Frame2);
    frame2->setContentsMargins(0, 4, 0, 0);
    MSFlexGrid2 = reference_table(Frame2, QStringLiteral("MSFlexGrid2"));
    frame2->addWidget(MSFlexGrid2);
    pages_->addWidget(Frame2);

    auto* bottom = new QHBoxLayout;
    auto* Command1 = new QPushButton(QStringLiteral("Cancel"), this);
    auto* Command2 = new QPushButton(QStringLiteral("Done"), this);
    bottom->addWidget(Command1);
    bottom->addStretch();
    bottom->addWidget(Command2);
    layout->addLayout(bottom);

    connect(TabStrip1, &QTabBar::currentChanged, this,
            [this](int index) { select_tab(index + 1); });
    connect(Command6, &QToolButton::clicked, this, &ReferencePickerDialog::search);
    connect(Text1, &QLineEdit::returnPressed, this, &ReferencePickerDialog::search);
    connect(Option1, &QRadioButton::clicked, this, &ReferencePickerDialog::search);
    connect(Option2, &QRadioButton::clicked, this, &ReferencePickerDialog::search);
    // The grid keeps the column too: a refill puts the view's current cell back where it was.
    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        if (row < 0) return;
        picker_.MSFlexGrid1.setRow(row + 1);
        picker_.MSFlexGrid1.setCol(col);
    });
    const auto add = [this] {
        picker_.Command3_click();
        refresh();
    };
    connect(Command3, &QPushButton::clicked, this, add);
    on_double_click(*MSFlexGrid1, [add](const QModelIndex&) { add(); });
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) picker_.List1.setListIndex(row);
    });
    connect(Command5, &QPushButton::clicked, this, [this] {
        picker_.Command5_click();
        refresh();
    });
    connect(Command4, &QPushButton::clicked, this, [this] {
        show_reference_editor(state_, dialogs_, this);
        search();
    });
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command2, &QPushButton::clicked, this, [this] {
        result_ = picker_.Command2_click(dialogs_);
        if (result_) accept();
    });

    keep_enter_in_boxes(*this);
    picker_.load();
    refresh();
}

void ReferencePickerDialog::search() {
    picker_.Text1 = Text1->text();
    picker_.Option2 = Option2->isChecked();
    picker_.Command6_click();
    refresh();
}

void ReferencePickerDialog::select_tab(int tab) {
    picker_.TabStrip1_click(tab);
    refresh();
}

void ReferencePickerDialog::refresh() {
    {
        const QSignalBlocker blocker(TabStrip1);
        TabStrip1->setCurrentIndex(picker_.TabStrip1 - 1);
    }
    pages_->setCurrentIndex(picker_.TabStrip1 - 1);
    show_grid(picker_.MSFlexGrid1, *MSFlexGrid1);
    show_grid(picker_.MSFlexGrid2, *MSFlexGrid2);
    show_list(picker_.List1, *List1);
}

std::optional<RefSelection> show_reference_picker(const ProgramState& state, DialogService& dialogs,
                                                  QWidget* parent, const QString& cell_text) {
    ReferencePickerDialog dialog(state, dialogs, cell_text, parent);
    if (!cell_text.isEmpty()) dialog.select_tab(2);
    dialog.exec();
    return dialog.result();
}

}  // namespace kestran
