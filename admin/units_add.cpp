#include "units_add.h"

#include "bookmark_store.h"
#include "database.h"
#include "next_free_id.h"
#include "text_compare.h"

namespace kestran {
namespace {

// The size of the data-value array the calculation indexes by data item ID.
constexpr int kDataItemLimit = 600;

const QString kDataItemTaken =
    QStringLiteral("A data item with that description already exists. Please amend the name.");
const QString kDataItemTitle = QStringLiteral("Data Item Name");

// Whether a row of `rows` holds `name` in `field`, letter case ignored for every letter.
bool holds_name(Database& db, const Select& rows, const QString& field, const QString& name) {
    for (Recordset rs = db.OpenRecordset(rows); !rs.Eof(); rs.MoveNext())
        if (same_ignoring_case(rs.text(field), name)) return true;
    return false;
}

Select data_items() { return Select(QStringLiteral("Data Items")); }

}  // namespace

UnitsAddRequest new_unit_request() {
    UnitsAddRequest r;
    r.mode = static_cast<int>(UnitsAddMode::Unit);
    r.label2 = QStringLiteral("Long");
    r.label3 = QStringLiteral("Short");
    return r;
}

UnitsAddRequest new_data_item_request(DataItemTemplate shown_item) {
    UnitsAddRequest r;
    r.mode = static_cast<int>(UnitsAddMode::DataItem);
    r.label2 = QStringLiteral("Description");
    r.label3 = QStringLiteral("Units");
    r.duplicate_visible = true;
    r.duplicate_from = std::move(shown_item);
    return r;
}

UnitsAddRequest new_calculation_request(std::optional<long long> component_id, long long class_id) {
    UnitsAddRequest r;
    r.mode = static_cast<int>(UnitsAddMode::Calculation);
    r.label2 = QStringLiteral("Description");
    r.label3 = QStringLiteral("Type");
    r.text2_visible = false;
    r.combo1_visible = true;
    r.combo1 = {{QStringLiteral("Emissions"), 1},
                {QStringLiteral("Sequestration"), 2},
                {QStringLiteral("Economics"), 3},
                {QStringLiteral("Other impacts"), 4},
                {QStringLiteral("Energy"), 5}};
    r.combo1_index = 0;
    r.parent_id = component_id;
    r.class_id = class_id;
    return r;
}

UnitsAddRequest new_case_study_request() {
    UnitsAddRequest r;
    r.mode = static_cast<int>(UnitsAddMode::CaseStudy);
    r.label2 = QStringLiteral("Name");
    r.label3 = QStringLiteral("Country");
    r.text2_visible = false;
    r.combo1_visible = true;
    for (const char* country :
         {"France", "Germany", "Hungary", "Italy", "Poland", "Slovenia", "United Kingdom"})
        r.combo1.push_back({QString::fromUtf8(country), 0});
    return r;
}

UnitsAddRequest new_mitigation_option_request(std::optional<long long> case_study_id) {
    UnitsAddRequest r;
    r.mode = static_cast<int>(UnitsAddMode::MitigationOption);
    r.label2 = QStringLiteral("Name");
    r.label3_visible = false;
    r.text2_visible = false;
    r.parent_id = case_study_id;
    return r;
}

UnitsAddRequest new_bookmark_request(const QString& proposed_name, BookmarkRequest bookmark) {
    UnitsAddRequest r;
    r.mode = static_cast<int>(UnitsAddMode::Bookmark);
    r.caption = QStringLiteral("Create Data Bookmark...");
    r.label2 = QStringLiteral("Name");
    r.label3_visible = false;
    r.text2_visible = false;
    r.text1 = proposed_name;
    r.bookmark = std::move(bookmark);
    return r;
}

UnitsAdd::UnitsAdd(const ProgramState& state, DialogService& dialogs, UnitsAddRequest request)
    : state_(state), dialogs_(dialogs), request_(std::move(request)) {
    Text1 = request_.text1;
    for (const UnitsAddRequest::Choice& choice : request_.combo1) {
        Combo1.AddItem(choice.text);
        Combo1.setItemData(Combo1.NewIndex(), choice.item_data);
    }
    if (request_.combo1_index >= 0 && request_.combo1_index < Combo1.ListCount())
        Combo1.setListIndex(request_.combo1_index);
}

void UnitsAdd::Command1_click() {
    focus_name_ = false;
    if (request_.mode < 1 || request_.mode > 6) {
        closed_ = true;
        return;
    }
    const auto mode = static_cast<UnitsAddMode>(request_.mode);
    try {
        if (mode == UnitsAddMode::Bookmark)
            create_bookmark();
        else
            create_core_record(mode);
    } catch (const DatabaseError& e) {
        report_failure(request_.caption, QString::fromUtf8(e.what()));
    }
}

void UnitsAdd::Command3_click() {
    focus_name_ = false;
    try {
        duplicate_data_item();
    } catch (const DatabaseError& e) {
        report_failure(QStringLiteral("Duplicate"), QString::fromUtf8(e.what()));
    }
}

bool UnitsAdd::refuse_name(const QString& message, const QString& title) {
    dialogs_.MsgBox(message, msgbox::OKOnly + msgbox::Exclamation, title);
    focus_name_ = true;
    return true;
}

void UnitsAdd::finish(long long id) {
    result_ = {true, id};
    closed_ = true;
}

void UnitsAdd::report_failure(const QString& what, const QString& reason) {
    dialogs_.MsgBox(QStringLiteral("%1 failed; nothing was written.\n%2").arg(what, reason),
                    msgbox::OKOnly + msgbox::Critical, QStringLiteral("Save Error"));
}

void UnitsAdd::create_core_record(UnitsAddMode mode) {
    const QString& name = Text1;
    // A calculation or mitigation option belongs to a component or case study: with none to
    // hang it on there is nothing to create.
    if ((mode == UnitsAddMode::Calculation || mode == UnitsAddMode::MitigationOption) &&
        !request_.parent_id) {
        dialogs_.MsgBox(mode == UnitsAddMode::Calculation
                            ? QStringLiteral("No component is selected for the new calculation.")
                            : QStringLiteral("No case study is selected for the new option."),
                        msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Cannot Proceed"));
        closed_ = true;
        return;
    }
    const long long parent = request_.parent_id.value_or(0);
    Database db = Database::open(state_.core_db_path);
    long long id = 0;
    switch (mode) {
        case UnitsAddMode::Unit: {
            if (holds_name(db, Select(QStringLiteral("Units")), QStringLiteral("Unit_text"), name))
                return void(refuse_name(
                    QStringLiteral("A unit with that name already exists. Please amend the name."),
                    QStringLiteral("Unit Name")));
            id = next_unit_id(state_);
            db.execute(QStringLiteral("INSERT INTO [Units] ([Unit_ID], [Unit_text], [Unit_short]) "
                                      "VALUES (?, ?, ?)"),
                       {id, name, Text2});
            break;
        }
        case UnitsAddMode::DataItem: {
            if (holds_name(db, data_items(), QStringLiteral("Description"), name))
                return void(refuse_name(kDataItemTaken, kDataItemTitle));
            id = next_data_item_id(state_);
            db.execute(QStringLiteral("INSERT INTO [Data Items] ([Data ID], [Description], "
                                      "[Units], [Enterprise ID]) VALUES (?, ?, ?, 0)"),
                       {id, name, Text2});
            break;
        }
        case UnitsAddMode::Calculation: {
            Select scope = Select(QStringLiteral("Calculations"))
                               .where(Condition::eq(QStringLiteral("Component ID"), parent));
            if (request_.class_id != 0)
                scope.and_(Condition::eq(QStringLiteral("Mod Class"), request_.class_id));
            if (holds_name(db, scope, QStringLiteral("Description"), name))
                return void(refuse_name(
                    QStringLiteral("A calculation with that description already exists. Please "
                                   "amend the name."),
                    QStringLiteral("Calculation Name")));
            id = next_calculation_id(state_);
            const int type = Combo1.ListIndex();
            db.execute(
                QStringLiteral("INSERT INTO [Calculations] ([Calc ID], [Description], "
                               "[Component ID], [Mod Class], [Type]) VALUES (?, ?, ?, ?, ?)"),
                {id, name, parent, request_.class_id,
                 type >= 0 ? QVariant(static_cast<long long>(Combo1.ItemData(type))) : QVariant()});
            break;
        }
        case UnitsAddMode::CaseStudy: {
            if (holds_name(db, Select(QStringLiteral("Case Studies")), QStringLiteral("CS Name"),
                           name))
                return void(refuse_name(
                    QStringLiteral("A case study with that name already exists. Please amend the "
                                   "name."),
                    QStringLiteral("Name")));
            id = next_case_study_id(state_);
            db.execute(QStringLiteral("INSERT INTO [Case Studies] ([CS ID], [CS Name], [Country]) "
                                      "VALUES (?, ?, ?)"),
                       {id, name, Combo1.Text()});
            break;
        }
        case UnitsAddMode::MitigationOption: {
            const Select scope = Select(QStringLiteral("Case Studies Mitigation"))
                                     .where(Condition::eq(QStringLiteral("CS ID"), parent));
            if (holds_name(db, scope, QStringLiteral("MO Name"), name))
                return void(refuse_name(
                    QStringLiteral("A mitigation option with that name already exists. Please "
                                   "amend the name."),
                    QStringLiteral("Name")));
            id = next_case_study_option_id(state_);
            db.execute(QStringLiteral("INSERT INTO [Case Studies Mitigation] ([CS ID], [MO ID], "
                                      "[MO Name], [Description]) VALUES (?, ?, ?, '')"),
                       {parent, id, name});
            break;
        }
        case UnitsAddMode::Bookmark:
            return;
    }
    if (mode == UnitsAddMode::DataItem &&
        db.OpenRecordset(data_items()).RecordCount() >= kDataItemLimit)
        dialogs_.MsgBox(QStringLiteral("Number of data items has exceeded 600. Variable arrays "
                                       "will need to be increased."),
                        msgbox::OKOnly + msgbox::Critical,
                        QStringLiteral("Variable array size limit"));
    finish(id);
}

void UnitsAdd::create_bookmark() {
    // The bookmark file holds no nameless bookmark, and a name of blanks would show as none in
    // the list; the user is asked for one in words, as for a name the field cannot hold.
    if (Text1.trimmed().isEmpty()) {
        refuse_name(QStringLiteral("Please enter a name for the bookmark."),
                    QStringLiteral("Name"));
        return;
    }
    // The field counts characters, as the user does, not the UTF-16 units of the text.
    if (Text1.toUcs4().size() > kBookmarkNameLimit) {
        refuse_name(QStringLiteral("A bookmark name can be at most %1 characters long. Please "
                                   "shorten the name.")
                        .arg(kBookmarkNameLimit),
                    QStringLiteral("Name"));
        return;
    }
    const BookmarkRequest& bookmark = request_.bookmark;
    std::vector<BookmarkRow> rows;
    for (const BookmarkRequest::Parameter& p : bookmark.parameters)
        rows.push_back({bookmark.component_id, p.mod_id, p.class_id});
    long long id = 0;
    switch (store_bookmark(state_.current_bookmark_path, Text1, rows, &id)) {
        case BookmarkStore::Stored:
            return finish(id);
        case BookmarkStore::NameTaken:
            refuse_name(
                QStringLiteral("A bookmark with that name already exists. Please amend the name."),
                QStringLiteral("Name"));
            return;
    }
}

void UnitsAdd::duplicate_data_item() {
    const QString& name = Text1;
    const DataItemTemplate& item = request_.duplicate_from;
    Database db = Database::open(state_.core_db_path);
    if (holds_name(db, data_items(), QStringLiteral("Description"), name))
        return void(refuse_name(kDataItemTaken, kDataItemTitle));
    const long long id = next_data_item_id(state_);
    Transaction transaction(db);
    db.execute(QStringLiteral("INSERT INTO [Data Items] ([Data ID], [Description], [Short], "
                              "[Units], [Units_singular], [Mod Class], [Enterprise ID], [Output]) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {id, name, item.short_text, item.units, item.units_singular, item.mod_class,
                item.enterprise_id, item.output});
    // A reused ID may still have the links of an item deleted before.
    db.DeleteRows(Select(QStringLiteral("Data-Comp Links"))
                      .where(Condition::eq(QStringLiteral("Data ID"), id)));
    for (const long long component : item.component_ids)
        db.execute(QStringLiteral("INSERT INTO [Data-Comp Links] ([Data ID], [Component ID]) "
                                  "VALUES (?, ?)"),
                   {id, component});
    transaction.commit();
    finish(id);
}

}  // namespace kestran
