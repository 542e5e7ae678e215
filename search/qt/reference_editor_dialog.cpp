#include "reference_editor_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "dialog_keys.h"
#include "double_click.h"
#include "model_views.h"

namespace kestran {

ReferenceEditorDialog::ReferenceEditorDialog(const ProgramState& state, DialogService& dialogs,
                                             QWidget* parent)
    : QDialog(parent), refs_(state, dialogs) {
    setWindowTitle(QStringLiteral("References"));
    resize(721, 441);
    auto* layout = new QVBoxLayout(this);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QPlainTextEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setFixedHeight(52);
    Text5 = new QLineEdit(this);
    Text5->setObjectName(QStringLiteral("Text5"));
    auto* Command1 = new QPushButton(QStringLiteral("Add"), this);
    layout->addWidget(Text1);
    layout->addWidget(Text2);
    auto* url_row = new QHBoxLayout;
    url_row->addWidget(Text5, 1);
    url_row->addWidget(Command1);
    layout->addLayout(url_row);

    MSFlexGrid1 = new QTableWidget(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->setWordWrap(true);
    keep_column_shares(*MSFlexGrid1, {0.05, 0.30, 0.60, 0.05}, 24);
    layout->addWidget(MSFlexGrid1, 1);

    auto* buttons = new QHBoxLayout;
    auto* Command2 = new QPushButton(QStringLiteral("Close"), this);
    auto* Command6 = new QPushButton(QStringLiteral("Edit"), this);
    auto* Command10 = new QPushButton(QStringLiteral("Sort"), this);
    auto* Command3 = new QPushButton(QStringLiteral("Delete"), this);
    Command3->setEnabled(false);
    // The typology map tools: no command shows them.
    auto* Command7 = new QPushButton(QStringLiteral("GD"), this);
    auto* Command8 = new QPushButton(QStringLiteral("DB"), this);
    auto* Command9 = new QPushButton(QStringLiteral("Dup"), this);
    gd_count = new QLabel(this);
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{Command7, Command8, Command9, gd_count,
                                         new QProgressBar(this), new QProgressBar(this)})
        hidden->hide();
    buttons->addWidget(Command2);
    buttons->addWidget(Command6);
    buttons->addWidget(Command10);
    buttons->addWidget(gd_count);
    buttons->addStretch();
    buttons->addWidget(Command3);
    layout->addLayout(buttons);

    Frame1 = new QGroupBox(QStringLiteral("Edit"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setAutoFillBackground(true);
    Frame1->resize(480, 200);
    auto* frame = new QVBoxLayout(Frame1);
    Text3 = new QLineEdit(Frame1);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text4 = new QPlainTextEdit(Frame1);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text6 = new QLineEdit(Frame1);
    Text6->setObjectName(QStringLiteral("Text6"));
    auto* Command5 = new QPushButton(QStringLiteral("Save"), Frame1);
    auto* Command4 = new QPushButton(QStringLiteral("Cancel"), Frame1);
    frame->addWidget(Text3);
    frame->addWidget(Text4);
    frame->addWidget(Text6);
    auto* frame_buttons = new QHBoxLayout;
    frame_buttons->addStretch();
    frame_buttons->addWidget(Command4);
    frame_buttons->addWidget(Command5);
    frame->addLayout(frame_buttons);
    Frame1->hide();

    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        if (row < 0) return;
        refs_.MSFlexGrid1.setRow(row + 1);
        refs_.MSFlexGrid1.setCol(col);
    });
    // The frame's texts as typed go into the logic before every command, so that a refresh
    // shows them again; another reference taken into the frame asks about them first.
    const auto edit = [this] {
        take_boxes();
        refs_.Command6_click();
        refresh();
        focus_refused_box();
    };
    connect(Command6, &QPushButton::clicked, this, edit);
    on_double_click(*MSFlexGrid1, [edit](const QModelIndex&) { edit(); });
    connect(Command1, &QPushButton::clicked, this, [this] {
        take_boxes();
        if (refs_.Command1_click())
            refresh();
        else
            focus_refused_box();
    });
    connect(Command5, &QPushButton::clicked, this, [this] {
        take_boxes();
        if (refs_.Command5_click())
            refresh();
        else
            focus_refused_box();
    });
    connect(Command4, &QPushButton::clicked, this, [this] {
        refs_.Command4_click();
        Frame1->hide();
    });
    connect(Command10, &QPushButton::clicked, this, [this] {
        take_boxes();
        const QList<QTableWidgetSelectionRange> ranges = MSFlexGrid1->selectedRanges();
        const Grid& grid = refs_.MSFlexGrid1;
        // A block that takes in the fixed ID column (every cell, selected with Ctrl+A) begins at
        // the first column a click selects: the fixed column is no part of a selection.
        if (ranges.isEmpty())
            refs_.Command10_click(grid.Row(), grid.Row(), grid.Col(), grid.Col());
        else
            refs_.Command10_click(ranges.front().topRow() + 1, ranges.front().bottomRow() + 1,
                                  std::max(ranges.front().leftColumn(), 1),
                                  std::max(ranges.front().rightColumn(), 1));
        refresh();
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command7, &QPushButton::clicked, this, [this] {
        take_boxes();
        refs_.Command7_click();
        refresh();
    });
    connect(Command8, &QPushButton::clicked, this, [this] { refs_.Command8_click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { refs_.Command9_click(); });

    keep_enter_in_boxes(*this);
    refs_.load();
    refresh();
}

void ReferenceEditorDialog::done(int result) {
    take_boxes();
    const bool leave = refs_.may_leave_reference();
    refresh();
    focus_refused_box();
    if (leave) QDialog::done(result);
}

void ReferenceEditorDialog::take_boxes() {
    refs_.Text1 = Text1->text();
    refs_.Text2 = Text2->toPlainText();
    refs_.Text5 = Text5->text();
    refs_.Text3 = Text3->text();
    refs_.Text4 = Text4->toPlainText();
    refs_.Text6 = Text6->text();
}

void ReferenceEditorDialog::focus_refused_box() {
    switch (refs_.focus) {
        case RefsFocus::Text1:
            Text1->setFocus();
            break;
        case RefsFocus::Text2:
            Text2->setFocus();
            break;
        case RefsFocus::Text3:
            Text3->setFocus();
            break;
        case RefsFocus::Text4:
            Text4->setFocus();
            break;
        case RefsFocus::None:
            break;
    }
}

void ReferenceEditorDialog::refresh() {
    show_grid(refs_.MSFlexGrid1, *MSFlexGrid1);
    gd_count->setText(refs_.gd_count);
    gd_count->setVisible(!refs_.gd_count.isEmpty());
    Text3->setText(refs_.Text3);
    Text4->setPlainText(refs_.Text4);
    Text6->setText(refs_.Text6);
    Frame1->setVisible(refs_.Frame1);
    if (refs_.Frame1) {
        centre_edit_frame();
        Frame1->raise();
    }
}

void ReferenceEditorDialog::centre_edit_frame() {
    const QRect grid = MSFlexGrid1->geometry();
    Frame1->move(grid.center() - QPoint(Frame1->width() / 2, Frame1->height() / 2));
}

void ReferenceEditorDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    centre_edit_frame();
}

void show_reference_editor(const ProgramState& state, DialogService& dialogs, QWidget* parent) {
    ReferenceEditorDialog dialog(state, dialogs, parent);
    dialog.exec();
}

}  // namespace kestran
