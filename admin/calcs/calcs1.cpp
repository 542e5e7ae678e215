#include "calcs1.h"

#include <QSet>

#include "calculation_listing.h"
#include "calculation_tokens.h"
#include "changes_made_elsewhere.h"
#include "edited_fields.h"
#include "equation/calculation_check.h"
#include "list_fillers.h"
#include "one_field_lookups.h"
#include "test_evaluator.h"
#include "text_routines.h"
#include "unsaved_edits.h"
#include "writer_transaction.h"

namespace kestran {

namespace {

constexpr int kEnterKey = 13;

struct NamedCode {
    const char* text;
    long code;
};
// `Combo2`: the quantity the equation yields.
constexpr NamedCode kCalcTypes[] = {{"CO2", 2},  {"CH4", 3},    {"N2O", 4},  {"CO2e", 6},
                                    {"Cseq", 7}, {"Cyears", 8}, {"Other", 9}};
// New Calculation's choice of `Type`.
constexpr NamedCode kCalculationKinds[] = {
    {"Emissions", 1}, {"Sequestration", 2}, {"Economics", 3}, {"Other impacts", 4}, {"Energy", 5}};

Database core(const ProgramState& state) { return Database::open_for_reading(state.core_db_path); }

// The first entry from `from` whose ItemData is `data`; -1 when none.
int entry_with_data(const ListModel& list, long long data, int from = 0) {
    for (int i = from; i < list.ListCount(); ++i)
        if (list.ItemData(i) == data) return i;
    return -1;
}

// The stored fields of a calculation the runs weigh it by; nothing when it has no row.
std::optional<CalculationFields> stored_fields(Database& db, long long calc_id) {
    Recordset rs = db.OpenRecordset(Select(QStringLiteral("Calculations"))
                                        .where(Condition::eq(QStringLiteral("Calc ID"), calc_id)));
    if (rs.Eof()) return std::nullopt;
    const auto whole = [&rs](const char* field) {
        const QString name = QString::fromLatin1(field);
        return rs.is_null(name) ? 0 : static_cast<int>(rs.whole(name));
    };
    return CalculationFields{rs.text(QStringLiteral("Equation")), whole("Type"),
                             whole("Calc Type")};
}

// Why the runs could not give the calculation one figure, the core's data items known.
std::optional<CalculationFaultWords> fault_of(Database& db, const CalculationFields& fields) {
    QSet<long long> data_items;
    for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("Data Items"))); !rs.Eof();
         rs.MoveNext())
        data_items.insert(rs.whole(QStringLiteral("Data ID")));
    return calculation_fault_words(fields,
                                   [&](long long id) { return data_items.contains(id); });
}

}  // namespace

Calcs1::Calcs1(const ProgramState& state, DialogService& dialogs, Calcs1Windows windows,
               BusyIndicator* busy)
    : equation(state), state_(state), dialogs_(dialogs), windows_(std::move(windows)), busy_(busy) {
    List1.set_click_handler([this] { List1_Click(); });
}

void Calcs1::Form_Load() {
    equation.load_form();
    Combo3.Clear();
    Combo3.AddItem(QStringLiteral("1st"));
    Combo3.AddItem(QStringLiteral("2nd"));
    Combo3.setListIndex(0);
    Combo2.Clear();
    for (const NamedCode& type : kCalcTypes) {
        Combo2.AddItem(QString::fromUtf8(type.text));
        Combo2.setItemData(Combo2.NewIndex(), type.code);
    }
    Combo1.Clear();
    Database db = core(state_);
    for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("Impact categories"))); !rs.Eof();
         rs.MoveNext()) {
        Combo1.AddItem(rs.text(QStringLiteral("Cat Name")));
        Combo1.setItemData(Combo1.NewIndex(),
                           static_cast<long>(rs.whole(QStringLiteral("Cat ID"))));
    }
    Combo1.AddItem(QString());
    Combo1.setItemData(Combo1.NewIndex(), 0);
    TreeView1.Clear();
    tree_hint = QStringLiteral(
        "Type a part of a component's name, or nothing for every component, and press Enter "
        "or Search.");
    List1.Clear();
    Label1.clear();
    Label2.clear();
    last_calc_description.clear();
    listed_for_.reset();
}

void Calcs1::Command13_Click() { TreeComps1(Text3); }

void Calcs1::Text3_KeyPress(int key_code) {
    if (key_code == kEnterKey) Command13_Click();
}

void Calcs1::Combo3_Click(bool on_screen) {
    if (on_screen) Command13_Click();
}

void Calcs1::TreeComps1(const QString& search_text) {
    BusyPointer pointer(busy_);
    tree_visible = false;
    TreeView1.Clear();
    ListT1.Clear();
    const bool first_level = Combo3.Text() == QLatin1String("1st");
    Database db = core(state_);
    Recordset rs = db.OpenRecordset(
        Select(QStringLiteral("Components"))
            .where(Condition::eq(QStringLiteral("Type"), first_level ? 1 : 2))
            .and_(Condition::contains(QStringLiteral("Component Name"), search_text)));
    if (rs.Eof()) {
        // The tree stays empty and hidden until a search finds a component.
        tree_hint.clear();
        return;
    }
    tree_hint.clear();
    for (; !rs.Eof(); rs.MoveNext()) {
        ListT1.AddItem(rs.text(QStringLiteral("Component Name")));
        ListT1.setItemData(ListT1.NewIndex(),
                           static_cast<long>(rs.whole(QStringLiteral("Component ID"))));
    }
    add_nodes(0, first_level ? QLatin1Char('C') : QLatin1Char('S'), 2);
    const auto tables = state_.core_lookup_tables();
    if (first_level)
        TreeComps2(*tables);
    else
        TreeMods(*tables);
    tree_visible = true;
}

// Adds one child of `parent` per entry of the hidden list the pass gathered, in list order.
void Calcs1::add_nodes(int parent, QChar kind, int image) {
    const ListModel& list = kind == QLatin1Char('M') ? ListM1 : ListT1;
    for (int i = 0; i < list.ListCount(); ++i) {
        const QString key = QString::number(TreeView1.Count() + 1) + QLatin1Char('-') + kind +
                            QString::number(list.ItemData(i));
        TreeView1.Add(parent, key, list.List(i), image);
    }
}

void Calcs1::TreeComps2(const CoreLookupTables& tables) {
    Database db = core(state_);
    const int count = TreeView1.Count();
    for (int index = 1; index <= count; ++index) {
        const QString key = TreeView1.node(index).Key;
        if (!get_dash_part(key, 1).startsWith(QLatin1Char('C'))) continue;
        ListT1.Clear();
        Recordset rs =
            db.OpenRecordset(Select(QStringLiteral("Component Structure"))
                                 .where(Condition::eq(QStringLiteral("Parent ID"),
                                                      get_dash_part(key, 2).toLongLong())));
        for (; !rs.Eof(); rs.MoveNext()) {
            const long long child = rs.whole(QStringLiteral("Child ID"));
            ListT1.AddItem(get_component_name(tables, child));
            ListT1.setItemData(ListT1.NewIndex(), static_cast<long>(child));
        }
        add_nodes(index, QLatin1Char('S'), 3);
    }
    TreeMods(tables);
}

void Calcs1::TreeMods(const CoreLookupTables& tables) {
    Database db = core(state_);
    const int count = TreeView1.Count();
    for (int index = 1; index <= count; ++index) {
        const QString key = TreeView1.node(index).Key;
        if (!get_dash_part(key, 1).startsWith(QLatin1Char('S'))) continue;
        ListM1.Clear();
        Recordset rs =
            db.OpenRecordset(Select(QStringLiteral("Comp-Mod"))
                                 .where(Condition::eq(QStringLiteral("Comp ID"),
                                                      get_dash_part(key, 2).toLongLong())));
        for (; !rs.Eof(); rs.MoveNext()) {
            const long long modifier = rs.whole(QStringLiteral("Mod ID"));
            ListM1.AddItem(get_modifier_name(tables, modifier));
            ListM1.setItemData(ListM1.NewIndex(), static_cast<long>(modifier));
        }
        add_nodes(index, QLatin1Char('M'), 4);
    }
    TreeModsClasses(tables);
}

void Calcs1::TreeModsClasses(const CoreLookupTables& tables) {
    Database db = core(state_);
    const int count = TreeView1.Count();
    for (int index = 1; index <= count; ++index) {
        const QString key = TreeView1.node(index).Key;
        if (!get_dash_part(key, 1).startsWith(QLatin1Char('M'))) continue;
        ListT1.Clear();
        Recordset rs =
            db.OpenRecordset(Select(QStringLiteral("Modifier Classes"))
                                 .where(Condition::eq(QStringLiteral("Mod ID"),
                                                      get_dash_part(key, 2).toLongLong())));
        // A modifier without classes gets no children; the pass goes on with the next node.
        for (; !rs.Eof(); rs.MoveNext()) {
            const long long class_id = rs.whole(QStringLiteral("Class ID"));
            ListT1.AddItem(get_class_name(tables, class_id));
            ListT1.setItemData(ListT1.NewIndex(), static_cast<long>(class_id));
        }
        add_nodes(index, QLatin1Char('N'), 5);
    }
}

void Calcs1::compmod() {
    Label1.clear();
    Label2.clear();
    const int selected = TreeView1.SelectedItem();
    if (selected < 1) return;
    const auto id_of = [this](int index) { return get_dash_part(TreeView1.node(index).Key, 2); };
    const QString kind_and_id = get_dash_part(TreeView1.node(selected).Key, 1);
    const QChar kind = kind_and_id.isEmpty() ? QChar() : kind_and_id.front();
    if (kind == QLatin1Char('S')) {
        Label1 = id_of(selected);
    } else if (kind == QLatin1Char('M')) {
        Label1 = id_of(TreeView1.node(selected).Parent);
    } else if (kind == QLatin1Char('N')) {
        Label2 = id_of(selected);
        Label1 = id_of(TreeView1.node(TreeView1.node(selected).Parent).Parent);
    }
}

bool Calcs1::TreeView1_NodeClick(int index) {
    if (!tree_visible) return true;
    if (!query_close()) return false;
    TreeView1.setSelectedItem(index);
    Text1.clear();
    Text2.clear();
    equation.clear_tokens();
    // A first-level node leaves the calculation chosen with its description taken away: what is
    // shown now is no edit of the user's.
    remember_record();
    compmod();
    if (Label2.isEmpty()) Label2 = QStringLiteral("0");
    if (Label1.isEmpty()) return true;
    listed_for_ = std::pair(Label1.toLongLong(), Label2.toLongLong());
    refill_List1();
    return true;
}

bool Calcs1::choose_calculation(int index) {
    // A record saved on the question fills the list afresh.
    return choose_after_question(List1, index, [this] { return query_close(); });
}

void Calcs1::refill_List1() {
    if (!listed_for_) return;
    fill_calculations_list(state_, List1, list1_visible, listed_for_->first, listed_for_->second,
                           last_calc_description);
}

bool Calcs1::write_reported(const std::function<void()>& write) {
    try {
        write();
        return true;
    } catch (const DatabaseError& error) {
        dialogs_.MsgBox(QStringLiteral("The change could not be saved; the database keeps what it "
                                       "held before.\n\n") +
                            QString::fromUtf8(error.what()),
                        msgbox::Exclamation, QStringLiteral("Save Error"));
        return false;
    }
}

long long Calcs1::selected_calc_id() const { return List1.ItemData(List1.ListIndex()); }

void Calcs1::List1_Click() {
    if (List1.ListIndex() < 0) return;
    get_calc_details();
    if (list1_visible) last_calc_description = List1.Text();
    Text1 = List1.Text();
    // A category the list does not offer shows no entry, so that Save keeps it rather than
    // store the category of the calculation shown before.
    const long long impact = get_imp_cat(selected_calc_id());
    Combo1.setListIndex(impact == 0 ? 0 : entry_with_data(Combo1, impact, 1));
    Text2.clear();
    Command8_Click();
    remember_record();
}

void Calcs1::get_calc_details() {
    equation.clear_tokens();
    const long long calc_id = selected_calc_id();
    Database db = core(state_);
    Recordset rs = db.OpenRecordset(Select(QStringLiteral("Calculations"))
                                        .where(Condition::eq(QStringLiteral("Calc ID"), calc_id)));
    if (!rs.Eof()) {
        Check1 = rs.is_null(QStringLiteral("Suspend"))
                     ? 0
                     : static_cast<int>(rs.whole(QStringLiteral("Suspend")));
        // A code the list does not offer (energy, say) shows no entry, so that Save keeps it
        // rather than store the entry of the calculation shown before.
        if (rs.is_null(QStringLiteral("Calc Type")))
            Combo2.setListIndex(0);
        else
            Combo2.setListIndex(entry_with_data(Combo2, rs.whole(QStringLiteral("Calc Type"))));
    }
    equation.load_tokens(read_calculation_tokens(db, calc_id));
}

long long Calcs1::get_imp_cat(long long calc_id) {
    Database db = core(state_);
    Recordset rs = db.OpenRecordset(Select(QStringLiteral("Calculations"))
                                        .where(Condition::eq(QStringLiteral("Calc ID"), calc_id)));
    return rs.Eof() ? 0 : rs.whole(QStringLiteral("Impact Cat"));
}

void Calcs1::Command4_Click() {
    if (!new_calculation_enabled()) return;
    // The list is filled afresh once the dialog closes, either way, and shows the stored equation
    // of the calculation it selects.
    if (!query_close()) return;
    NewCalculationRequest request;
    request.component_id = Label1;
    request.class_id = Label2;
    for (const NamedCode& kind : kCalculationKinds)
        request.types.emplace_back(QString::fromUtf8(kind.text), kind.code);
    if (windows_.units_add) windows_.units_add(request);
    refill_List1();
}

std::optional<long long> Calcs1::chosen_calc_type() const {
    if (Combo2.ListIndex() < 0) return std::nullopt;
    return Combo2.ItemData(Combo2.ListIndex());
}

void Calcs1::Command11_Click() {
    if (!calculation_selected() || Text1.isEmpty()) return;
    // The list is filled afresh after the write and shows the stored equation of the calculation
    // it selects; an equation saved here is the one the check below weighs.
    if (!may_refill(false)) return;
    save_record();
}

bool Calcs1::save_record() {
    // A suspended calculation is counted by no run; any other is saved only as one both runs
    // count alike. An equation the evaluator cannot read is the equation Save's to refuse.
    if (Check1 != 1) {
        Database db = core(state_);
        if (std::optional<CalculationFields> fields = stored_fields(db, selected_calc_id())) {
            if (const std::optional<long long> chosen = chosen_calc_type())
                fields->calc_type = static_cast<int>(*chosen);
            const std::optional<CalculationFaultWords> fault = fault_of(db, *fields);
            if (fault && !fault->unreadable) {
                dialogs_.MsgBox(
                    QStringLiteral("With this Calc Type the farm and the policy calculation would "
                                   "count the calculation differently: %1. Nothing was saved. "
                                   "Save the equation with the Calc Type it yields (that Save "
                                   "stores both), or tick Suspend.")
                        .arg(fault->words),
                    msgbox::Exclamation, QStringLiteral("Cannot Save"));
                return false;
            }
        }
    }
    // The fields are written where the user changed them and they differ from the stored ones
    // as the runs read them: an empty Suspend reads as 0 everywhere and stays; an empty Impact
    // Cat (which the farm's and the policy's calculation grids show apart from 0) or Calc Type,
    // shown as the empty category and as "CO2", gets what is shown. A list with nothing chosen
    // keeps the stored value. A field the user left keeps what another window or program wrote
    // since the load; one both changed is asked about.
    const auto loaded = [&](const char* name) {
        return std::optional<QVariant>(loaded_record_.value(QString::fromLatin1(name)));
    };
    // What a list showed of a stored value; nothing where it showed an empty one as an entry.
    const auto entry_data = [&](const ListModel& list, int entry, const char* name) {
        return entry < 0 || loaded(name)->isNull()
                   ? std::nullopt
                   : std::optional<QVariant>(static_cast<long long>(list.ItemData(entry)));
    };
    std::vector<SavedField> fields{{.field = QStringLiteral("Description"),
                                    .value = Text1,
                                    .shown = filled_record_.description,
                                    .loaded = loaded("Description")},
                                   {.field = QStringLiteral("Suspend"),
                                    .value = Check1,
                                    .empty_reads_as = 0,
                                    .shown = filled_record_.suspend,
                                    .loaded = loaded("Suspend")}};
    if (Combo1.ListIndex() >= 0)
        fields.push_back({.field = QStringLiteral("Impact Cat"),
                          .value = static_cast<long long>(Combo1.ItemData(Combo1.ListIndex())),
                          .shown = entry_data(Combo1, filled_record_.impact_entry, "Impact Cat"),
                          .loaded = loaded("Impact Cat")});
    if (const std::optional<long long> calc_type = chosen_calc_type())
        fields.push_back({.field = QStringLiteral("Calc Type"),
                          .value = *calc_type,
                          .shown = entry_data(Combo2, filled_record_.calc_type_entry, "Calc Type"),
                          .loaded = loaded("Calc Type")});
    bool written = false;
    const bool saved = save_record_over_changes_elsewhere(
        dialogs_, QStringLiteral("the calculation \"%1\"").arg(filled_record_.description),
        [&](bool edits_win) {
            bool both_changed = false;
            written = write_reported([&] {
                Database db = Database::open_user_file(state_.core_db_path);
                WriterTransaction transaction(db);
                Recordset rs = db.OpenRecordset(
                    Select(QStringLiteral("Calculations"))
                        .where(Condition::eq(QStringLiteral("Calc ID"), selected_calc_id())));
                if (rs.Eof()) return;
                both_changed = !edits_win && changed_on_both_sides(rs, fields);
                if (both_changed) return;
                write_differing_fields(rs, fields);
                transaction.commit();
            });
            return !both_changed;
        });
    if (!saved || !written) return false;
    remember_record();
    refill_List1();
    return true;
}

void Calcs1::Command12_Click() {
    if (!calculation_selected()) return;
    if (dialogs_.MsgBox(QStringLiteral("Are you sure you want to delete this calculation?"),
                        msgbox::YesNo + msgbox::Question, QStringLiteral("Delete")) != msgbox::Yes)
        return;
    const long long calc_id = selected_calc_id();
    if (!write_reported([&] {
            Database db = Database::open_user_file(state_.core_db_path);
            Transaction transaction(db);
            db.DeleteRows(Select(QStringLiteral("Calculations Details"))
                              .where(Condition::eq(QStringLiteral("Calc ID"), calc_id)));
            db.DeleteRows(Select(QStringLiteral("Calculations"))
                              .where(Condition::eq(QStringLiteral("Calc ID"), calc_id)));
            transaction.commit();
        }))
        return;
    refill_List1();
    // With the last calculation gone nothing is chosen, and the one gone is not shown as if it
    // were: Save would answer that no calculation is selected.
    if (!calculation_selected()) show_no_calculation();
}

void Calcs1::show_no_calculation() {
    Text1.clear();
    Text2.clear();
    equation.clear_tokens();
    Check1 = 0;
    Combo1.setListIndex(-1);
    Combo2.setListIndex(-1);
    remember_record();
}

void Calcs1::remember_record() {
    filled_record_ = record_shown();
    loaded_record_.clear();
    if (List1.ListIndex() < 0) return;
    Database db = core(state_);
    loaded_record_ = stored_record_fields(
        db,
        Select(QStringLiteral("Calculations"))
            .where(Condition::eq(QStringLiteral("Calc ID"), selected_calc_id())),
        {QStringLiteral("Description"), QStringLiteral("Suspend"), QStringLiteral("Impact Cat"),
         QStringLiteral("Calc Type")});
}

Calcs1::RecordShown Calcs1::record_shown() const {
    return {Text1, Check1, Combo2.ListIndex(), Combo1.ListIndex()};
}

void Calcs1::show_record(const RecordShown& record) {
    Text1 = record.description;
    Check1 = record.suspend;
    Combo2.setListIndex(record.calc_type_entry);
    Combo1.setListIndex(record.impact_entry);
}

void Calcs1::Command2_Click() {
    equation.take_open_box();
    if (List1.ListCount() == 0 || !calculation_selected()) {
        dialogs_.MsgBox(QStringLiteral("No calculation item selected."), msgbox::Exclamation,
                        QStringLiteral("Cannot Save"));
        return;
    }
    const ComposedEquation composed = compose_equation(equation.MSFlexGrid1, state_.decimal_char());
    if (composed.incomplete_row > 0) {
        dialogs_.MsgBox(
            composed.value_fault
                ? QStringLiteral("Row %1 of the equation %2. Nothing was saved.")
                      .arg(composed.incomplete_row)
                      .arg(*composed.value_fault)
                : QStringLiteral("Row %1 of the equation holds no complete token. Choose its "
                                 "entry again or delete the row, then save.")
                      .arg(composed.incomplete_row),
            msgbox::Exclamation, QStringLiteral("Cannot Save"));
        return;
    }
    // An empty equation would take the calculation's tokens away and leave the runs nothing to
    // evaluate; a calculation that is to go is deleted as a whole.
    if (composed.tokens.empty()) {
        dialogs_.MsgBox(QStringLiteral("The equation holds no token. Add its rows, or remove the "
                                       "calculation with Delete Calculation. Nothing was saved."),
                        msgbox::Exclamation, QStringLiteral("Cannot Save"));
        return;
    }
    // The calculations would read an equation the evaluator cannot read as something else, or
    // as 0, without a word, and one the farm and the policy calculation count apart would give
    // two figures: such an equation is not stored. It is stored with the Calc Type shown, which
    // says what it yields.
    const std::optional<long long> calc_type = chosen_calc_type();
    std::optional<CalculationFaultWords> fault;
    {
        Database db = core(state_);
        // A calculation removed meanwhile is told so by the store below.
        if (std::optional<CalculationFields> fields = stored_fields(db, selected_calc_id())) {
            fields->equation = composed.equation;
            if (calc_type) fields->calc_type = static_cast<int>(*calc_type);
            fault = fault_of(db, *fields);
        }
    }
    if (fault) {
        dialogs_.MsgBox(
            (fault->unreadable
                 ? QStringLiteral("This equation cannot be evaluated: %1. Nothing was saved.")
                 : QStringLiteral("The farm and the policy calculation would count this "
                                  "equation differently: %1. Nothing was saved."))
                .arg(fault->words),
            msgbox::Exclamation, QStringLiteral("Cannot Save"));
        return;
    }
    bool stored = false;
    if (!write_reported([&] {
            Database db = Database::open_user_file(state_.core_db_path);
            stored = store_equation(db, selected_calc_id(), composed, calc_type);
        }))
        return;
    if (!stored) {
        dialogs_.MsgBox(QStringLiteral("This calculation no longer exists."), msgbox::Exclamation,
                        QStringLiteral("Cannot Save"));
        refill_List1();
        return;
    }
    equation.mark_saved();
    filled_record_.calc_type_entry = Combo2.ListIndex();
    if (calc_type) loaded_record_.insert(QStringLiteral("Calc Type"), *calc_type);
    Grid& grid = equation.MSFlexGrid1;
    grid.setRow(grid.Rows() - 1);
}

bool Calcs1::query_close() { return may_refill(true); }

bool Calcs1::may_refill(bool with_record) {
    const bool chosen = calculation_selected();
    const bool equation_edited = chosen && equation.has_unsaved_changes();
    const bool record_edited = with_record && chosen && record_shown() != filled_record_;
    // The equation is saved first: the record's Save weighs the stored equation.
    const auto save = [this, equation_edited, record_edited] {
        if (equation_edited) {
            Command2_Click();
            if (equation.has_unsaved_changes()) return false;
        }
        if (!record_edited) return true;
        if (Text1.isEmpty()) {
            dialogs_.MsgBox(QStringLiteral("The calculation has no description. Type one, then "
                                           "save. Nothing was saved."),
                            msgbox::Exclamation, QStringLiteral("Cannot Save"));
            return false;
        }
        return save_record();
    };
    return may_replace_edits(dialogs_, equation_edited || record_edited,
                             record_edited
                                 ? QStringLiteral("Do you want to save changes to the calculation?")
                                 : QStringLiteral("Do you want to save changes to the equation?"),
                             save, [this, record_edited] {
                                 if (record_edited) show_record(filled_record_);
                             });
}

void Calcs1::Command8_Click() { Text2 = equation.display(); }

void Calcs1::mnuDataDatabase_Click() {
    if (windows_.data3) windows_.data3();
}

void Calcs1::mnuDataItems_Click() {
    if (windows_.data_items) windows_.data_items();
    if (equation.mode() == EquationEditor::Mode::DataItem)
        fill_data_items_list(state_, equation.List5, QString(), 0);
}

void Calcs1::mnuViewAll_Click() {
    CalculationListing listing(state_);
    listing.allcalcs();
    if (windows_.big_grid) windows_.big_grid(listing);
}

void Calcs1::mnuViewDataComp_Click() {
    CalculationListing listing(state_);
    listing.datacompcalcs();
    if (windows_.big_grid) windows_.big_grid(listing);
}

void Calcs1::test_evaluate_calculation() {
    if (!calculation_selected()) return;
    Database db = core(state_);
    const long long component = Label1.isEmpty() ? -1 : Label1.toLongLong();
    const ComponentSourceLookup source = [&db, component](const QString& table,
                                                          const QString& field) {
        std::optional<double> value;
        if (component < 0) return value;
        Recordset rs = db.OpenRecordset(
            Select(table).where(Condition::eq(QStringLiteral("Component ID"), component)));
        if (!rs.Eof() && !rs.is_null(field)) value = rs.number(field);
        return value;
    };
    const std::optional<QString> figure = kestran::test_evaluate_calculation(
        read_calculation_tokens(db, selected_calc_id()), source, state_.decimal_char());
    if (figure) dialogs_.MsgBox(*figure, msgbox::OKOnly, QStringLiteral("KESTRAN_DB1"));
}

}  // namespace kestran
