/*
 * Filters for typing into the data grid and the normalisation factor field. `number_field_accepts`
 * judges single keys through `typed_key_accepted`. `data_grid_key` decides whether a key on the
 * grid starts an edit, and `data_editor_key` judges keys inside the editor. `data_editor_text`
 * judges the editor's whole new text, however it came, and `closed_editor_text` gives the text the
 * cell keeps when the editor closes.
 */
#include "number_entry_keys.h"

#include "data_values.h"
#include "entered_number.h"

namespace kestran {

bool number_field_accepts(QChar key, const QString& text, QChar separator) {
    return typed_key_accepted(key, text, separator);
}

DataGridKey data_grid_key(QChar key, const QString& cell_text, QChar separator) {
    if (key == QChar(kEnterKey)) return {true, {}};
    // Backspace is caught before `number_field_accepts`, which accepts it. Otherwise it would
    // start an edit that replaces the cell with a Backspace character.
    if (key == QChar(kBackspaceKey)) return {};
    if (!number_field_accepts(key, cell_text, separator)) return {};
    return {true, QString(key)};
}

EditorKey data_editor_key(QChar key, const QString& editor_text, QChar separator) {
    if (key == QChar(kEnterKey)) return EditorKey::EndEdit;
    return number_field_accepts(key, editor_text, separator) ? EditorKey::Accept
                                                             : EditorKey::Swallow;
}

std::optional<QString> data_editor_text(const QString& text, const QString& previous,
                                        QChar separator) {
    const auto taken = [separator](const QString& t) -> std::optional<QString> {
        // The separator alone is held as typed, so that ",5" can be reached key by key.
        if (t == QString(separator)) return t;
        EnteredValue entered = entered_value(t, separator);
        if (entered.value == DataValue::Empty || entered.value == DataValue::Number)
            return std::move(entered.text);
        return std::nullopt;
    };
    if (std::optional<QString> held = taken(text)) return held;
    // A shorter text is held only when `previous` could not have been held itself. This lets a
    // refused stored value be worn down with Backspace, while a valid value can never become an
    // invalid one.
    if (text.size() < previous.size() && !taken(previous)) return text;
    return std::nullopt;
}

QString closed_editor_text(const QString& text, QChar separator) {
    return text == QString(separator) ? QString() : kept_value_text(text);
}

}  // namespace kestran
