#include "phrase_editor.h"

namespace kestran {

PhraseEditor::PhraseEditor() { reset(); }

void PhraseEditor::reset() {
    MSFlexGrid1.setRows(1);
    MSFlexGrid1.setTextMatrix(0, 0, QStringLiteral("Economic info"));
    MSFlexGrid1.setRow(0);
    Text4.clear();
    Text4_visible = false;
}

void PhraseEditor::append(const QString& phrase) {
    const int row = MSFlexGrid1.Rows();
    MSFlexGrid1.setRows(row + 1);
    MSFlexGrid1.setTextMatrix(row, 0, phrase);
}

QStringList PhraseEditor::phrases() const {
    QStringList list;
    for (int row = 1; row < MSFlexGrid1.Rows(); ++row) list << MSFlexGrid1.TextMatrix(row, 0);
    return list;
}

void PhraseEditor::click(int row) {
    if (row < 0 || row >= MSFlexGrid1.Rows()) return;
    MSFlexGrid1.setRow(row);
    if (row == 0) return;
    Text4 = MSFlexGrid1.TextMatrix(row, 0);
    Text4_visible = true;
}

void PhraseEditor::Text4_change(const QString& text) {
    Text4 = text;
    // The header is never edited: the editor only opens over a data row.
    if (Text4_visible && MSFlexGrid1.Row() > 0)
        MSFlexGrid1.setTextMatrix(MSFlexGrid1.Row(), 0, text);
}

void PhraseEditor::Text4_enter() {
    Text4_visible = false;
    if (MSFlexGrid1.Row() < MSFlexGrid1.Rows() - 1) click(MSFlexGrid1.Row() + 1);
}

void PhraseEditor::Command8_click() { MSFlexGrid1.setRows(MSFlexGrid1.Rows() + 1); }

}  // namespace kestran
