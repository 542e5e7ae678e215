#include "comp_man.h"

#include "component_level_check.h"
#include "component_rows.h"
#include "core_edit.h"
#include "edited_fields.h"
#include "list_fillers.h"
#include "one_field_lookups.h"
#include "text_compare.h"
#include "unsaved_edits.h"

namespace kestran {
namespace {

const QString kComponents = QStringLiteral("Components");
const QString kComponentId = QStringLiteral("Component ID");
const QString kComponentName = QStringLiteral("Component Name");
const QString kType = QStringLiteral("Type");
const QString kCategory = QStringLiteral("Component Category");
const QString kCropId = QStringLiteral("Crop ID");
const QString kNameTaken =
    QStringLiteral("A component with name already exists. Please amend the name.");

void untick_all(ListModel& list) {
    for (int i = 0; i < list.ListCount(); ++i) list.setSelected(i, false);
}

// Tables whose rows keep a component from being deleted, with the field naming it.
const std::pair<const char*, const char*> kDeleteGuards[] = {
    {"Emissions", "Component ID"},       {"Sequestration", "Component ID"},
    {"Economic", "Component ID"},        {"Other impacts", "Component ID"},
    {"Energy", "Component ID"},          {"Component Structure", "Parent ID"},
    {"Component Structure", "Child ID"}, {"Calculations", "Component ID"},
};

}  // namespace

CompMan::CompMan(ProgramState& state, DialogService& dialogs, CompManOpeners openers)
    : state_(state), dialogs_(dialogs), openers_(std::move(openers)) {
    fill_component_categories_list(state_, Combo2);
    fill_component_categories_list(state_, Combo1);
    Combo1.AddItem(QStringLiteral("All"));
    Combo1.setItemData(Combo1.NewIndex(), 0);
    Combo1.set_click_handler([this] { Combo1_click(); });
    List1.set_click_handler([this] { List1_click(); });
    Combo1.setListIndex(0);
    fill_components_list(state_, List3, 0, QString(), 0, 2);
    fill_crop_list(state_, List2);
    fill_components_list(state_, List1, 0, QString(), 0, 0);
    Label4 = QString::number(List1.ListCount());
}

long long CompMan::selected_id() const {
    return List1.ListIndex() >= 0 ? List1.ItemData(List1.ListIndex()) : 0;
}

void CompMan::list_all_categories() { fill_components_list(state_, List1, 0, Text1, 0, 0); }

void CompMan::Combo1_click() {
    const long long category = Combo1.ListIndex() >= 0 ? Combo1.ItemData(Combo1.ListIndex()) : 0;
    fill_components_list(state_, List1, category, Text1, 0, 0);
}

bool CompMan::may_leave_component() {
    return may_replace_edits(
        dialogs_, selected_id() != 0 && shown() != filled_,
        QStringLiteral("Do you want to save changes to the component \"%1\"?").arg(filled_.name),
        [this] { return Command2_click(); }, [this] { List1_click(); });
}

bool CompMan::choose_component(int index) {
    return choose_after_question(List1, index, [this] { return may_leave_component(); });
}

bool CompMan::choose_category(int index) {
    if (!may_leave_component()) return false;
    Combo1.setListIndex(index);
    return true;
}

void CompMan::Command6_click() {
    if (!may_leave_component()) return;
    list_all_categories();
    Label4 = QString::number(List1.ListCount());
}

void CompMan::List1_click() {
    const long long id = selected_id();
    Label6 = QString::number(id);
    Text2 = List1.Text();
    const QString category = get_category_name(state_, get_component_category_id(state_, id));
    int category_index = -1;
    for (int i = 0; i < Combo2.ListCount(); ++i)
        if (!category.isEmpty() && Combo2.List(i) == category) category_index = i;
    Combo2.setListIndex(category_index);
    Option1 = get_component_type(state_, id) != 2;
    untick_all(List2);
    if (const long long crop = get_component_crop_id(state_, id); crop != 0)
        for (int i = 0; i < List2.ListCount(); ++i)
            if (List2.ItemData(i) == crop) List2.setSelected(i, true);
    untick_all(List3);
    Database db = Database::open_for_reading(state_.core_db_path);
    for (Recordset rs =
             db.OpenRecordset(Select(QStringLiteral("Component Links"))
                                  .where(Condition::eq(QStringLiteral("Component ID1"), id))
                                  .or_(Condition::eq(QStringLiteral("Component ID2"), id)));
         !rs.Eof(); rs.MoveNext())
        for (int i = 0; i < List3.ListCount(); ++i) {
            const long data = List3.ItemData(i);
            if (data != id && (data == rs.whole(QStringLiteral("Component ID1")) ||
                               data == rs.whole(QStringLiteral("Component ID2"))))
                List3.setSelected(i, true);
        }
    filled_ = shown();
    loaded_ = stored_record_fields(db, Select(kComponents).where(Condition::eq(kComponentId, id)),
                                   {kComponentName, kType, kCategory, kCropId});
}

CompMan::Shown CompMan::shown() const {
    Shown now;
    now.name = Text2;
    if (Combo2.ListIndex() >= 0)
        now.category = static_cast<long long>(Combo2.ItemData(Combo2.ListIndex()));
    now.level = Option1 ? 1 : 2;
    for (int i = 0; i < List2.ListCount(); ++i)
        if (List2.Selected(i)) now.crop = static_cast<long long>(List2.ItemData(i));
    const long long id = selected_id();
    for (int i = 0; i < List3.ListCount(); ++i)
        if (List3.Selected(i) && List3.ItemData(i) != id) now.links.push_back(List3.ItemData(i));
    return now;
}

void CompMan::Command1_click() {
    if (!openers_.comp_add || !may_leave_component()) return;
    openers_.comp_add();
    fill_components_list(state_, List3, 0, QString(), 0, 2);
    Combo1_click();
}

bool CompMan::Command2_click() {
    focus.clear();
    const long long id = selected_id();
    if (id == 0) return false;
    bool taken = false;
    QString level_refused;
    const int level = Option1 ? 1 : 2;
    const bool renamed = Text2 != List1.Text();
    // A field is written where the user changed it, and asked about where another window or
    // program changed it too since the load. A level that is neither stored 1 nor 2 shows as the
    // first, and the component lists (which list each level by its number) read it as neither,
    // so it is written as shown. No category chosen and no crop ticked keep the stored ones.
    const Shown now = shown();
    const auto loaded_level = [&] { return loaded_.value(kType).toLongLong(); };
    const bool level_shown_as_stored = loaded_level() == 1 || loaded_level() == 2;
    std::vector<SavedField> fields{
        {.field = kComponentName,
         .value = now.name,
         .shown = filled_.name,
         .loaded = loaded_.value(kComponentName)},
        {.field = kType,
         .value = now.level,
         .shown = level_shown_as_stored ? std::optional<QVariant>(filled_.level) : std::nullopt,
         .loaded = loaded_.value(kType)}};
    if (!now.category.isNull())
        fields.push_back({.field = kCategory,
                          .value = now.category,
                          .shown = filled_.category,
                          .loaded = loaded_.value(kCategory)});
    if (!now.crop.isNull())
        fields.push_back({.field = kCropId,
                          .value = now.crop,
                          .shown = filled_.crop,
                          .loaded = loaded_.value(kCropId)});
    const bool written = run_record_save(
        state_, dialogs_, QStringLiteral("Saving the component"),
        QStringLiteral("the component \"%1\"").arg(filled_.name),
        [&](Database& db, bool edits_win) {
            taken = renamed && name_in_use(db, kComponents, kComponentName, Text2);
            if (taken) return true;
            Recordset rs =
                db.OpenRecordset(Select(kComponents).where(Condition::eq(kComponentId, id)));
            if (rs.Eof()) return true;
            // A level the structure contradicts is refused only when it changes the level the
            // editor showed, so that a core whose labels were set otherwise by hand still takes
            // its other edits.
            const int stored_level = !rs.is_null(kType) && rs.whole(kType) == 2 ? 2 : 1;
            if (level != filled_.level && level != stored_level)
                level_refused = level_refusal(db, id, level);
            if (!level_refused.isEmpty()) return true;
            if (!edits_win && changed_on_both_sides(rs, fields)) return false;
            write_differing_fields(rs, fields);
            write_edited_links(db,
                               Select(QStringLiteral("Component Links"))
                                   .where(Condition::eq(QStringLiteral("Component ID1"), id)),
                               QStringLiteral("Component ID2"), filled_.links, now.links,
                               {{QStringLiteral("Component ID1"), id}});
            return true;
        });
    if (taken) {
        refuse_name(dialogs_, kNameTaken, QStringLiteral("Component Name"));
        focus = QStringLiteral("Text2");
        return false;
    }
    if (!level_refused.isEmpty()) {
        dialogs_.MsgBox(level_refused, msgbox::OKOnly + msgbox::Exclamation, kLevelRefusalTitle);
        focus = Option1 ? QStringLiteral("Option1") : QStringLiteral("Option2");
        return false;
    }
    if (!written) return false;
    const int position = List1.ListIndex();
    list_all_categories();
    if (List1.ListCount() > 0) List1.setListIndex(std::min(position, List1.ListCount() - 1));
    return true;
}

bool CompMan::Command4_click() {
    const long long id = selected_id();
    if (id == 0) return false;
    {
        Database db = Database::open_for_reading(state_.core_db_path);
        for (const auto& [table, field] : kDeleteGuards)
            if (!db.OpenRecordset(Select(QString::fromLatin1(table))
                                      .where(Condition::eq(QString::fromLatin1(field), id)))
                     .Eof()) {
                dialogs_.MsgBox(QStringLiteral("Data exists for this component. It cannot be "
                                               "deleted until this data has been deleted."),
                                msgbox::OKOnly + msgbox::Exclamation,
                                QStringLiteral("Cannot delete"));
                return false;
            }
    }
    const bool deleted = run_core_edit(
        state_, dialogs_, QStringLiteral("Deleting the component"), [&](Database& db) {
            db.DeleteRows(Select(kComponents).where(Condition::eq(kComponentId, id)));
        });
    list_all_categories();
    return deleted;
}

int CompMan::Command7_click() {
    struct Match {
        QString name;
        long long category;
        long long type;
    };
    std::vector<Match> matches;
    {
        Database db = Database::open_for_reading(state_.core_db_path);
        for (Recordset rs = db.OpenRecordset(Select(kComponents)); !rs.Eof(); rs.MoveNext())
            if (contains_ignoring_case(rs.text(kComponentName), Text3))
                matches.push_back({rs.text(kComponentName),
                                   rs.whole(QStringLiteral("Component Category")),
                                   rs.whole(kType)});
    }
    if (matches.empty()) {
        dialogs_.MsgBox(QStringLiteral("No crops found to copy"),
                        msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Cannot Proceed"));
        return 0;
    }
    int made = 0;
    for (const Match& match : matches) {
        // The search ignored letter case, so the replacement does too.
        QString name = match.name;
        name.replace(index_ignoring_case(name, Text3), Text3.size(), Text4);
        if (dialogs_.MsgBox(QStringLiteral("Create ") + name + QLatin1Char('?'),
                            msgbox::YesNo + msgbox::Question,
                            QStringLiteral("Create new component")) != msgbox::Yes)
            continue;
        bool taken = false;
        const bool written = run_core_edit(
            state_, dialogs_, QStringLiteral("Adding the component"), [&](Database& db) {
                taken = name_in_use(db, kComponents, kComponentName, name);
                if (!taken) add_component(db, name, match.category, match.type);
            });
        if (taken)
            refuse_name(dialogs_, name + QStringLiteral(" already exists and was not created."),
                        QStringLiteral("Component Name"));
        else if (written)
            ++made;
    }
    return made;
}

void CompMan::List1_dblclick() {
    if (openers_.data_editor && selected_id() != 0) openers_.data_editor(List1.Text());
}

}  // namespace kestran
