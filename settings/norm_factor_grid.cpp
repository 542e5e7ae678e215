/*
 * Holds the normalisation factors as rows of a two-column grid below a header row, and applies the
 * settings dialog's commands to it. load fills the grid from the store, the row commands reshape
 * it, and writes turns it back into store writes. The edit methods work on the grid's current cell
 * and keep the box's state in edit_visible_ and edit_text_. A current row below 1, the header,
 * opens no box and takes no typed text.
 */
#include "norm_factor_grid.h"

#include "entered_number.h"
#include "locale_decimal.h"
#include "norm_factors.h"
#include "settings_keys.h"
#include "settings_store.h"

namespace kestran {
namespace {
// Only '0' to '9' pass; QChar::isDigit would also pass digits of other scripts.
bool is_ascii_digit(QChar key) { return key >= QLatin1Char('0') && key <= QLatin1Char('9'); }
}  // namespace

NormFactorGrid::NormFactorGrid() : MSFlexGrid2(1, 2) {
    MSFlexGrid2.setTextMatrix(0, Title, QStringLiteral("Title"));
    MSFlexGrid2.setTextMatrix(0, Value, QStringLiteral("Value (tCO2e)"));
}

void NormFactorGrid::load(const SettingsStore& store, const QString& decimal_separator) {
    using namespace settings;
    const int count = stored_norm_factor_count(store).used;
    MSFlexGrid2.setRows(1);
    // The grid goes down to its header row before growing to one row per stored factor; 3 stored
    // factors leave it with 4 rows.
    MSFlexGrid2.setRows(count + 1);
    for (int i = 1; i <= count; ++i) {
        MSFlexGrid2.setTextMatrix(
            i, Title, store.GetSetting(kMainApp, kNormFactors, text_norm_factor_key(i)));
        QString value =
            store.GetSetting(kMainApp, kNormFactors, value_norm_factor_key(i), QStringLiteral("0"));
        MSFlexGrid2.setTextMatrix(i, Value, localise_decimal_separator(value, decimal_separator));
    }
}

std::vector<SettingWrite> NormFactorGrid::writes() const {
    using namespace settings;
    const int count = factor_count();
    // The count is written first, in the settings section, then the title and value of each
    // factor; two factors give five writes.
    std::vector<SettingWrite> out{{kSettings, kNumberNormFactors.name, QString::number(count)}};
    for (int i = 1; i <= count; ++i) {
        out.push_back({kNormFactors, text_norm_factor_key(i), MSFlexGrid2.TextMatrix(i, Title)});
        out.push_back({kNormFactors, value_norm_factor_key(i), MSFlexGrid2.TextMatrix(i, Value)});
    }
    return out;
}

bool NormFactorGrid::add_row() {
    if (factor_count() >= kMaxNormFactors) return false;
    MSFlexGrid2.setRows(MSFlexGrid2.Rows() + 1);
    MSFlexGrid2.setRow(MSFlexGrid2.Rows() - 1);
    return true;
}

void NormFactorGrid::reset_default() {
    // The box closes before its row is rewritten.
    hide_edit();
    MSFlexGrid2.setRows(1);
    MSFlexGrid2.setRows(3);
    for (int i = 0; i < 2; ++i) {
        MSFlexGrid2.setTextMatrix(i + 1, Title, settings::kStandardNormFactors[i].title);
        MSFlexGrid2.setTextMatrix(i + 1, Value, settings::kStandardNormFactors[i].value);
    }
}

void NormFactorGrid::delete_current_row() {
    const int row = MSFlexGrid2.Row();
    const int rows = MSFlexGrid2.Rows();
    if (row < 1 || row >= rows) return;
    hide_edit();
    // Each row below the current one moves up one, then the last row is dropped. With 3 factors
    // and row 2 current, row 3 is copied into row 2, rows 0 to 2 remain and row 2 stays current.
    // Deleting the only factor leaves the header row current.
    for (int r = row; r + 1 < rows; ++r)
        for (int c = 0; c < MSFlexGrid2.Cols(); ++c)
            MSFlexGrid2.setTextMatrix(r, c, MSFlexGrid2.TextMatrix(r + 1, c));
    MSFlexGrid2.setRows(rows - 1);
    MSFlexGrid2.setRow(std::min(row, MSFlexGrid2.Rows() - 1));
}

void NormFactorGrid::set_current(int row, int col) {
    // The box closes only when the current cell really moves.
    if (row != MSFlexGrid2.Row() || col != MSFlexGrid2.Col()) hide_edit();
    MSFlexGrid2.setRow(row);
    MSFlexGrid2.setCol(col);
}

void NormFactorGrid::open_edit() {
    if (MSFlexGrid2.Row() < 1) return;
    edit_text_ = MSFlexGrid2.Text();
    edit_visible_ = true;
}

bool NormFactorGrid::type_on_grid(QChar key, QChar decimal_separator) {
    if (MSFlexGrid2.Row() < 1) return false;
    const bool opens = MSFlexGrid2.Col() == Title ? key.isPrint()
                                                  : is_ascii_digit(key) || key == decimal_separator;
    if (!opens) return false;
    edit_visible_ = true;
    // The key replaces the cell's whole text: typing 7 on a cell holding 12.5 leaves 7.
    set_edit_text(QString(key));
    return true;
}

bool NormFactorGrid::edit_accepts(QChar key, QChar decimal_separator) const {
    if (MSFlexGrid2.Col() == Title) return true;
    // The box's text so far goes with the key, so a separator already typed can be taken into
    // account.
    return typed_key_accepted(key, edit_text_, decimal_separator);
}

void NormFactorGrid::set_edit_text(const QString& text) {
    edit_text_ = text;
    if (MSFlexGrid2.Row() >= 1) MSFlexGrid2.setText(text);
}

void NormFactorGrid::edit_enter() {
    edit_visible_ = false;
    // On the last row the current row stays where it is.
    if (MSFlexGrid2.Row() < MSFlexGrid2.Rows() - 1) MSFlexGrid2.setRow(MSFlexGrid2.Row() + 1);
}

}  // namespace kestran
