#include "mod_class.h"

#include "database.h"
#include "dialog_service.h"
#include "edited_fields.h"
#include "list_fillers.h"
#include "modifier_records.h"
#include "next_free_id.h"
#include "one_field_lookups.h"
#include "predicates.h"
#include "unsaved_edits.h"

namespace kestran {
namespace {

const QString kModifiers = QStringLiteral("Modifiers");
const QString kClasses = QStringLiteral("Modifier Classes");
const QString kPhrases = QStringLiteral("Mod Class Economics");
const QString kModifierId = QStringLiteral("Modifier ID");
const QString kModifierName = QStringLiteral("Modifier Name");
const QString kClassId = QStringLiteral("Class ID");
const QString kClassName = QStringLiteral("Class Name");
const QString kModId = QStringLiteral("Mod ID");
const QString kModType = QStringLiteral("Mod Type");
const QString kCapitalCosts = QStringLiteral("Capital costs");
const QString kAnnualCosts = QStringLiteral("Annual costs");

constexpr int kClassLimit = 1000;

// The score a class is saved with: its stored one, "0" where it has none.
QString saved_score(const QString& stored) {
    return stored.isEmpty() ? QStringLiteral("0") : stored;
}

// The score lists offer "0" to "5". A stored score outside them is shown as an entry of its
// own, so that saving the class keeps it unless another score is chosen; an empty one shows "0".
void show_score(ListModel& combo, const QString& stored) {
    combo.Clear();
    for (int score = 0; score <= 5; ++score) combo.AddItem(QString::number(score));
    const QString score = saved_score(stored);
    for (int i = 0; i < combo.ListCount(); ++i)
        if (combo.List(i) == score) {
            combo.setListIndex(i);
            return;
        }
    combo.AddItem(score);
    combo.setListIndex(combo.NewIndex());
}

Select classes_of(long long modifier_id) {
    return Select(kClasses).where(Condition::eq(kModId, modifier_id));
}

// The class rows of one ID, every stored copy of it.
Select class_rows(long long class_id) {
    return Select(kClasses).where(Condition::eq(kClassId, class_id));
}

// The stored row a class entry stands for: the `copy`th (from 0) row of the modifier that holds
// the class's ID and, exactly, the name listed. Eof when there is none.
Recordset stored_class_row(Database& db, long long modifier_id, long long class_id,
                           const QString& name, int copy) {
    Recordset rs = db.OpenRecordset(class_rows(class_id).and_(Condition::eq(kModId, modifier_id)));
    for (; !rs.Eof(); rs.MoveNext())
        if (rs.text(kClassName) == name && copy-- == 0) break;
    return rs;
}

// A class's phrases in stored order.
QStringList phrase_texts(Database& db, long long class_id) {
    QStringList texts;
    for (Recordset rs = db.OpenRecordset(Select(kPhrases).where(Condition::eq(kClassId, class_id)));
         !rs.Eof(); rs.MoveNext())
        texts << rs.text(QStringLiteral("Economic info"));
    return texts;
}

// Writes a class's phrases in place (`write_rows_in_place`), each row naming the class and
// modifier.
void write_phrase_rows(Database& db, long long class_id, long long modifier_id,
                       const QString& class_name, const QStringList& texts) {
    std::vector<QVariantMap> records;
    for (const QString& text : texts)
        records.push_back({{kClassId, class_id},
                           {kModId, modifier_id},
                           {kClassName, class_name},
                           {QStringLiteral("Economic info"), text}});
    // A phrase stored empty reads as an empty text everywhere.
    write_rows_in_place(db, Select(kPhrases).where(Condition::eq(kClassId, class_id)), records,
                        {{QStringLiteral("Economic info"), QString()}});
}

}  // namespace

ModClass::ModClass(const ProgramState& state, DialogService& dialogs,
                   std::function<void()> show_mod_add, PageOutput pages_output)
    : pages(state, dialogs, std::move(pages_output)),
      state_(state),
      dialogs_(dialogs),
      show_mod_add_(std::move(show_mod_add)) {
    List2.set_click_handler([this] { List2_click(); });
    List1.set_click_handler([this] { List1_click(); });
    show_score(Combo1, QString());
    show_score(Combo2, QString());
}

bool ModClass::guarded(const std::function<void()>& action) {
    return run_reporting_failure(dialogs_, action);
}

void ModClass::warn(const QString& text, const QString& title) {
    dialogs_.MsgBox(text, msgbox::OKOnly + msgbox::Exclamation, title);
}

long long ModClass::modifier_id() const { return List2.ItemData(List2.ListIndex()); }
long long ModClass::class_id() const { return List1.ItemData(List1.ListIndex()); }

// A class stored twice is listed once for each stored row, so that an administrator can see and
// remove the copy the runs refuse. Entries of one ID and name stand in the list in stored order
// (a sorted list puts an equal text after those before it), so the selected entry's place among
// them is its row's place among the rows of that ID and name.
int ModClass::selected_copy() const { return place_among_alike(List1, List1.ListIndex()); }

void ModClass::load() {
    guarded([this] {
        show_score(Combo1, QString());
        show_score(Combo2, QString());
        phrases.reset();
        fill_all_modifiers();
        Label5 = QString::number(List2.ListCount());
    });
}

void ModClass::fill_all_modifiers() { fill_modifiers_list(state_, List2, 0, QString()); }

void ModClass::refill_classes() {
    fill_stored_modifier_classes_list(state_, List1, QVariant(modifier_id()));
}

void ModClass::List2_click() {
    const long long id = modifier_id();
    // A modifier without classes leaves the class fields showing what they showed.
    refill_classes();
    Text2 = List2.Text();
    switch (get_modifier_mod_type(state_, id)) {
        case 1:
            Option1 = true;
            break;
        case 2:
            Option1 = false;
            break;
    }
    switch (get_modifier_classes_type(state_, id)) {
        case 1:
            Option3 = true;
            break;
        case 2:
            Option3 = false;
            break;
    }
    filled_modifier_name_ = Text2;
    filled_option1_ = Option1;
    filled_option3_ = Option3;
}

void ModClass::List1_click() {
    const long long id = class_id();
    Label4 = QString::number(id);
    Text3 = List1.Text();
    phrases.reset();
    Database db = Database::open_for_reading(state_.core_db_path);
    const Recordset row = stored_class_row(db, modifier_id(), id, List1.Text(), selected_copy());
    show_score(Combo1, row.Eof() ? QString() : row.text(kCapitalCosts));
    show_score(Combo2, row.Eof() ? QString() : row.text(kAnnualCosts));
    Recordset rs = db.OpenRecordset(Select(kPhrases).where(Condition::eq(kClassId, id)));
    for (; !rs.Eof(); rs.MoveNext()) phrases.append(rs.text(QStringLiteral("Economic info")));
    filled_class_name_ = Text3;
    filled_capital_costs_ = Combo1.Text();
    filled_annual_costs_ = Combo2.Text();
    filled_phrases_ = phrases.phrases();
}

bool ModClass::may_leave_class() {
    const bool edited =
        class_selected() &&
        (Text3 != filled_class_name_ || Combo1.Text() != filled_capital_costs_ ||
         Combo2.Text() != filled_annual_costs_ || phrases.phrases() != filled_phrases_);
    return may_replace_edits(
        dialogs_, edited,
        QStringLiteral("Do you want to save changes to the class \"%1\"?").arg(filled_class_name_),
        [this] { return Command7_click(); }, [this] { guarded([this] { List1_click(); }); });
}

bool ModClass::may_leave_modifier() {
    if (!may_leave_class()) return false;
    const bool edited =
        modifier_selected() && (Text2 != filled_modifier_name_ || Option1 != filled_option1_ ||
                                Option3 != filled_option3_);
    return may_replace_edits(
        dialogs_, edited,
        QStringLiteral("Do you want to save changes to the modifier \"%1\"?")
            .arg(filled_modifier_name_),
        [this] { return Command6_click(); }, [this] { guarded([this] { List2_click(); }); });
}

bool ModClass::choose_modifier(int index) {
    return choose_after_question(List2, index, [this] { return may_leave_modifier(); });
}

bool ModClass::choose_class(int index) {
    return choose_after_question(List1, index, [this] { return may_leave_class(); });
}

void ModClass::set_type_filter(int type) {
    if (!may_leave_modifier()) return;
    type_filter = type;
    search();
}

void ModClass::search() {
    if (!may_leave_modifier()) return;
    guarded([this] { fill_modifiers_list(state_, List2, type_filter, Text5); });
}

void ModClass::Command2_click() {
    if (!may_leave_modifier()) return;
    if (show_mod_add_) show_mod_add_();
    guarded([this] {
        fill_all_modifiers();
        Label5 = QString::number(List2.ListCount());
    });
}

bool ModClass::Command6_click() {
    focus = ModClassFocus::None;
    if (!modifier_selected() || !may_leave_class()) return false;
    bool saved = false;
    guarded([&] {
        if (Text2 != List2.Text()) {
            Database db = Database::open_for_reading(state_.core_db_path);
            if (name_taken(db, Select(kModifiers), kModifierName, Text2)) {
                warn(QStringLiteral("A modifier with name already exists. Please amend the name."),
                     QStringLiteral("Modifier Name"));
                focus = ModClassFocus::Text2;
                return;
            }
        }
        save_modifier();
        saved = true;
        fill_all_modifiers();
    });
    return saved;
}

// The modifier's fields where they differ from the stored ones (a type the buttons could not
// show, never saved, is written as they show it) and every class of it brought in step: its own
// copy of the Mod Type, a score never saved written as the "0" the score list shows for it (the
// information page shows it blank, so an empty score is not what the class was saved with), and
// its phrase rows naming the class and modifier as stored, wherever they differ, whatever was
// edited. All of it lands in one transaction; a Save with nothing edited on a core in step
// writes nothing.
void ModClass::save_modifier() {
    const long long id = modifier_id();
    const int mod_type = Option1 ? 1 : 2;
    Database db = Database::open(state_.core_db_path);
    Transaction transaction(db);
    Recordset modifier = db.OpenRecordset(Select(kModifiers).where(Condition::eq(kModifierId, id)));
    if (!modifier.Eof())
        write_differing_fields(
            modifier, {{.field = kModifierName, .value = Text2, .shown = filled_modifier_name_},
                       {.field = kModType, .value = mod_type},
                       {.field = QStringLiteral("Classes Type"), .value = Option3 ? 1 : 2}});
    for (Recordset rs = db.OpenRecordset(classes_of(id)); !rs.Eof(); rs.MoveNext()) {
        write_differing_fields(rs, {{.field = kModType, .value = mod_type},
                                    {.field = kCapitalCosts, .value = saved_score(rs.text(kCapitalCosts))},
                                    {.field = kAnnualCosts, .value = saved_score(rs.text(kAnnualCosts))}});
        write_phrase_rows(db, rs.whole(kClassId), id, rs.text(kClassName),
                          phrase_texts(db, rs.whole(kClassId)));
    }
    transaction.commit();
    filled_modifier_name_ = Text2;
    filled_option1_ = Option1;
    filled_option3_ = Option3;
}

void ModClass::Command3_click() {
    if (!modifier_selected()) return;
    guarded([this] {
        const long long id = modifier_id();
        Database db = Database::open(state_.core_db_path);
        if (!db.OpenRecordset(classes_of(id)).Eof()) {
            warn(QStringLiteral("Modifier classes exists for this modifier. It cannot be deleted "
                                "until these classes have been deleted."),
                 QStringLiteral("Cannot delete"));
            return;
        }
        db.DeleteRows(Select(kModifiers).where(Condition::eq(kModifierId, id)));
        fill_all_modifiers();
    });
}

void ModClass::Command1_click() {
    if (!modifier_selected() || !may_leave_class()) return;
    guarded([this] {
        const long long id = modifier_id();
        Database db = Database::open(state_.core_db_path);
        if (name_taken(db, classes_of(id), kClassName, Text1)) {
            warn(QStringLiteral("That class already exists for the selected modifier."),
                 QStringLiteral("Already exists"));
            return;
        }
        Recordset rs = db.OpenRecordset(classes_of(id));
        rs.AddNew();
        rs.setField(kModId, id);
        rs.setField(kClassName, Text1);
        rs.setField(kClassId, next_modifier_class_id(state_));
        rs.Update();
        refill_classes();
        Text1.clear();
        if (row_count(db, kClasses) >= kClassLimit)
            dialogs_.MsgBox(size_limit_text(QStringLiteral("modifier classes"), kClassLimit),
                            msgbox::OKOnly + msgbox::Critical, kSizeLimitTitle);
    });
}

bool ModClass::Command7_click() {
    focus = ModClassFocus::None;
    if (!class_selected()) return false;
    bool saved = false;
    guarded([&] {
        if (Text3 != List1.Text()) {
            Database db = Database::open_for_reading(state_.core_db_path);
            if (name_taken(db, classes_of(modifier_id()), kClassName, Text3)) {
                warn(QStringLiteral(
                         "A modifier class with name already exists. Please amend the name."),
                     QStringLiteral("Class Name"));
                focus = ModClassFocus::Text3;
                return;
            }
        }
        save_class();
        saved = true;
        refill_classes();
    });
    return saved;
}

// The class row's fields where they differ from the stored ones, with the Fixed/Variable
// choice and the scores as the controls show them now (saved or not; an empty score, shown as
// "0", is written "0"), and its phrases in grid order, each phrase row naming the class and
// modifier, wherever they differ, in one transaction.
void ModClass::save_class() {
    const long long modifier = modifier_id();
    const long long id = class_id();
    Database db = Database::open(state_.core_db_path);
    Transaction transaction(db);
    Recordset rs = stored_class_row(db, modifier, id, List1.Text(), selected_copy());
    if (!rs.Eof())
        write_differing_fields(rs,
                               {{.field = kClassName, .value = Text3, .shown = filled_class_name_},
                                {.field = kModType, .value = Option1 ? 1 : 2},
                                {.field = kCapitalCosts, .value = Combo1.Text()},
                                {.field = kAnnualCosts, .value = Combo2.Text()}});
    write_phrase_rows(db, id, modifier, Text3, phrases.phrases());
    transaction.commit();
}

void ModClass::Command4_click() {
    if (!class_selected()) return;
    guarded([this] {
        // A copy of a class stored again goes without the guard: the factor rows keep the class
        // in the row that stays.
        const bool copy_stays = Database::open_for_reading(state_.core_db_path)
                                    .OpenRecordset(class_rows(class_id()))
                                    .RecordCount() > 1;
        if (!copy_stays && class_has_impact_rows(state_, class_id()) == 1) {
            warn(QStringLiteral("Data exists for this modifier class. It cannot be deleted until "
                                "this data has been deleted."),
                 QStringLiteral("Cannot delete"));
            return;
        }
        delete_class();
        refill_classes();
    });
}

// The selected stored row only. The phrases, kept by Class ID, go with the class's last row, so
// that a later class given the freed ID starts without them.
void ModClass::delete_class() {
    const long long id = class_id();
    Database db = Database::open(state_.core_db_path);
    Transaction transaction(db);
    Recordset rs = stored_class_row(db, modifier_id(), id, List1.Text(), selected_copy());
    if (!rs.Eof()) rs.Delete();
    if (db.OpenRecordset(class_rows(id)).Eof())
        db.DeleteRows(Select(kPhrases).where(Condition::eq(kClassId, id)));
    transaction.commit();
}

}  // namespace kestran
