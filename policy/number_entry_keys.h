#pragma once

#include <QChar>
#include <QString>
#include <optional>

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

// The text the data grid's editor holds when it is about to hold `text` in place of `previous`,
// however the text came (a key, a paste, a drop), or nothing when it refuses it (in words): a
// value the cell may hold, read as typing reads it (`entered_value`), without its group
// separators; or the separator alone, which an edit passes through on its way to a fraction.
// While the editor holds a value the cell may not hold (one stored so, named when the project
// opened), a shorter text is taken too, so that the value can be corrected key by key.
std::optional<QString> data_editor_text(const QString& text, const QString& previous,
                                        QChar separator);

// The editor's text when it closes: a text holding nothing but the separator is no number and
// would reach the calculation as one, so it becomes empty; a number is kept in the program's
// form (`kept_value_text`), which every reader of a stored value takes.
QString closed_editor_text(const QString& text, QChar separator);

}  // namespace kestran
