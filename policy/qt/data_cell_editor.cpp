#include "data_cell_editor.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "entered_number.h"
#include "number_box_keys.h"
#include "number_entry_keys.h"

namespace kestran {

namespace {

// The editor's last text that the cell took, to go back to when a change is refused.
const char* const kTakenText = "taken_text";

}  // namespace

DataCellEditor::DataCellEditor(std::function<QChar()> separator, Closed closed,
                               std::function<void()> on_enter, Closed refused, QObject* parent)
    : QStyledItemDelegate(parent),
      separator_(std::move(separator)),
      closed_(std::move(closed)),
      on_enter_(std::move(on_enter)),
      refused_(std::move(refused)) {}

QWidget* DataCellEditor::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex& index) const {
    if (tabbing_) return nullptr;
    ++open_editors_;
    auto* editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("Text2"));
    editor->setFrame(false);
    auto* self = const_cast<DataCellEditor*>(this);
    const int row = index.row() + 1;
    const int col = index.column();
    connect(editor, &QLineEdit::textChanged, self, [self, editor, row, col](const QString& text) {
        if (const std::optional<QString> held = data_editor_text(
                text, editor->property(kTakenText).toString(), self->separator_())) {
            if (*held != text) {
                // A pasted "1,000" is held as the "1000" typing it would have made.
                const QSignalBlocker quiet(editor);
                editor->setText(*held);
            }
            editor->setProperty(kTakenText, *held);
            emit self->commitData(editor);
            return;
        }
        {
            const QSignalBlocker quiet(editor);
            editor->setText(editor->property(kTakenText).toString());
        }
        // Said once the editor's own handling of the change is over.
        QTimer::singleShot(0, self, [self, row, col, text] { self->refused_(row, col, text); });
    });
    return editor;
}

void DataCellEditor::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* line = static_cast<QLineEdit*>(editor);
    auto* self = const_cast<DataCellEditor*>(this);
    QString text = index.data(Qt::EditRole).toString();
    if (!pending_edit_text.isEmpty()) {
        text = pending_edit_text;
        self->pending_edit_text.clear();
    }
    if (line->text() != text) {
        // The view takes the editor's commits only once it is in place; a load that changes
        // the editor's text is a change of the cell all the same.
        const QSignalBlocker quiet(line);
        line->setText(text);
        const_cast<QAbstractItemModel*>(index.model())->setData(index, text);
    }
    line->setProperty(kTakenText, text);
    line->setCursorPosition(static_cast<int>(text.size()));
}

void DataCellEditor::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    const QString text = static_cast<QLineEdit*>(editor)->text();
    const int row = index.row() + 1;
    const int col = index.column();
    QStyledItemDelegate::destroyEditor(editor, index);
    --open_editors_;
    // The page of the grid is rewritten once the view has finished with the editor.
    QTimer::singleShot(0, this, [this, row, col, text] { closed_(row, col, text); });
}

bool DataCellEditor::eventFilter(QObject* watched, QEvent* event) {
    auto* editor = qobject_cast<QLineEdit*>(watched);
    if (editor && event->type() == QEvent::FocusIn) {
        // The view selects the whole text as the editor opens; typing goes after it instead.
        QTimer::singleShot(0, editor, [editor] {
            editor->deselect();
            editor->end(false);
        });
    }
    if (editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab leaves the cell for the next one, as in any grid, instead of being dropped while
        // the keys after it run on into the same cell. The view would open the next cell's
        // editor on its text, so that typing ran on after it; the next cell waits instead for
        // the key that starts its edit, which replaces its text as on any other cell.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            tabbing_ = true;
            const bool handled = QStyledItemDelegate::eventFilter(watched, event);
            tabbing_ = false;
            return handled;
        }
        // A shortcut (Ctrl+A selecting all, a paste by its keys, which is checked as the text
        // it makes, as a paste by the menu is) and a key that types nothing are the editor's own.
        QChar typed;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            typed = QChar(kEnterKey);
        else if (key->key() == Qt::Key_Backspace)
            typed = QChar(kBackspaceKey);
        else if (key->key() == Qt::Key_Escape)
            typed = QChar(27);
        else
            typed = typed_character(key);
        if (!typed.isNull()) {
            switch (data_editor_key(typed, editor->text(), separator_())) {
                case EditorKey::Accept:
                    return false;
                case EditorKey::Swallow:
                    say_at_box(editor, typed_key_refusal(typed, editor->text(), separator_()));
                    return true;
                case EditorKey::EndEdit:
                    emit commitData(editor);
                    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                    on_enter_();
                    return true;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

}  // namespace kestran
