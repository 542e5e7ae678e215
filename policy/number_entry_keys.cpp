#include "number_entry_keys.h"

#include "data_values.h"

namespace kestran {

bool number_field_accepts(QChar key, const QString& text, QChar separator) {
    if (key == QChar(kBackspaceKey)) return true;
    if (key == separator) return !text.contains(separator);
    return key >= u'0' && key <= u'9';
}

DataGridKey data_grid_key(QChar key, const QString& cell_text, QChar separator) {
    if (key == QChar(kEnterKey)) return {true, {}};
    if (key == QChar(kBackspaceKey)) return {};
    if (!number_field_accepts(key, cell_text, separator)) return {};
    return {true, QString(key)};
}

EditorKey data_editor_key(QChar key, const QString& editor_text, QChar separator) {
    if (key == QChar(kEnterKey)) return EditorKey::EndEdit;
    return number_field_accepts(key, editor_text, separator) ? EditorKey::Accept
                                                             : EditorKey::Swallow;
}

EditorText data_editor_text(const QString& text, QChar separator) {
    int separators = 0;
    for (const QChar c : text) {
        if (c == separator)
            ++separators;
        else if (c < u'0' || c > u'9')
            return EditorText::Drop;
    }
    if (separators > 1) return EditorText::Drop;
    return data_value_of(text, separator) == DataValue::OutOfRange ? EditorText::DropOutOfRange
                                                                   : EditorText::Take;
}

QString closed_editor_text(const QString& text, QChar separator) {
    return text == QString(separator) ? QString() : text;
}

}  // namespace kestran
