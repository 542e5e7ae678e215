#include "asked_data_items.h"
#include "wizard_steps.h"

#include <QScopeGuard>
#include <set>

#include "database.h"
#include "empty_selection_texts.h"
#include "entered_number.h"
#include "number_range.h"
#include "number_text.h"
#include "predicates.h"
#include "quantities_grid.h"
#include "quantity_entry.h"
#include "selected_class_costs.h"
#include "selection_tree_builders.h"
#include "selection_tree_nodes.h"
#include "sqlite_file_check.h"
#include "wizard_selection.h"
#include "xsave_tables.h"

namespace kestran {

namespace {

const QString kCannotProceed = QStringLiteral("Cannot proceed");
constexpr int kWarning = msgbox::OKOnly + msgbox::Exclamation;

bool any_checked(const TreeModel& tree, QChar kind) {
    for (int i = 1; i <= tree.Count(); ++i)
        if (tree.node(i).Checked && (kind.isNull() || item_kind(tree, i) == kind)) return true;
    return false;
}

void unselect_ids(ListModel& list, const std::set<long long>& ids) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (ids.count(list.ItemData(i)) != 0) list.setSelected(i, false);
}

std::set<long long> unselected_ids(const ListModel& list) {
    std::set<long long> ids;
    for (int i = 0; i < list.ListCount(); ++i)
        if (!list.Selected(i)) ids.insert(list.ItemData(i));
    return ids;
}

// The modifiers an assessment file holds fixed; nothing when the file has no such table.
// Read when step 5 is first built, which may be long after the file was loaded: another program
// may have replaced or damaged it since.
std::set<long long> saved_fixed_modifiers(const ProgramState& state) {
    std::set<long long> ids;
    Database file = Database::open_user_file(state.current_assessment_path);
    const QString table =
        QStringLiteral("XSave Mitigation Options") + xsave_suffix(state.xsave_scenario);
    read_and_check_integrity(file, state.current_assessment_path, [&] {
        if (!file.has_table(table)) return;
        for (Recordset rs = file.OpenRecordset(Select(table)); !rs.Eof(); rs.MoveNext())
            if (const auto id = truncated_whole(rs.number(QStringLiteral("Options"))))
                ids.insert(*id);
    });
    return ids;
}

}  // namespace

WizardSteps::WizardSteps(ProgramState& state, DialogService& dialogs, WizardModels models,
                         WizardStepModels step_models, WizardFlags& flags, TreeCheckRules& rules)
    : state_(state),
      dialogs_(dialogs),
      models_(models),
      step_models_(step_models),
      flags_(flags),
      rules_(rules) {}

void WizardSteps::load() {
    show(1, QStringLiteral("Enterprises"), QStringLiteral("1/5"));
    back_enabled_ = false;
    flags_.assessment_loaded = 0;
    TreeEnts(state_, models_.TreeView1);
    models_.MSFlexGrid2.setRows(1);
    flags_.pending_run_kind = 0;
    flags_.unsaved_changes = 0;
    if (state_.no_mitigation == 1) Check7_click(true);
}

void WizardSteps::show(int step, const QString& panel1, const QString& panel2) {
    step_ = step;
    status1_ = panel1;
    status2_ = panel2;
}

void WizardSteps::next() {
    switch (step_) {
        case 1:
            next_from_enterprises();
            break;
        case 2:
            next_from_components();
            break;
        case 3:
            next_from_modifiers();
            break;
        case 4:
            next_from_quantities();
            break;
        default:
            break;
    }
}

void WizardSteps::back() {
    switch (step_) {
        case 5:
            store_user_fixed_mods();
            show(4, QStringLiteral("Quantities"), QStringLiteral("4/5"));
            break;
        case 4:
            G_copy(models_.MSFlexGrid2, step_models_.MSFlexGrid4);
            show(3, QStringLiteral("Modifying variables"), QStringLiteral("3/5"));
            if (models_.TreeView3.Count() == 0) back();
            break;
        case 3:
            store_mods();
            show(2, QStringLiteral("Farm components"), QStringLiteral("2/5"));
            break;
        case 2:
            store_comps();
            show(1, QStringLiteral("Farm Enterprises"), QStringLiteral("1/5"));
            back_enabled_ = false;
            break;
        default:
            break;
    }
}

int WizardSteps::next_from_enterprises() {
    if (!any_checked(models_.TreeView1, QChar())) {
        dialogs_.MsgBox(kNoEnterpriseTickedText, kWarning, kCannotProceed);
        return 0;
    }
    const int enterprise_unavailable = TreeComps1(state_, models_);
    rules_.tree_rebuilt(models_.TreeView2);
    if (models_.TreeView2.Count() == 0) {
        dialogs_.MsgBox(QStringLiteral("The enterprise(s) you have selected are currently "
                                       "unavailable. Please select some alternative enterprises."),
                        kWarning, kCannotProceed);
        return 0;
    }
    if (enterprise_unavailable == 1 &&
        dialogs_.MsgBox(QStringLiteral("One or more of the enterprises you have selected are "
                                       "currently unavailable. Do you want to proceed?"),
                        msgbox::YesNo + msgbox::Question,
                        QStringLiteral("Enterprise availability")) == msgbox::No)
        return 0;
    back_enabled_ = true;
    show(2, QStringLiteral("Farm components"), QStringLiteral("2/5"));
    return 1;
}

int WizardSteps::next_from_components() {
    if (!any_checked(models_.TreeView2, kSubComponentKind)) {
        dialogs_.MsgBox(kNoSubComponentTickedText, kWarning, kCannotProceed);
        return 0;
    }
    // Step 3 is shown only once its tree is read: a build that fails leaves step 2 on the
    // screen, not step 3 with a tree half built or left from the last visit, from which the next
    // "Next >" would build the quantities.
    TreeMods(state_, models_);
    rules_.tree_rebuilt(models_.TreeView3);
    if (models_.TreeView3.Count() == 0) return next_from_modifiers();
    show(3, QStringLiteral("Modifying variables"), QStringLiteral("3/5"));
    return 1;
}

int WizardSteps::next_from_modifiers() {
    TreeModel& tree = models_.TreeView3;
    if (const int unticked = record_selected_class_costs(state_, tree); unticked != 0) {
        dialogs_.MsgBox(no_class_ticked_text(tree.node(unticked).Text), kWarning, kCannotProceed);
        tree.setSelectedItem(unticked);
        return 0;
    }
    if (tree.Count() > 0) tree.setSelectedItem(1);
    const QStringList not_given = quant_grid(state_, models_, step_models_.MSFlexGrid4,
                                             file_values_pending_ && flags_.assessment_loaded == 1);
    // The wizard saves a quantity for each row, so a file without one was written otherwise; an
    // empty row is taken as 0 like a quantity that is no number, and said like it.
    if (!not_given.isEmpty())
        dialogs_.MsgBox(kNoQuantityGivenText + QStringLiteral("\n") + not_given.join(QLatin1Char('\n')),
                        kWarning, QStringLiteral("Quantities"));
    show(4, QStringLiteral("Quantities"), QStringLiteral("4/5"));
    return 1;
}

int WizardSteps::next_from_quantities() {
    if (!quantities_within_range() || !shares_within_100()) return 0;
    take_quantities();
    {
        // Filling List5 is no change of the user's, however the filling ends.
        const int noted_run_kind = flags_.pending_run_kind;
        const auto keep_run_kind =
            qScopeGuard([this, noted_run_kind] { flags_.pending_run_kind = noted_run_kind; });
        build_List5();
    }
    if (build_step5_) build_step5_();
    // The file's step-5 choices are taken until step 5 has been built from them once.
    file_values_pending_ = false;
    show(5, QStringLiteral("Mitigation options"), QStringLiteral("5/5"));
    back_enabled_ = true;
    return 1;
}

// A share typed above 100 % makes figures that cannot be, such as negative emissions from the
// rest of the year, so the step is not left until every share is at most 100.
bool WizardSteps::shares_within_100() {
    using Col = WizardSelection::QuantityCol;
    Grid& grid = models_.MSFlexGrid2;
    QStringList over;
    int first = 0;
    for (int r = 1; r < grid.Rows(); ++r) {
        if (!is_percentage_unit(grid.TextMatrix(r, Col::Units))) continue;
        const std::optional<double> value =
            parse_number(grid.TextMatrix(r, Col::Data), state_.decimal_char());
        if (!value || *value <= 100) continue;
        over << grid.TextMatrix(r, Col::Item);
        if (first == 0) first = r;
    }
    if (over.isEmpty()) return true;
    grid.setRow(first);
    grid.setCol(Col::Data);
    dialogs_.MsgBox(QStringLiteral("A percentage cannot be more than 100. Please correct:\n") +
                        over.join(QLatin1Char('\n')),
                    kWarning, kCannotProceed);
    return false;
}

// A quantity written as a number but beyond what a double holds would otherwise count as no number
// and be taken as 0: it is refused, naming it, and stays as typed for the user to correct.
bool WizardSteps::quantities_within_range() {
    using Col = WizardSelection::QuantityCol;
    Grid& grid = models_.MSFlexGrid2;
    QStringList too_large;
    int first = 0;
    for (int r = 1; r < grid.Rows(); ++r) {
        if (!is_beyond_double_range(grid.TextMatrix(r, Col::Data), state_.decimal_char())) continue;
        too_large << grid.TextMatrix(r, Col::Item);
        if (first == 0) first = r;
    }
    if (too_large.isEmpty()) return true;
    grid.setRow(first);
    grid.setCol(Col::Data);
    dialogs_.MsgBox(QStringLiteral("These quantities are too large for the program to calculate "
                                   "with (about 1.8E+308 at most). Please correct:\n") +
                        too_large.join(QLatin1Char('\n')),
                    kWarning, kCannotProceed);
    return false;
}

// A "Data" cell that is no number (the separator alone, say) counts as an empty one: it is
// written "0" and read as 0, and the user is told which rows were affected.
void WizardSteps::take_quantities() {
    using Col = WizardSelection::QuantityCol;
    Grid& grid = models_.MSFlexGrid2;
    QStringList unreadable;
    for (int r = 1; r < grid.Rows(); ++r) {
        if (!is_readable_quantity(grid.TextMatrix(r, Col::Data), state_.decimal_char())) {
            unreadable << grid.TextMatrix(r, Col::Item);
            grid.setTextMatrix(r, Col::Data, QString());
        }
        if (grid.TextMatrix(r, Col::Data).isEmpty())
            grid.setTextMatrix(r, Col::Data, QStringLiteral("0"));
        const long long id = truncated_whole(grid.Number(r, Col::DataItemId)).value_or(-1);
        if (id >= 0 && id < ProgramState::kDataValueCount)
            state_.data_values[static_cast<std::size_t>(id)] = grid.Number(r, Col::Data);
    }
    if (!unreadable.isEmpty())
        dialogs_.MsgBox(QStringLiteral("These quantities are not numbers and have been taken as "
                                       "0:\n") +
                            unreadable.join(QLatin1Char('\n')),
                        kWarning, QStringLiteral("Quantities"));
}

// The variable modifiers of step 3, selected unless held fixed: by the file on the first build
// after it was read, by the user's last choices otherwise.
void WizardSteps::build_List5() {
    ListModel& list = models_.List5;
    std::set<long long> fixed = unselected_ids(list);
    for (int i = 0; i < step_models_.List6.ListCount(); ++i)
        fixed.insert(step_models_.List6.List(i).toLongLong());
    if (file_values_pending_ && flags_.assessment_loaded == 1)
        fixed.merge(saved_fixed_modifiers(state_));
    List5_filling_ = true;
    const auto filled = qScopeGuard([this] { List5_filling_ = false; });
    list.Clear();
    const TreeModel& tree = models_.TreeView3;
    const auto tables = state_.core_lookup_tables();
    for (int i = 1; i <= tree.Count(); ++i) {
        if (item_kind(tree, i) != kModifierKind) continue;
        const long long id = item_id(tree, i);
        if (get_modifier_mod_type_in_wizard(*tables, &list, id, 1) != 2)
            continue;
        list.AddItem(tree.node(i).Text);
        list.setItemData(list.NewIndex(), static_cast<long>(id));
        list.setSelected(list.NewIndex(), true);
    }
    unselect_ids(list, fixed);
    List5_shown_ = list.ListCount() > 0;
}

GridKeyEffect WizardSteps::MSFlexGrid2_KeyPress(QChar typed) {
    flags_.pending_run_kind = 2;
    flags_.unsaved_changes = 1;
    const Grid& grid = models_.MSFlexGrid2;
    if (grid.Col() != 1) return GridKeyEffect::Nothing;
    return grid_key_effect(grid.Text(), typed, state_.decimal_char());
}

void WizardSteps::Text2_Change(const QString& text) {
    models_.MSFlexGrid2.setText(text);
    flags_.pending_run_kind = 2;
    flags_.unsaved_changes = 1;
}

void WizardSteps::Text2_refused(const QString& text) {
    const QString why = typed_text_refusal(text, state_.decimal_char());
    if (why.isEmpty()) return;
    dialogs_.MsgBox(QStringLiteral("The quantity must be a number, not \"%1\": %2. The cell keeps "
                                   "the value it had before.")
                        .arg(text, why),
                    kWarning, kCannotProceed);
}

void WizardSteps::Text2_Enter() {
    Grid& grid = models_.MSFlexGrid2;
    if (grid.Row() < grid.Rows() - 1) grid.setRow(grid.Row() + 1);
}

void WizardSteps::store_comps() { store_checks(models_.TreeView2, models_.List3); }

void WizardSteps::store_mods() { store_checks(models_.TreeView3, models_.List2); }

void WizardSteps::store_user_fixed_mods() {
    ListModel& fixed = step_models_.List6;
    fixed.Clear();
    for (int i = 0; i < models_.List5.ListCount(); ++i)
        if (!models_.List5.Selected(i)) fixed.AddItem(QString::number(models_.List5.ItemData(i)));
}

void WizardSteps::option_changed() {
    if (flags_.pending_run_kind != 2) flags_.pending_run_kind = 1;
}

void WizardSteps::Check7_click(bool on) {
    options_enabled_ = !on;
    option_changed();
}

void WizardSteps::Check1_click(bool on) {
    if (!on) return;
    ListViewModel& view = step_models_.ListView1;
    for (int i = 1; i <= view.Count(); ++i) {
        const auto& sub = view.ListItems(i).ListSubItems;
        if (sub.size() >= 4 && QString(sub[3]).trimmed().replace(',', '.').toDouble() == 0)
            view.ListItems(i).Checked = false;
    }
}

void WizardSteps::ListView1_item_check() {
    if (estimate_) estimate_();
    option_changed();
}

void WizardSteps::List5_item_check() {
    if (List5_shown_ && !List5_filling_ && estimate_) estimate_();
}

void WizardSteps::List5_click() {
    if (List5_shown_ && !List5_filling_) option_changed();
}

}  // namespace kestran
