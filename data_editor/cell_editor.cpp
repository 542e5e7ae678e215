#include "cell_editor.h"

#include "database.h"
#include "list_fillers.h"
#include "text_compare.h"

namespace kestran {
namespace {

// Fixed lists: their items carry no ID, so a choice writes "0" into the ID cell.
QStringList fixed_choices(const QString& header) {
    if (header == QStringLiteral("+ve/-ve")) return {QStringLiteral("+"), QStringLiteral("-")};
    if (header == QStringLiteral("Economic Type"))
        return {QStringLiteral("Capital cost"), QStringLiteral("Annual cost"),
                QStringLiteral("Once only revenue"), QStringLiteral("Annual revenue")};
    if (header == QStringLiteral("Score")) {
        QStringList scores;
        for (int i = 0; i <= 10; ++i) scores << QString::number(i);
        return scores;
    }
    return {};
}

}  // namespace

CellEditor::CellEditor(ProgramState& state, SectionGrids& grids, ListModel& modifiers)
    : state_(state), grids_(grids), modifiers_(modifiers) {}

int CellEditor::modifier_entry(const QString& header) const {
    for (int i = 0; i < modifiers_.ListCount(); ++i)
        if (modifiers_.List(i) == header) return i;
    return -1;
}

void CellEditor::fill_list_for(const QString& header) {
    list_.Clear();
    if (header == QStringLiteral("Unit")) {
        fill_units_list(state_, list_, 1);
    } else if (header == QStringLiteral("Impact category")) {
        Database db = Database::open_for_reading(state_.core_db_path);
        for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("Impact categories")));
             !rs.Eof(); rs.MoveNext()) {
            list_.AddItem(rs.text(QStringLiteral("Cat Name")));
            list_.setItemData(list_.NewIndex(),
                              static_cast<long>(rs.whole(QStringLiteral("Cat ID"))));
        }
    } else if (const QStringList choices = fixed_choices(header); !choices.isEmpty()) {
        for (const QString& choice : choices) list_.AddItem(choice);
    } else {
        const int entry = modifier_entry(header);
        fill_modifier_classes_list(state_, list_, QVariant::fromValue(modifiers_.ItemData(entry)),
                                   1);
    }
    // The fillers select their first entry; the box's text decides the selection instead.
    list_.setListIndex(-1);
}

CellEditorKind CellEditor::kind() const {
    const bool on_opened_cell = opened_.reshapes == grids_.reshapes() &&
                                opened_.row == grids_.display.Row() &&
                                opened_.col == grids_.display.Col();
    return on_opened_cell ? kind_ : CellEditorKind::None;
}

CellEditorKind CellEditor::open() {
    const QString key = pending_key_;
    pending_key_.clear();
    const int row = grids_.display.Row();
    const int col = grids_.display.Col();
    kind_ = CellEditorKind::None;
    opened_ = {grids_.reshapes(), row, col};
    if (row < 1 || row >= grids_.display.Rows()) return kind_;
    const QString header = grids_.display.TextMatrix(0, col);
    const QString cell = grids_.display.TextMatrix(row, col);
    const int entry = modifier_entry(header);
    const bool fixed_list = header == QStringLiteral("Unit") ||
                            header == QStringLiteral("Impact category") ||
                            !fixed_choices(header).isEmpty();
    if (header == QStringLiteral("Notes")) {
        notes_text_ = cell + key;
        kind_ = CellEditorKind::Notes;
    } else if (header == QStringLiteral("Ref") || header == QStringLiteral("Case studies")) {
        state_.id_list_buffer = cell;
        kind_ = header == QStringLiteral("Ref") ? CellEditorKind::RefPicker
                                                : CellEditorKind::CaseStudyPicker;
    } else if (fixed_list || entry >= 0) {
        if (!fixed_list) modifiers_.setListIndex(entry);
        fill_list_for(header);
        box_text_ = cell;
        kind_ = CellEditorKind::List;
        select_first_beginning_with(box_text_);
    } else {
        kind_ = CellEditorKind::Text;
        set_box_text(cell + key);
    }
    return kind_;
}

void CellEditor::set_box_text(const QString& text) {
    box_text_ = text;
    if (kind() == CellEditorKind::Text) grids_.display.setText(text);
}

void CellEditor::select_first_beginning_with(const QString& text) {
    for (int i = 0; i < list_.ListCount(); ++i)
        if (starts_with_ignoring_case(list_.List(i), text)) {
            list_.setListIndex(i);
            return;
        }
    list_.setListIndex(-1);
}

void CellEditor::type_ahead(const QString& key) {
    if (kind() == CellEditorKind::List) select_first_beginning_with(box_text_ + key);
}

void CellEditor::write_choice() {
    const int i = list_.ListIndex();
    grids_.display.setText(list_.List(i));
    grids_.ids.setTextMatrix(grids_.display.Row(), grids_.display.Col(),
                             QString::number(list_.ItemData(i)));
}

void CellEditor::commit_enter() {
    if (kind() == CellEditorKind::Text) grids_.display.setText(box_text_);
    if (kind() == CellEditorKind::List && list_.ListIndex() >= 0) write_choice();
    if (box_visible()) close_box();
}

void CellEditor::commit_list_choice() {
    if (kind() != CellEditorKind::List || list_.ListIndex() < 0) return;
    write_choice();
    close_box();
}

void CellEditor::notes_ok() {
    if (kind() != CellEditorKind::Notes) return;
    grids_.display.setText(notes_text_);
    close_box();
}

void CellEditor::notes_cancel() {
    if (kind() == CellEditorKind::Notes) close_box();
}

bool CellEditor::close_for_command() {
    switch (kind()) {
        case CellEditorKind::Notes:
            notes_ok();
            return true;
        case CellEditorKind::List:
        case CellEditorKind::Text:
            current_cell_changed();
            return true;
        default:
            return false;
    }
}

void CellEditor::apply_picker_result(const QString& ids, bool whole_column) {
    if (kind_ == CellEditorKind::RefPicker || kind_ == CellEditorKind::CaseStudyPicker) close_box();
    if (!whole_column) {
        grids_.display.setText(ids);
        return;
    }
    for (int r = 1; r < grids_.display.Rows(); ++r)
        grids_.display.setTextMatrix(r, grids_.display.Col(), ids);
}

void CellEditor::current_cell_changed() {
    pending_key_.clear();
    if (box_visible()) close_box();
}

void CellEditor::grid_click() {
    if (!grid_enabled()) return;
    current_cell_changed();
    status_text_ = grids_.display.Text();
    const int entry = modifier_entry(grids_.display.TextMatrix(0, grids_.display.Col()));
    delete_modifier_enabled_ = entry >= 0;
    if (entry >= 0) modifiers_.setListIndex(entry);
}

void CellEditor::add_row() {
    grids_.set_data_rows(grids_.data_rows() + 1);
    grids_.display.setRow(grids_.data_rows());
    grids_.ids.setRow(grids_.data_rows());
}

void CellEditor::delete_row() {
    const int row = grids_.display.Row();
    if (row < 1 || row > grids_.data_rows()) return;
    grids_.remove_row(row);
    if (grids_.display.Row() >= grids_.display.Rows())
        grids_.display.setRow(grids_.display.Rows() - 1);
}

void CellEditor::delete_grid() {
    grids_.set_data_rows(0);
    grids_.display.setRow(0);
}

bool CellEditor::add_modifier() {
    if (modifiers_.ListIndex() < 0) return false;
    return grids_.add_modifier_column(modifiers_.Text(),
                                      modifiers_.ItemData(modifiers_.ListIndex()));
}

void CellEditor::delete_modifier() {
    const int col = grids_.display.Col();
    if (modifier_entry(grids_.display.TextMatrix(0, col)) < 0) return;
    grids_.remove_column(col);
    if (grids_.display.Col() >= grids_.display.Cols())
        grids_.display.setCol(grids_.display.Cols() - 1);
    grid_click();
}

}  // namespace kestran
