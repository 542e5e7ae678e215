#include "norm_factor_grid_view.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include "double_click.h"
#include "entered_number.h"
#include "entered_text_validator.h"
#include "number_box_keys.h"
#include "settings_form.h"

namespace kestran {

namespace {

bool is_enter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

}  // namespace

NormFactorGridView::NormFactorGridView(SettingsForm& form, QChar decimal_separator, QWidget* parent)
    : QTableWidget(0, 2, parent),
      form_(form),
      separator_(decimal_separator),
      Text1_(new QLineEdit(viewport())) {
    setObjectName(QStringLiteral("MSFlexGrid2"));
    setHorizontalHeaderLabels({QStringLiteral("Title"), QStringLiteral("Value (tCO2e)")});
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft);
    horizontalHeader()->setSectionResizeMode(NormFactorGrid::Title, QHeaderView::Stretch);
    setColumnWidth(NormFactorGrid::Value, 130);
    verticalHeader()->setVisible(false);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);

    Text1_->setObjectName(QStringLiteral("Text1"));
    Text1_->hide();
    Text1_->installEventFilter(this);
    // On the value column a pasted or dropped text is taken as a warming-potential box takes it.
    value_validator_ = new EnteredTextValidator(
        [this](const QString& text) { return form_.number_text_taken(text); },
        [this](const QString& text) { form_.factor_value_refused(edit_row_, text); }, Text1_);
    connect(Text1_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!form_.factors.edit_visible()) return;
        form_.factors.set_edit_text(text);
        show_current_text();
    });
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        if (showing_ || row < 0) return;
        form_.factors.set_current(row + 1, col);
        if (!form_.factors.edit_visible()) close_edit();
    });
    on_double_click(*this, [this](const QModelIndex&) { open_edit(); });
}

NormFactorGridView::~NormFactorGridView() {
    // Nothing the grid does as it goes reaches the form.
    blockSignals(true);
    Text1_->removeEventFilter(this);
    Text1_->disconnect(this);
}

void NormFactorGridView::refresh() {
    close_edit();
    showing_ = true;
    const Grid& grid = form_.factors.grid();
    setRowCount(grid.Rows() - 1);
    for (int r = 1; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c) {
            auto* cell = new QTableWidgetItem(grid.TextMatrix(r, c));
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(r - 1, c, cell);
        }
    showing_ = false;
    // A list refilled from its header row on starts at its first factor, as a grid with a fixed
    // header row does; the view never shows the header as current.
    if (grid.Row() < 1 && grid.Rows() > 1) form_.factors.set_current(1, grid.Col());
    show_current();
}

void NormFactorGridView::open_edit() {
    form_.factors.open_edit();
    if (form_.factors.edit_visible()) show_edit();
}

void NormFactorGridView::keyPressEvent(QKeyEvent* event) {
    // F2 opens the edit as in any other grid of the desktop.
    if (is_enter(event) || event->key() == Qt::Key_F2) {
        open_edit();
        event->accept();
        return;
    }
    if (const QChar typed = typed_character(event); !typed.isNull()) {
        NormFactorGrid& factors = form_.factors;
        if (factors.type_on_grid(typed, separator_)) {
            show_current_text();
            show_edit();
        } else if (factors.grid().Row() >= 1) {
            say_at_box(viewport(), typed_key_refusal(typed, QString(), separator_), current_cell());
        }
        event->accept();
        return;
    }
    // Backspace, Delete and the like change nothing here; the view would otherwise take them as
    // the start of a search among the rows and move the current cell.
    if (!event->text().isEmpty() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

bool NormFactorGridView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Text1_) return QTableWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (is_enter(key)) {
            form_.factors.edit_enter();
            close_edit();
            show_current();
            return true;
        }
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            close_edit();
            return true;
        }
        if (form_.factors.grid().Col() == NormFactorGrid::Value &&
            number_box_refuses_key(Text1_, key, separator_))
            return true;
    }
    if (event->type() == QEvent::FocusOut) {
        // A message or the box's own menu has the focus for a while, and the edit goes on after
        // it. A click elsewhere, or a shortcut to another control, ends the edit and leaves the
        // focus where the user put it; the cell holds the text already.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) close_edit();
    }
    return QTableWidget::eventFilter(watched, event);
}

void NormFactorGridView::scrollContentsBy(int dx, int dy) {
    QTableWidget::scrollContentsBy(dx, dy);
    if (Text1_->isVisible()) close_edit();
}

void NormFactorGridView::updateGeometries() {
    QTableWidget::updateGeometries();
    if (Text1_->isVisible()) Text1_->setGeometry(current_cell());
}

void NormFactorGridView::show_edit() {
    const Grid& grid = form_.factors.grid();
    scrollTo(model()->index(grid.Row() - 1, grid.Col()));
    edit_row_ = grid.Row();
    Text1_->setValidator(grid.Col() == NormFactorGrid::Value ? value_validator_ : nullptr);
    Text1_->setText(form_.factors.edit_text());
    Text1_->setGeometry(current_cell());
    Text1_->end(false);
    Text1_->show();
    Text1_->setFocus(Qt::OtherFocusReason);
}

void NormFactorGridView::close_edit() {
    form_.factors.hide_edit();
    if (!Text1_->isVisible()) return;
    // The grid takes the focus first: a focused box that hides hands it on as Tab does.
    if (Text1_->hasFocus()) setFocus(Qt::OtherFocusReason);
    Text1_->hide();
}

void NormFactorGridView::show_current() {
    const Grid& grid = form_.factors.grid();
    if (grid.Row() < 1 || grid.Row() > rowCount()) return;
    showing_ = true;
    setCurrentCell(grid.Row() - 1, grid.Col());
    showing_ = false;
}

void NormFactorGridView::show_current_text() {
    const Grid& grid = form_.factors.grid();
    if (QTableWidgetItem* cell = item(grid.Row() - 1, grid.Col())) cell->setText(grid.Text());
}

QRect NormFactorGridView::current_cell() const {
    const Grid& grid = form_.factors.grid();
    return visualRect(model()->index(grid.Row() - 1, grid.Col()));
}

}  // namespace kestran
