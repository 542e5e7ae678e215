/*
 * A Qt dialog over Case1Form: the form holds the lists, the record grid, the texts and the flags,
 * and the window mirrors them. A user action goes through run(), which calls the form and then
 * refresh(). refresh() copies the form's state into the widgets with refreshing_ set, so the
 * signals that copying raises are not sent back to the form. Key presses on the grid become
 * characters for form_.key_press, and a text box is laid over the form's current cell while the
 * form has its editor open. QDialog::done is overridden, so the dialog closes only once
 * form_.may_leave_record() agrees.
 */
#include "case1_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "column_fit.h"
#include "dialog_keys.h"
#include "double_click.h"
#include "grid_escape.h"
#include "key_choice.h"
#include "list_widgets.h"
#include "named_widget.h"

namespace kestran {
namespace {

// The name column is 2800 twips wide, at 15 twips to the pixel.
constexpr int kNameColumnPixels = 2800 / 15;

}  // namespace

// Order matters here: widgets first, then key handling, then form_.open(), and only then the first
// refresh(), which needs both the widgets and the opened form.
Case1Window::Case1Window(ProgramState& state, DialogService& dialogs, CreateByName create,
                         QWidget* parent)
    : QDialog(parent), form_(state, dialogs, std::move(create)) {
    setObjectName(QStringLiteral("Case1"));
    setWindowTitle(QStringLiteral("Case Studies"));
    build();
    // Enter in the option search box only searches: no button answers it as the default, which
    // the first of them, "New Case Study", would otherwise be.
    keep_enter_in_boxes(*this);
    keep_escape_in_grids(*this);
    form_.open();
    refresh();
}

void Case1Window::build() {
    auto* outer = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    outer->setMenuBar(menus);
    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    QAction* save = file->addAction(QStringLiteral("&Save"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction* close_action = file->addAction(QStringLiteral("&Close"));
    QMenu* edit = menus->addMenu(QStringLiteral("&Edit"));
    copy_ = edit->addAction(QStringLiteral("&Copy"));
    copy_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    paste_ = edit->addAction(QStringLiteral("&Paste"));
    paste_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));

    auto* top = new QHBoxLayout;
    auto* new_study = named(new QPushButton(QStringLiteral("New Case Study"), this), "Command1");
    check1_ = named(new QCheckBox(QStringLiteral("Show All MOs"), this), "Check1");
    auto* save_button = named(new QPushButton(QStringLiteral("Save"), this), "Command3");
    option1_ = named(new QRadioButton(QStringLiteral("Mitigation options"), this), "Option1");
    option2_ = named(new QRadioButton(QStringLiteral("Case study"), this), "Option2");
    top->addWidget(new_study);
    top->addWidget(check1_);
    top->addStretch(1);
    top->addWidget(option1_);
    top->addWidget(option2_);
    top->addWidget(save_button);
    outer->addLayout(top);

    auto* columns = new QHBoxLayout;
    outer->addLayout(columns, 1);
    auto* left = new QVBoxLayout;
    list1_ = named(new QListWidget(this), "List1");
    left->addWidget(list1_, 2);
    auto* option_row = new QHBoxLayout;
    auto* new_option =
        named(new QPushButton(QStringLiteral("New Mitigation Option"), this), "Command2");
    text2_ = named(new QLineEdit(this), "Text2");
    text2_->setPlaceholderText(QStringLiteral("Search"));
    option_row->addWidget(new_option);
    option_row->addWidget(text2_, 1);
    left->addLayout(option_row);
    list2_ = named(new QListWidget(this), "List2");
    left->addWidget(list2_, 3);
    frame1_ = named(new QGroupBox(QStringLiteral("Selected"), this), "Frame1");
    auto* selected = new QVBoxLayout(frame1_);
    list3_ = named(new QListWidget(frame1_), "List3");
    selected->addWidget(list3_, 1);
    auto* picker_buttons = new QHBoxLayout;
    auto* add = named(new QPushButton(QStringLiteral("Add"), frame1_), "Command4");
    auto* remove = named(new QPushButton(QStringLiteral("Remove"), frame1_), "Command5");
    auto* done = named(new QPushButton(QStringLiteral("Done"), frame1_), "Command6");
    for (QPushButton* b : {add, remove, done}) picker_buttons->addWidget(b);
    selected->addLayout(picker_buttons);
    left->addWidget(frame1_, 2);
    columns->addLayout(left, 1);

    // Two columns, field name and value, with no headers. Cells are read-only because typing goes
    // through the event filter and text1_.
    grid_ = named(new QTableWidget(0, 2, this), "MSFlexGrid1");
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    // 2800 / 15 is 186 pixels in integer division.
    grid_->setColumnWidth(0, kNameColumnPixels);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setWordWrap(true);
    columns->addWidget(grid_, 2);
    // The editor is a child of the viewport, so place_editor can use visualRect's coordinates as
    // they are.
    text1_ = named(new QPlainTextEdit(grid_->viewport()), "Text1");
    text1_->hide();
    // 9705 / 15 and 6855 / 15 give 647 by 457 pixels.
    resize(9705 / 15, 6855 / 15);

    connect(save, &QAction::triggered, this, [this] { run([this] { form_.save(); }); });
    // The Save button and Ctrl+S both run the same action.
    connect(save_button, &QPushButton::clicked, save, &QAction::trigger);
    connect(close_action, &QAction::triggered, this, &QDialog::reject);
    // Copy only reads the form, so it goes around run() and causes no refresh.
    connect(copy_, &QAction::triggered, this,
            [this] { QApplication::clipboard()->setText(form_.copy()); });
    connect(paste_, &QAction::triggered, this,
            [this] { run([this] { form_.paste(QApplication::clipboard()->text()); }); });
    connect(new_study, &QPushButton::clicked, this,
            [this] { run([this] { form_.new_case_study(); }); });
    connect(new_option, &QPushButton::clicked, this,
            [this] { run([this] { form_.new_mitigation_option(); }); });
    connect(check1_, &QCheckBox::clicked, this,
            [this](bool on) { run([this, on] { form_.check1_click(on); }); });
    // textEdited fires only on the user's edits, not on refresh's setText, so Text2 follows what
    // is typed without feeding back; only Return runs the search.
    connect(text2_, &QLineEdit::textEdited, this, [this](const QString& t) { form_.Text2 = t; });
    connect(text2_, &QLineEdit::returnPressed, this,
            [this] { run([this] { form_.search_options(); }); });
    connect(option1_, &QRadioButton::clicked, this,
            [this] { run([this] { form_.choose_table(CaseTable::MitigationOptions); }); });
    connect(option2_, &QRadioButton::clicked, this,
            [this] { run([this] { form_.choose_table(CaseTable::CaseStudy); }); });
    // An entry is chosen, and its record loaded, by a click or by a key that reaches it; kept
    // edits keep the highlight on the entry whose record they are.
    const auto bind_list = [this](QListWidget* view, ListModel& list) {
        // taken is set inside run() and read after its refresh, so choose_on_keys learns whether
        // the form accepted the row once the widgets already show the answer.
        const auto choose = [this, &list](int row) {
            bool taken = false;
            run([this, &list, row, &taken] { taken = form_.choose(list, row); });
            return taken;
        };
        connect(view, &QListWidget::itemClicked, this,
                [view, choose](QListWidgetItem* item) { choose(view->row(item)); });
        choose_on_keys(*view, [choose](const QModelIndex& entry) { return choose(entry.row()); });
    };
    bind_list(list1_, form_.List1);
    bind_list(list2_, form_.List2);
    bind_list(list3_, form_.List3);
    // A double-click in List2 adds the entry only while the "Selected" frame is shown, that is,
    // during picker use.
    on_double_click(*list2_, [this](const QModelIndex&) {
        if (form_.Frame1_visible) run([this] { form_.add(); });
    });
    connect(add, &QPushButton::clicked, this, [this] { run([this] { form_.add(); }); });
    connect(remove, &QPushButton::clicked, this, [this] { run([this] { form_.remove(); }); });
    // The record question comes first; result_ is set from form_.done() before accept(), so
    // result() has a value only when Done succeeded.
    connect(done, &QPushButton::clicked, this, [this] {
        if (!leave_record()) return;
        result_ = form_.done();
        accept();
    });
    // refresh() calls setCurrentCell, which fires this signal. Without the refreshing_ check, the
    // form would be told of a move it made itself.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        if (!refreshing_) run([this, row, col] { form_.set_current_cell(row, col); });
    });
    // Scrolling re-sends the form's own current cell, so the form can respond to the new scroll
    // position.
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!refreshing_) run([this] { form_.set_current_cell(form_.row(), form_.col()); });
    });
    on_double_click(*grid_, [this](const QModelIndex&) { run([this] { form_.double_click(); }); });
    grid_->installEventFilter(this);
    // The viewport, not the grid, has its new height when told of a resize.
    grid_->viewport()->installEventFilter(this);
    // The typed text goes to the form first. The cell then shows form_.editor_text(), with the
    // grid's signals blocked, so updating the item does not count as a cell change.
    connect(text1_, &QPlainTextEdit::textChanged, this, [this] {
        if (refreshing_) return;
        form_.set_editor_text(text1_->toPlainText());
        const QSignalBlocker blocker(grid_);
        if (QTableWidgetItem* item = grid_->item(form_.row(), form_.col()))
            item->setText(form_.editor_text());
    });
}

// Refreshes whatever the answer, so the widgets show the form's state after the question before
// the caller acts on the result.
bool Case1Window::leave_record() {
    const bool leave = form_.may_leave_record();
    refresh();
    return leave;
}

// The close box, Escape, File > Close and accept() all arrive here; a record that is still being
// kept stops the close.
void Case1Window::done(int result) {
    if (leave_record()) QDialog::done(result);
}

void Case1Window::start_picker() {
    form_.start_picker();
    refresh();
}

void Case1Window::run(const std::function<void()>& operation) {
    operation();
    refresh();
}

// Called on each viewport resize and at the end of each refresh, since both the row count and the
// viewport size can change.
void Case1Window::size_rows() {
    // Every field shares the grid's height, so a long value has room to show.
    const int rows = grid_->rowCount();
    if (rows == 0) return;
    // For example, a 400-pixel viewport with 10 rows gives 40 each. With 50 rows, 8 is below a
    // 13-pixel font's 21, so rows get 21 and the grid scrolls.
    const int height =
        std::max(grid_->viewport()->height() / rows, grid_->fontMetrics().height() + 8);
    for (int r = 0; r < rows; ++r) grid_->setRowHeight(r, height);
    // The field names are read whole: their column grows to the longest, up to half the grid.
    grid_->setColumnWidth(0, std::max(kNameColumnPixels, std::min(needed_column_width(*grid_, 0),
                                                                  grid_->viewport()->width() / 2)));
}

bool Case1Window::eventFilter(QObject* watched, QEvent* event) {
    // A viewport resize is not consumed; it goes on to the default handling below.
    if (watched == grid_->viewport() && event->type() == QEvent::Resize) size_rows();
    if (watched != grid_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    QString text = key->text();
    // Return or Enter is sent as character 13 and Backspace as 8; printable text is sent as typed.
    // Arrows and other keys fall through, so the view still moves on them. Keys that are sent to
    // the form are consumed.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        text = QString(QChar(13));
    else if (key->key() == Qt::Key_Backspace)
        text = QString(QChar(8));
    else if (text.isEmpty() || !text.at(0).isPrint())
        return QDialog::eventFilter(watched, event);
    run([this, text] { form_.key_press(text); });
    return true;
}

void Case1Window::place_editor() {
    // The editor covers the rectangle of the form's current cell.
    const QRect cell = grid_->visualRect(grid_->model()->index(form_.row(), form_.col()));
    text1_->setGeometry(cell);
    text1_->raise();
}

void Case1Window::refresh() {
    refreshing_ = true;
    show_list(form_.List1, *list1_);
    show_list(form_.List2, *list2_);
    show_list(form_.List3, *list3_);
    list1_->setEnabled(form_.list1_enabled());
    check1_->setChecked(form_.Check1);
    text2_->setText(form_.Text2);
    option1_->setChecked(form_.record.table() == CaseTable::MitigationOptions);
    option2_->setChecked(form_.record.table() == CaseTable::CaseStudy);
    frame1_->setVisible(form_.Frame1_visible);
    const Grid& g = form_.record.MSFlexGrid1;
    // The row count comes from the record's grid; the widget always has two columns.
    grid_->setRowCount(g.Rows());
    const QBrush button_face = palette().button();
    // The cells keep their items and take the record's texts: a refresh runs inside the grid's
    // own signals (its current cell moved, its rows scrolled), while the view is still handling
    // the items it was given.
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < 2; ++c) {
            QTableWidgetItem* item = grid_->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
                grid_->setItem(r, c, item);
            }
            item->setText(g.TextMatrix(r, c));
            item->setToolTip(item->text());
            // The name column gets the palette's button colour, so names read as labels, not
            // values.
            if (c == 0) item->setBackground(button_face);
        }
    size_rows();
    // The current cell is set only when the form's row exists, so a shrunken grid gets no index
    // that is out of range.
    if (form_.row() < g.Rows()) grid_->setCurrentCell(form_.row(), form_.col());
    copy_->setEnabled(form_.clipboard_enabled());
    paste_->setEnabled(form_.clipboard_enabled());
    // refreshing_ is still set here, so the textChanged handler ignores setPlainText. The cursor
    // goes to the end so typing appends to the text.
    if (form_.editor_open()) {
        text1_->setPlainText(form_.editor_text());
        text1_->moveCursor(QTextCursor::End);
        place_editor();
        text1_->show();
        text1_->setFocus();
    } else {
        text1_->hide();
    }
    // The flag is cleared only after every widget has been updated, so no signal raised during the
    // copy reaches the form.
    refreshing_ = false;
}

// exec() blocks until the window closes; the window lives on the stack for exactly that time, and
// its result is not used.
void show_case1(ProgramState& state, DialogService& dialogs, QWidget* parent, CreateByName create) {
    Case1Window window(state, dialogs, std::move(create), parent);
    window.exec();
}

std::optional<QString> pick_case_studies(ProgramState& state, DialogService& dialogs,
                                         QWidget* parent, CreateByName create) {
    Case1Window window(state, dialogs, std::move(create), parent);
    // start_picker runs before exec(), so the window first appears already in picker mode with the
    // "Selected" frame filled.
    window.start_picker();
    window.exec();
    return window.result();
}

}  // namespace kestran
