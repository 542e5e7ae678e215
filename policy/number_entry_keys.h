#pragma once

#include <QChar>
#include <QString>

namespace kestran {

// Keys as the filters see them: Enter and Backspace as their control characters.
inline constexpr char16_t kEnterKey = u'\r';
inline constexpr char16_t kBackspaceKey = u'\b';

// Whether a field that takes an unsigned decimal number accepts `key` typed into `text`:
// Backspace, the digits, and `separator` while the text holds none. The value field of the
// normalisation factors (`Text5`) and the data grid's editor (`Text2`) filter so.
bool number_field_accepts(QChar key, const QString& text, QChar separator);

// A key typed on the data grid (`FixedModsData`) itself: Enter edits the cell as it is, a digit
// or the separator (while the cell holds none) starts an edit that replaces the cell by it;
// every other key does nothing.
struct DataGridKey {
    bool start_edit = false;
    QString pending_edit_text;  // replaces the cell's text when not empty
};
DataGridKey data_grid_key(QChar key, const QString& cell_text, QChar separator);

// A key typed into the data grid's editor: accepted, swallowed, or Enter, which ends the edit.
enum class EditorKey { Accept, Swallow, EndEdit };
EditorKey data_editor_key(QChar key, const QString& editor_text, QChar separator);

// What the data grid's editor does with a text it is about to hold, however the text came (a
// key, a paste, a drop): takes it; drops it, as it drops a refused key; or drops it and says so,
// because it is a number beyond the range the calculation can hold. It takes digits with at most
// one separator, so that an edit may pass through "" and the separator alone.
enum class EditorText { Take, Drop, DropOutOfRange };
EditorText data_editor_text(const QString& text, QChar separator);

// The editor's text when it closes: a text holding nothing but the separator is no number and
// would reach the calculation as one, so it becomes empty.
QString closed_editor_text(const QString& text, QChar separator);

}  // namespace kestran
