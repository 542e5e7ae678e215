#include "quantities_grid_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include "double_click.h"
#include "entered_number.h"
#include "entered_text_validator.h"
#include "number_box_keys.h"
#include "quantity_entry.h"

namespace kestran {

namespace {

constexpr int kDataCol = 1;
constexpr int kIdCol = 3;

}  // namespace

QuantitiesGridView::QuantitiesGridView(Grid& model, WizardSteps& steps, QChar decimal_separator,
                                       std::function<void()> changed, QWidget* parent)
    : QTableWidget(parent),
      model_(model),
      steps_(steps),
      changed_(std::move(changed)),
      Text2_(new QLineEdit(viewport())),
      separator_(decimal_separator) {
    setObjectName(QStringLiteral("MSFlexGrid2"));
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    verticalHeader()->setVisible(false);
    Text2_->setObjectName(QStringLiteral("Text2"));
    // Typed and pasted text alike: digits with at most one decimal separator, a pasted "1,000"
    // taken as the "1000" its keys would type.
    Text2_->setValidator(new EnteredTextValidator(
        [decimal_separator](const QString& text) {
            return typed_number_text(text, decimal_separator);
        },
        [this](const QString& text) { steps_.Text2_refused(text); }, Text2_));
    Text2_->hide();
    Text2_->installEventFilter(this);
    connect(Text2_, &QLineEdit::textEdited, this, [this](const QString& text) {
        steps_.Text2_Change(text);
        show_current();
        if (changed_) changed_();
    });
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) { current_changed(row, col); });
    connect(this, &QTableWidget::cellClicked, this, [this] { hide_editor(); });
    on_double_click(*this, [this](const QModelIndex&) { open_editor(QString()); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { hide_editor(); });
}

void QuantitiesGridView::refresh() {
    showing_ = true;
    const QSignalBlocker blocker(this);
    const int rows = std::max(0, model_.Rows() - 1);
    const int cols = model_.Cols();
    setColumnCount(cols);
    setRowCount(rows);
    QStringList headers;
    for (int c = 0; c < cols; ++c) headers << model_.TextMatrix(0, c);
    setHorizontalHeaderLabels(headers);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            QTableWidgetItem* cell = item(r, c);
            if (!cell) {
                cell = new QTableWidgetItem;
                cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                setItem(r, c, cell);
            }
            cell->setText(model_.TextMatrix(r + 1, c));
        }
    }
    if (cols > kIdCol) setColumnHidden(kIdCol, true);
    if (rows > 0 && model_.Row() >= 1) setCurrentCell(model_.Row() - 1, model_.Col());
    showing_ = false;
}

void QuantitiesGridView::current_changed(int row, int col) {
    if (showing_ || row < 0) return;
    model_.setRow(row + 1);
    model_.setCol(col);
    hide_editor();
}

void QuantitiesGridView::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (text.isEmpty() && !enter) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    const QChar typed = enter ? QChar(13) : text.at(0);
    if (typed.isPrint() || enter) {
        const GridKeyEffect effect = steps_.MSFlexGrid2_KeyPress(typed);
        if (effect == GridKeyEffect::OpenEditor) open_editor(QString());
        if (effect == GridKeyEffect::ReplaceAndEdit) open_editor(QString(typed));
        if (effect == GridKeyEffect::Nothing && model_.Col() == kDataCol && model_.Row() >= 1)
            say_at_box(viewport(), typed_key_refusal(typed, model_.Text(), separator_),
                       visualRect(indexFromItem(item(model_.Row() - 1, kDataCol))));
        if (changed_) changed_();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void QuantitiesGridView::open_editor(const QString& replacing) {
    if (model_.Col() != kDataCol || model_.Row() < 1) return;
    const QRect cell = visualRect(indexFromItem(item(model_.Row() - 1, kDataCol)));
    Text2_->setGeometry(cell);
    Text2_->setText(model_.Text());
    if (!replacing.isEmpty()) {
        Text2_->setText(replacing);
        steps_.Text2_Change(replacing);
        show_current();
    }
    Text2_->setCursorPosition(Text2_->text().size());
    Text2_->show();
    Text2_->setFocus();
}

void QuantitiesGridView::hide_editor() {
    if (!Text2_->isVisible()) return;
    // Focus first: hiding the focused editor would pass the focus on as Tab does, moving the
    // current cell.
    setFocus();
    Text2_->hide();
}

bool QuantitiesGridView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text2_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            hide_editor();
            steps_.Text2_Enter();
            refresh();
            return true;
        }
        // A key that is neither a digit nor the first separator goes no further and is said at
        // the editor; the validator then hears only of texts that come whole (a paste, a drop).
        if (number_box_refuses_key(Text2_, key, separator_)) return true;
    }
    return QTableWidget::eventFilter(watched, event);
}

void QuantitiesGridView::show_current() {
    if (QTableWidgetItem* cell = item(model_.Row() - 1, model_.Col())) {
        const QSignalBlocker blocker(this);
        cell->setText(model_.Text());
    }
}

}  // namespace kestran
