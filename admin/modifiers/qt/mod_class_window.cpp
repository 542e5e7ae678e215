#include "mod_class_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>

#include "dialog_keys.h"
#include "grid_escape.h"
#include "list_widgets.h"
#include "mod_add_dialog.h"
#include "modifier_records.h"
#include "named_widget.h"
#include "twips_layout.h"

namespace kestran {
namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top,
                    int width, int height) {
    auto* b = named(new QPushButton(parent), name);
    place(*b, left, top, width, height);
    set_wrapped_caption(*b, caption);
    return b;
}

QRadioButton* option(QWidget* parent, const char* name, const QString& caption, int left, int top,
                     int width) {
    auto* o = named(new QRadioButton(caption, parent), name);
    place(*o, left, top, width, 255);
    return o;
}

// A frame without border or caption that holds option buttons.
QWidget* frame(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* f = named(new QWidget(parent), name);
    place(*f, left, top, width, height);
    return f;
}

void set_checked(QRadioButton* on, QRadioButton* off, bool first) {
    const QSignalBlocker a(on);
    const QSignalBlocker b(off);
    (first ? on : off)->setChecked(true);
}

}  // namespace

ModClassWindow::ModClassWindow(const ProgramState& state, DialogService& dialogs, PageOutput pages,
                               std::function<void(QWidget*)> show_mod_add, QWidget* parent)
    : QDialog(parent),
      model_(
          state, dialogs,
          [this, &state, &dialogs, show = std::move(show_mod_add)] {
              if (show)
                  show(this);
              else
                  kestran::show_mod_add(state, dialogs, this);
          },
          [this, &pages] {
              if (!pages.busy) pages.busy = &busy_;
              return std::move(pages);
          }()),
      dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Modifier classes"));
    setFixedSize(twips(12525), twips(6705));
    build_modifier_side();
    build_class_side();
    build_phrase_side();
    keep_escape_in_grids(*this, {Text4});
    keep_enter_in_boxes(*this);
    connect_controls();
    model_.load();
    refresh();
}

void ModClassWindow::build_modifier_side() {
    Command2 = button(this, "Command2", QStringLiteral("New Modifier"), 120, 120, 1215, 375);
    Label5 = named(new QLabel(QStringLiteral("Label5"), this), "Label5");
    place(*Label5, 1440, 120, 975, 375);
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* Label6 = named(new QLabel(QStringLiteral("200 max"), this), "Label6");
    place(*Label6, 2640, 120, 975, 375);
    Text5 = named(new QLineEdit(this), "Text5");
    place(*Text5, 120, 600, 3375, 375);
    Command11 = named(new QPushButton(this), "Command11");
    place(*Command11, 3480, 600, 495, 375);
    Command11->setIcon(QIcon::fromTheme(QStringLiteral("edit-find"),
                                        style()->standardIcon(QStyle::SP_FileDialogContentsView)));
    Command11->setToolTip(QStringLiteral("Search"));
    QWidget* Frame3 = frame(this, "Frame3", 120, 960, 3855, 495);
    Option5 = option(Frame3, "Option5", QStringLiteral("Both"), 0, 120, 855);
    Option6 = option(Frame3, "Option6", QStringLiteral("Fixed"), 1080, 120, 1095);
    Option7 = option(Frame3, "Option7", QStringLiteral("Variable"), 2400, 120, 1095);
    Option5->setChecked(true);
    List2 = named(new QListWidget(this), "List2");
    place(*List2, 120, 1440, 3855, 3375);
    Text2 = named(new QLineEdit(this), "Text2");
    place(*Text2, 120, 5040, 2535, 375);
    Command6 = button(this, "Command6", QStringLiteral("Save"), 2760, 5040, 1215, 375);
    QWidget* Frame2 = frame(this, "Frame2", 120, 5520, 2655, 255);
    Option1 = option(Frame2, "Option1", QStringLiteral("Fixed"), 0, 0, 1095);
    Option2 = option(Frame2, "Option2", QStringLiteral("Variable"), 1200, 0, 1095);
    Option2->setChecked(true);
    Command3 = button(this, "Command3", QStringLiteral("Delete Modifier"), 2760, 5520, 1215, 375);
    QWidget* Frame1 = frame(this, "Frame1", 0, 5880, 2655, 255);
    Option4 = option(Frame1, "Option4", QStringLiteral("Single"), 120, 0, 1095);
    Option3 = option(Frame1, "Option3", QStringLiteral("Multiple"), 1320, 0, 1095);
    Option4->setChecked(true);
    Command5 = button(this, "Command5", QStringLiteral("Close"), 120, 6240, 1215, 375);
}

void ModClassWindow::build_class_side() {
    Command9 =
        button(this, "Command9", QStringLiteral("Print variable class info"), 4200, 0, 1335, 495);
    Command12 = button(this, "Command12", QStringLiteral("Print variable mod comp info"), 5640, 0,
                       1335, 495);
    Check1 = named(new QCheckBox(QStringLiteral("Number only"), this), "Check1");
    place(*Check1, 5640, 480, 1335, 255);
    Command10 = button(this, "Command10", QStringLiteral("Excel"), 7080, 0, 1095, 495);
    auto* Label1 = named(new QLabel(QStringLiteral("Modifier classes:"), this), "Label1");
    place(*Label1, 4200, 720, 3975, 255);
    Text1 = named(new QLineEdit(this), "Text1");
    place(*Text1, 4200, 1080, 2535, 375);
    Command1 = button(this, "Command1", QStringLiteral("Add Class"), 6840, 1080, 1335, 375);
    List1 = named(new QListWidget(this), "List1");
    place(*List1, 4200, 1560, 3975, 3375);
    Text3 = named(new QLineEdit(this), "Text3");
    place(*Text3, 4200, 5040, 2655, 375);
    Command7 = button(this, "Command7", QStringLiteral("Save"), 6960, 5040, 1215, 375);
    Label4 = named(new QLabel(this), "Label4");
    place(*Label4, 4200, 5520, 855, 375);
    Label4->setAutoFillBackground(true);
    QPalette palette = Label4->palette();
    palette.setColor(QPalette::Window, QColor(255, 224, 192));
    Label4->setPalette(palette);
    Command4 = button(this, "Command4", QStringLiteral("Delete Class"), 6960, 5520, 1215, 375);
}

void ModClassWindow::build_phrase_side() {
    Command8 = button(this, "Command8", QStringLiteral("Add rows"), 11280, 1080, 1095, 375);
    MSFlexGrid1 = named(new QTableWidget(this), "MSFlexGrid1");
    place(*MSFlexGrid1, 8280, 1560, 4095, 3375);
    MSFlexGrid1->setColumnCount(1);
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->horizontalHeader()->setStretchLastSection(true);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Text4 = named(new QPlainTextEdit(this), "Text4");
    place(*Text4, 8880, 3480, 1335, 650);
    Text4->hide();
    Text4->installEventFilter(this);
    Combo1 = named(new QComboBox(this), "Combo1");
    place(*Combo1, 8280, 5040, 1695, 315);
    auto* Label2 = named(new QLabel(QStringLiteral("Capital costs"), this), "Label2");
    place(*Label2, 10080, 5040, 1095, 255);
    Combo2 = named(new QComboBox(this), "Combo2");
    place(*Combo2, 8280, 5400, 1695, 315);
    auto* Label3 = named(new QLabel(QStringLiteral("Annual costs"), this), "Label3");
    place(*Label3, 10080, 5400, 1215, 375);
}

void ModClassWindow::connect_controls() {
    const auto run = [this](auto action) {
        return [this, action] {
            take_boxes();
            action();
            refresh();
        };
    };
    // A click loads the entry's record, after the question about the shown one's edits; a
    // database that fails to answer is reported.
    const auto choose = [this, run](bool (ModClass::*chooser)(int)) {
        return [this, run, chooser](int row) {
            if (row < 0) return;
            run([this, row, chooser] {
                run_reporting_failure(dialogs_, [this, row, chooser] { (model_.*chooser)(row); });
            })();
        };
    };
    connect(List2, &QListWidget::currentRowChanged, this, choose(&ModClass::choose_modifier));
    connect(List1, &QListWidget::currentRowChanged, this, choose(&ModClass::choose_class));
    for (auto [button, type] :
         {std::pair{Option5, 0}, std::pair{Option6, 1}, std::pair{Option7, 2}})
        connect(button, &QRadioButton::toggled, this, [this, run, type = type](bool on) {
            if (on) run([this, type] { model_.set_type_filter(type); })();
        });
    connect(Command11, &QPushButton::clicked, this, run([this] { model_.search(); }));
    connect(Text5, &QLineEdit::returnPressed, this, run([this] { model_.search(); }));
    connect(Command2, &QPushButton::clicked, this, run([this] { model_.Command2_click(); }));
    connect(Command6, &QPushButton::clicked, this, run([this] {
                model_.Command6_click();
                focus_refused_box();
            }));
    connect(Command3, &QPushButton::clicked, this, run([this] { model_.Command3_click(); }));
    connect(Command1, &QPushButton::clicked, this, run([this] { model_.Command1_click(); }));
    connect(Text1, &QLineEdit::returnPressed, this, run([this] { model_.Command1_click(); }));
    connect(Command7, &QPushButton::clicked, this, run([this] {
                model_.Command7_click();
                focus_refused_box();
            }));
    connect(Command4, &QPushButton::clicked, this, run([this] { model_.Command4_click(); }));
    connect(Command5, &QPushButton::clicked, this, &QDialog::accept);
    connect(Combo1, &QComboBox::currentIndexChanged, this,
            [this](int index) { model_.Combo1.setListIndex(index); });
    connect(Combo2, &QComboBox::currentIndexChanged, this,
            [this](int index) { model_.Combo2.setListIndex(index); });
    connect(MSFlexGrid1, &QTableWidget::cellClicked, this, [this](int row, int) {
        model_.phrases.click(row + 1);
        show_phrase_editor();
    });
    connect(Text4, &QPlainTextEdit::textChanged, this, [this] {
        model_.phrases.Text4_change(Text4->toPlainText());
        const int row = model_.phrases.MSFlexGrid1.Row();
        if (QTableWidgetItem* item = MSFlexGrid1->item(row - 1, 0))
            item->setText(model_.phrases.MSFlexGrid1.TextMatrix(row, 0));
    });
    connect(Command8, &QPushButton::clicked, this, [this] {
        model_.phrases.Command8_click();
        show_phrases();
    });
    connect(Command9, &QPushButton::clicked, this, [this] { model_.pages.Command9_click(); });
    connect(Command12, &QPushButton::clicked, this, [this] { model_.pages.Command12_click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { model_.pages.Command10_click(); });
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) { model_.pages.Check1 = on; });
}

void ModClassWindow::done(int result) {
    take_boxes();
    bool leave = false;
    run_reporting_failure(dialogs_, [this, &leave] { leave = model_.may_leave_modifier(); });
    refresh();
    if (leave) QDialog::done(result);
}

void ModClassWindow::take_boxes() {
    model_.Text5 = Text5->text();
    model_.Text2 = Text2->text();
    model_.Option1 = Option1->isChecked();
    model_.Option3 = Option3->isChecked();
    model_.Text1 = Text1->text();
    model_.Text3 = Text3->text();
}

void ModClassWindow::refresh() {
    Label5->setText(model_.Label5);
    {
        // Kept edits keep the filter as it was.
        QRadioButton* filters[] = {Option5, Option6, Option7};
        QRadioButton* filter = filters[model_.type_filter];
        const QSignalBlocker blocker(filter);
        filter->setChecked(true);
    }
    show_list(model_.List2, *List2);
    Text2->setText(model_.Text2);
    // A long name shows from its start.
    Text2->setCursorPosition(0);
    set_checked(Option1, Option2, model_.Option1);
    set_checked(Option3, Option4, model_.Option3);
    Text1->setText(model_.Text1);
    show_list(model_.List1, *List1);
    Text3->setText(model_.Text3);
    Text3->setCursorPosition(0);
    Label4->setText(model_.Label4);
    show_list(model_.Combo1, *Combo1);
    show_list(model_.Combo2, *Combo2);
    show_phrases();
    const bool modifier = model_.modifier_selected();
    for (QPushButton* b : {Command6, Command3, Command1}) b->setEnabled(modifier);
    for (QPushButton* b : {Command7, Command4}) b->setEnabled(model_.class_selected());
}

void ModClassWindow::show_phrases() {
    const Grid& grid = model_.phrases.MSFlexGrid1;
    const QSignalBlocker blocker(MSFlexGrid1);
    MSFlexGrid1->setHorizontalHeaderLabels({grid.TextMatrix(0, 0)});
    MSFlexGrid1->setRowCount(grid.Rows() - 1);
    for (int row = 1; row < grid.Rows(); ++row)
        MSFlexGrid1->setItem(row - 1, 0, new QTableWidgetItem(grid.TextMatrix(row, 0)));
    show_phrase_editor();
}

// The editor lies over the current cell, as wide as the column and taller than the row.
void ModClassWindow::show_phrase_editor() {
    const PhraseEditor& phrases = model_.phrases;
    if (!phrases.Text4_visible) {
        Text4->hide();
        return;
    }
    const int row = phrases.MSFlexGrid1.Row() - 1;
    MSFlexGrid1->setCurrentCell(row, 0);
    MSFlexGrid1->scrollToItem(MSFlexGrid1->item(row, 0));
    const QRect cell = MSFlexGrid1->visualItemRect(MSFlexGrid1->item(row, 0));
    const QPoint top_left = MSFlexGrid1->viewport()->mapTo(this, cell.topLeft());
    Text4->setGeometry(top_left.x(), top_left.y(), cell.width(), twips(650));
    {
        const QSignalBlocker blocker(Text4);
        Text4->setPlainText(phrases.Text4);
    }
    Text4->moveCursor(QTextCursor::End);
    Text4->show();
    Text4->raise();
    Text4->setFocus();
}

void ModClassWindow::focus_refused_box() {
    switch (model_.focus) {
        case ModClassFocus::Text2:
            Text2->setFocus();
            break;
        case ModClassFocus::Text3:
            Text3->setFocus();
            break;
        case ModClassFocus::None:
            break;
    }
}

bool ModClassWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text4 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            model_.phrases.Text4_enter();
            show_phrase_editor();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void show_mod_class(ProgramState& state, DialogService& dialogs, QWidget* parent) {
    PageOutput pages;
    pages.program_folder = QCoreApplication::applicationDirPath();
    ModClassWindow window(state, dialogs, std::move(pages), {}, parent);
    window.exec();
}

}  // namespace kestran
