#include "text_routines.h"

#include <optional>
#include <set>

#include "equation_tokens.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "predicates.h"
#include "record_values.h"

namespace kestran {
namespace {

// Keeps the first entry of each number in the list, in place.
void remove_duplicate_numbers(ListModel& list) {
    std::set<double> seen;
    for (int i = 0; i < list.ListCount();) {
        const double number = parse_number(list.List(i)).value_or(0);
        if (seen.insert(number).second)
            ++i;
        else
            list.RemoveItem(i);
    }
}

}  // namespace

void copy_grid(Grid& source, Grid& target) {
    target.Clear();
    target.setCols(source.Cols());
    target.setRows(source.Rows());
    for (int row = 0; row < source.Rows(); ++row)
        for (int col = 0; col < source.Cols(); ++col) {
            source.setRow(row);
            source.setCol(col);
            target.setRow(row);
            target.setCol(col);
            target.setCellFontName(source.CellFontName());
            target.setCellFontSize(source.CellFontSize());
            target.setText(source.Text());
        }
}

QString shorten_path_for_display(const QString& text) {
    if (text.size() <= 40) return text;
    return text.left(3) + QStringLiteral("...") + text.right(34);
}

void confirm_exit(int mode, DialogService& dialogs, const std::function<void()>& end_program) {
    if (mode == 1 &&
        dialogs.MsgBox(QStringLiteral("Are you sure you want to exit?"),
                       msgbox::YesNo + msgbox::Question, QStringLiteral("Exit")) != msgbox::Yes)
        return;
    end_program();
}

void fill_list_from_pairs(QString& pairs, ListModel& list, QChar decimal_separator) {
    list.Clear();
    const auto add_pair = [&](const QString& pair) {
        const qsizetype colon = pair.indexOf(QLatin1Char(':'));
        if (colon < 0) return;
        const std::optional<long long> id = whole_number(pair.left(colon));
        const std::optional<double> value = parse_stored_number(pair.mid(colon + 1));
        if (!id || !value) return;
        list.AddItem(format_number(*value, decimal_separator));
        list.setItemData(list.NewIndex(), static_cast<long>(*id));
    };
    for (qsizetype semicolon = pairs.indexOf(QLatin1Char(';')); semicolon >= 0;
         semicolon = pairs.indexOf(QLatin1Char(';'))) {
        add_pair(pairs.left(semicolon));
        pairs = pairs.mid(semicolon + 1);
    }
    add_pair(pairs);
}

void split_modifier_list(const CoreLookupTables& tables, const ListModel* List5,
                         const QString& dash_list, int route_flag, ListModel& list_a,
                         ListModel& list_b, int wizard_flag) {
    list_a.Clear();
    list_b.Clear();
    for (const QString& piece : dash_list.split(QLatin1Char('-'))) {
        const std::optional<long long> class_id = whole_number(piece);
        if (!class_id) continue;
        const bool variable = route_flag == 1 && get_class_mod_type_in_wizard(
                                                     tables, List5, *class_id, wizard_flag) == 2;
        (variable ? list_b : list_a).AddItem(piece);
    }
    remove_duplicate_numbers(list_a);
    remove_duplicate_numbers(list_b);
}

QString get_dash_part(const QString& text, int selector) {
    const QString after = text.mid(text.indexOf(QLatin1Char('-')) + 1);
    if (selector == 1) return after;
    if (selector == 2) return after.mid(1);
    return {};
}

QString text_after_dash(const QString& text) { return get_dash_part(text, 1); }

QString equation_token_text(const ProgramState& state, int kind, long long code) {
    if (kind == token_type::DataItem) return get_data_item_text(state, code, 1);
    return fixed_token_editor_text(kind, code);
}

QString replace_text(QString& text, const QString& searched, const QString& replacement) {
    if (!searched.isEmpty()) text.replace(searched, replacement, Qt::CaseSensitive);
    return text;
}

int has_decimal_separator(const ProgramState& state, const QString& text) {
    return state.decimal_separator.size() == 1 && text.contains(state.decimal_separator.at(0)) ? 1
                                                                                               : 0;
}

QString unit_suffix(const QString& unit_name) {
    if (unit_name == QLatin1String("Number per year") || unit_name == QLatin1String("Number"))
        return {};
    if (unit_name == QLatin1String("Percentage (as a fraction 0 to 1)")) return QStringLiteral("%");
    if (unit_name == QLatin1String("Tonnes")) return QStringLiteral(" t");
    if (unit_name == QLatin1String("Hectares")) return QStringLiteral(" ha");
    if (unit_name == QLatin1String("Kilometres")) return QStringLiteral(" km");
    return QLatin1Char(' ') + unit_name;
}

QString bgr_color_to_html_hex(const QString& colour_text) {
    // Only the three colour bytes count: a larger number keeps its low 24 bits.
    constexpr unsigned long kColourRange = 0x1000000;
    unsigned long colour = 0;
    for (const QChar c : colour_text.trimmed()) {
        if (!c.isDigit()) break;
        colour = (colour * 10 + static_cast<unsigned long>(c.digitValue())) % kColourRange;
    }
    const QString hex = QString::number(colour, 16).toUpper().rightJustified(6, QLatin1Char('0'));
    return hex.mid(4, 2) + hex.mid(2, 2) + hex.mid(0, 2);
}

}  // namespace kestran
