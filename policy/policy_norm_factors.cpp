#include "dialog_service.h"
#include "entered_number.h"
#include "number_text.h"
#include "policy_central_model.h"
#include "program_state.h"

namespace kestran {

void PolicyCentralModel::add_factor_show() {
    window.add_factor_visible = true;
    view_.refresh();
}

void PolicyCentralModel::add_factor_cancel() {
    window.add_factor_visible = false;
    view_.refresh();
}

void PolicyCentralModel::add_factor_confirm() {
    const QChar separator = parts_.state.decimal_char();
    if (window.factor_title.isEmpty()) {
        parts_.dialogs.MsgBox(kFactorTitleMissingText, msgbox::OKOnly + msgbox::Exclamation,
                              kMissingDataTitle);
        view_.focus_factor_field(QStringLiteral("Text4"));
        return;
    }
    // Typing lets only digits and one separator in; a pasted or dropped value is read here as
    // typing reads it ("1,000" as "1000" with "."), or the project could not be saved with it.
    const std::optional<QString> value = typed_number_text(window.factor_value, separator);
    if (!value || !parse_number(*value, separator)) {
        const QString why = typed_text_refusal(window.factor_value, separator);
        parts_.dialogs.MsgBox(why.isEmpty() ? kFactorValueMissingText
                                            : kFactorValueRefusedText.arg(window.factor_value, why),
                              msgbox::OKOnly + msgbox::Exclamation, kMissingDataTitle);
        view_.focus_factor_field(QStringLiteral("Text5"));
        return;
    }
    Grid& grid = project.MSFlexGrid3;
    const int row = grid.Rows();
    grid.setRows(row + 1);
    grid.setRow(row);
    grid.setTextMatrix(row, 0, QString());
    grid.setTextMatrix(row, 1, window.factor_title);
    grid.setTextMatrix(row, 2, *value);
    project.project_modified = 1;
    window.add_factor_visible = false;
    view_.refresh();
}

void PolicyCentralModel::delete_factor() {
    Grid& grid = project.MSFlexGrid3;
    const int row = grid.Rows() == 2 ? 1 : grid.Row();
    if (row < 1 || row >= grid.Rows()) return;
    project.project_modified = 1;
    // A ticked factor had its "% of" row in the results.
    if (!grid.TextMatrix(row, 0).isEmpty()) project.recalc_needed = 1;
    Grid kept(grid.Rows() - 1, grid.Cols());
    for (int r = 0, to = 0; r < grid.Rows(); ++r) {
        if (r == row) continue;
        for (int c = 0; c < grid.Cols(); ++c) {
            if (is_ticked(grid, r, c))
                set_tick(kept, to, c);
            else
                kept.setTextMatrix(to, c, grid.TextMatrix(r, c));
        }
        ++to;
    }
    // The row that takes the removed one's place is current, as on the grid control, so that
    // Delete pressed again goes on down the list.
    kept.setRow(std::min(row, kept.Rows() - 1));
    kept.setCol(std::min(grid.Col(), kept.Cols() - 1));
    grid = std::move(kept);
    view_.refresh();
}

void PolicyCentralModel::factor_click(int row, int col) {
    Grid& grid = project.MSFlexGrid3;
    if (col != 0 || row < 1 || row >= grid.Rows()) return;
    if (is_ticked(grid, row, col))
        grid.setTextMatrix(row, col, QString());
    else
        set_tick(grid, row, col);
    project.recalc_needed = 1;
    project.project_modified = 1;
    view_.refresh();
}

}  // namespace kestran
