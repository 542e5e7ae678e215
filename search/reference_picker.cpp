/*
 * Backs the reference picker: it searches References into a results grid, builds a selection list
 * of Ref IDs, shows that selection in full, and hands back the IDs joined by ", ". load clears the
 * search text and runs the search, then parses the cell's ID text into List1. Each list item's
 * data holds its Ref ID, and both the returned text and the full view are rebuilt from those IDs.
 * apply_reference_selection then writes the returned text into the editor's grid.
 */
#include "reference_picker.h"

#include "database.h"
#include "one_field_lookups.h"
#include "select.h"

namespace kestran {
namespace {

const QString kSeparator = QStringLiteral(", ");

// Back to the header only, with the header current, so ">>" does nothing until a row is added.
void reset_grid(Grid& grid) {
    grid.setRows(1);
    grid.setCols(3);
    grid.setTextMatrix(0, 0, QStringLiteral("ID"));
    grid.setTextMatrix(0, 1, QStringLiteral("Short ref"));
    grid.setTextMatrix(0, 2, QStringLiteral("Long ref"));
    grid.setRow(0);
}

void append_row(Grid& grid, const QString& id, const QString& short_ref, const QString& long_ref,
                const QString& url) {
    // The new row's index is the old row count; setting it current leaves the last result current
    // after a search.
    const int row = grid.Rows();
    grid.setRows(row + 1);
    grid.setTextMatrix(row, 0, id);
    grid.setTextMatrix(row, 1, short_ref);
    // The long reference and the URL share one column; an empty URL leaves a trailing space.
    grid.setTextMatrix(row, 2, long_ref + QLatin1Char(' ') + url);
    grid.setRow(row);
}

}  // namespace

std::vector<long long> parse_reference_list(const QString& text) {
    std::vector<long long> ids;
    // Splits on ", " exactly, so "12,3" stays one part, fails the number check, and is dropped.
    for (const QString& part : text.split(kSeparator)) {
        bool whole = false;
        const long long id = part.trimmed().toLongLong(&whole);
        if (whole) ids.push_back(id);
    }
    return ids;
}

void apply_reference_selection(Grid& grid, const RefSelection& selection) {
    if (!selection.all_rows) {
        grid.setText(selection.ids);
        return;
    }
    // Row 0 is the header and is left alone.
    const int col = grid.Col();
    for (int row = 1; row < grid.Rows(); ++row) grid.setTextMatrix(row, col, selection.ids);
}

Ref_Select::Ref_Select(const ProgramState& state, QString id_list_buffer)
    : state_(state), id_list_buffer_(std::move(id_list_buffer)) {}

void Ref_Select::load() {
    Text1.clear();
    Option2 = false;
    Command6_click();
    // An empty cell text leaves the selection empty.
    if (id_list_buffer_.isEmpty()) return;
    refsel_list();
    if (List1.ListCount() > 0) List1.setListIndex(0);
}

QString Ref_Select::short_text(long long id) const {
    Database db = Database::open_for_reading(state_.core_db_path);
    const Recordset rs = db.OpenRecordset(
        Select(QStringLiteral("References")).where(Condition::eq(QStringLiteral("Ref ID"), id)));
    // An ID with no row shows as the number itself, so it stays removable and is still returned.
    return rs.Eof() ? QString::number(id) : rs.text(QStringLiteral("Ref Short"));
}

void Ref_Select::refsel_list() {
    for (const long long id : parse_reference_list(id_list_buffer_)) {
        List1.AddItem(short_text(id));
        List1.setItemData(List1.NewIndex(), static_cast<long>(id));
    }
}

void Ref_Select::Command6_click() {
    reset_grid(MSFlexGrid1);
    const QString field = Option2 ? QStringLiteral("Ref Long") : QStringLiteral("Ref Short");
    Database db = Database::open_for_reading(state_.core_db_path);
    for (Recordset rs = db.OpenRecordset(
             Select(QStringLiteral("References")).where(Condition::contains(field, Text1)));
         !rs.Eof(); rs.MoveNext())
        append_row(MSFlexGrid1, rs.text(QStringLiteral("Ref ID")),
                   rs.text(QStringLiteral("Ref Short")), rs.text(QStringLiteral("Ref Long")),
                   rs.text(QStringLiteral("URL")));
}

void Ref_Select::Command3_click() {
    const int row = MSFlexGrid1.Row();
    if (row < 1) return;
    const long id = MSFlexGrid1.TextMatrix(row, 0).toLong();
    // A Ref ID already in the selection is not added a second time.
    for (int i = 0; i < List1.ListCount(); ++i)
        if (List1.ItemData(i) == id) return;
    List1.AddItem(MSFlexGrid1.TextMatrix(row, 1));
    List1.setItemData(List1.NewIndex(), id);
}

void Ref_Select::Command5_click() {
    const int selected = List1.ListIndex();
    if (selected < 0) return;
    List1.RemoveItem(selected);
    // The entry above the removed one becomes selected; removing the first entry selects the new
    // first.
    if (List1.ListCount() > 0) List1.setListIndex(std::max(selected - 1, 0));
}

void Ref_Select::TabStrip1_click(int tab) {
    TabStrip1 = tab;
    // Tab 2 is rebuilt on each visit, so it always shows the current selection.
    if (tab == 2) selected_refs();
}

void Ref_Select::selected_refs() {
    reset_grid(MSFlexGrid2);
    for (int i = 0; i < List1.ListCount(); ++i) {
        const long long id = List1.ItemData(i);
        append_row(MSFlexGrid2, QString::number(id), short_text(id),
                   get_reference_text(state_, id, 2), get_reference_text(state_, id, 3));
    }
}

QString Ref_Select::selection_text() const {
    QStringList ids;
    for (int i = 0; i < List1.ListCount(); ++i) ids << QString::number(List1.ItemData(i));
    return ids.join(kSeparator);
}

std::optional<RefSelection> Ref_Select::Command2_click(DialogService& dialogs) const {
    const int answer =
        dialogs.MsgBox(QStringLiteral("Apply references to all records?"),
                       msgbox::YesNoCancel + msgbox::Information, QStringLiteral("References"));
    // Yes fills every data row, and No fills only the current cell.
    if (answer == msgbox::Cancel) return std::nullopt;
    return RefSelection{selection_text(), answer == msgbox::Yes};
}

}  // namespace kestran
