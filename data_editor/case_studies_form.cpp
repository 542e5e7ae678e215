#include "case_studies_form.h"

#include "list_fillers.h"
#include "unsaved_edits.h"

namespace kestran {
namespace {

long long selected_data(const ListModel& list) {
    return list.ListIndex() < 0 ? 0 : list.ItemData(list.ListIndex());
}

const QChar kEnter(13);
const QChar kBackspace(8);

}  // namespace

Case1Form::Case1Form(ProgramState& state, DialogService& dialogs, CreateByName create)
    : state_(state), dialogs_(dialogs), create_(std::move(create)) {
    List1.set_click_handler([this] { list1_click(); });
    List2.set_click_handler([this] { option_click(List2); });
    List3.set_click_handler([this] { option_click(List3); });
}

void Case1Form::open() {
    record.grid_set(state_, CaseTable::MitigationOptions);
    fill_case_studies_list(state_, List1);
}

void Case1Form::start_picker() {
    Frame1_visible = true;
    if (!state_.id_list_buffer.isEmpty()) CSsel_list(state_, List3);
}

long long Case1Form::selected_case_study() const { return selected_data(List1); }

void Case1Form::fill_options(long long case_study_id, const QString& search) {
    List2.Clear();
    fill_case_study_options_list(state_, List2, case_study_id, search);
}

void Case1Form::list1_click() {
    editor_open_ = false;
    List2.Clear();
    if (record.table() == CaseTable::MitigationOptions) {
        if (List1.ListIndex() < 0) return;
        fill_options(selected_case_study(), Text2);
        if (List2.ListCount() == 0) record.grid_set(state_, CaseTable::MitigationOptions);
        return;
    }
    record.grid_set(state_, CaseTable::CaseStudy);
    if (List1.ListIndex() >= 0) record.get_mo(state_, selected_case_study());
}

void Case1Form::option_click(const ListModel& list) {
    if (list.ListIndex() < 0) return;
    editor_open_ = false;
    const long long option = list.ItemData(list.ListIndex());
    if (record.table() == CaseTable::CaseStudy)
        record.show_case_study_of_option(state_, option);
    else
        record.get_mo(state_, option);
}

bool Case1Form::may_leave_record() {
    const QString kind = record.table() == CaseTable::CaseStudy
                             ? QStringLiteral("case study")
                             : QStringLiteral("mitigation option");
    return may_replace_edits(
        dialogs_, record.edited(),
        QStringLiteral("Do you want to save changes to the %1 \"%2\"?")
            .arg(kind, record.loaded_name()),
        [this] { return save(); },
        [this] {
            set_current_cell(row_, col_);
            record.get_mo(state_, record.writable_key());
        });
}

bool Case1Form::choose(ListModel& list, int index) {
    if (!may_leave_record()) return false;
    list.setListIndex(index);
    return true;
}

void Case1Form::choose_table(CaseTable table) {
    if (!may_leave_record()) return;
    record.grid_set(state_, table);
    list1_click();
}

void Case1Form::check1_click(bool ticked) {
    if (!may_leave_record()) return;
    Check1 = ticked;
    search_options();
}

void Case1Form::search_options() {
    if (!may_leave_record()) return;
    if (Check1) {
        fill_options(0, Text2);
        return;
    }
    if (List1.ListIndex() < 0) return;
    fill_options(selected_case_study(), Text2);
}

bool Case1Form::save() {
    set_current_cell(row_, col_);
    return record.save(state_, dialogs_);
}

void Case1Form::new_case_study() {
    if (!may_leave_record()) return;
    if (create_) {
        CreateByNameRequest request;
        request.mode = QStringLiteral("4");
        request.label2 = QStringLiteral("Name");
        request.label3 = QStringLiteral("Country");
        request.choices = {QStringLiteral("France"),        QStringLiteral("Germany"),
                           QStringLiteral("Hungary"),       QStringLiteral("Italy"),
                           QStringLiteral("Poland"),        QStringLiteral("Slovenia"),
                           QStringLiteral("United Kingdom")};
        create_(request);
    }
    fill_case_studies_list(state_, List1);
}

void Case1Form::new_mitigation_option() {
    const long long case_study = selected_case_study();
    if (case_study == 0 || !create_ || !may_leave_record()) return;
    CreateByNameRequest request;
    request.mode = QStringLiteral("5");
    request.label2 = QStringLiteral("Name");
    request.owner_id = case_study;
    create_(request);
    fill_options(case_study, QString());
}

void Case1Form::set_current_cell(int row, int col) {
    row_ = row;
    col_ = col;
    pending_.clear();
    editor_open_ = false;
}

void Case1Form::double_click() {
    if (col_ != 1 || row_ < 0 || row_ >= record.MSFlexGrid1.Rows()) return;
    set_editor_text(record.MSFlexGrid1.TextMatrix(row_, 1) + pending_);
    pending_.clear();
    editor_open_ = true;
}

void Case1Form::key_press(const QString& key) {
    editor_open_ = false;
    if (col_ != 1) return;
    if (!key.isEmpty() && key.at(0) != kEnter && key.at(0) != kBackspace) pending_ = key.left(1);
    double_click();
}

void Case1Form::set_editor_text(const QString& text) {
    editor_text_ = text;
    if (row_ >= 0 && row_ < record.MSFlexGrid1.Rows())
        record.MSFlexGrid1.setTextMatrix(row_, col_, text);
}

QString Case1Form::copy() const {
    if (row_ < 0 || row_ >= record.MSFlexGrid1.Rows()) return {};
    return record.MSFlexGrid1.TextMatrix(row_, col_);
}

void Case1Form::paste(const QString& text) {
    if (row_ < 0 || row_ >= record.MSFlexGrid1.Rows()) return;
    record.MSFlexGrid1.setTextMatrix(row_, col_, record.MSFlexGrid1.TextMatrix(row_, col_) + text);
}

void Case1Form::add() {
    set_current_cell(row_, 0);
    if (List2.ListIndex() < 0) return;
    const long id = List2.ItemData(List2.ListIndex());
    for (int i = 0; i < List3.ListCount(); ++i)
        if (List3.ItemData(i) == id) return;
    List3.AddItem(List2.Text());
    List3.setItemData(List3.NewIndex(), id);
}

void Case1Form::remove() {
    const int index = List3.ListIndex();
    if (index < 0 || !may_leave_record()) return;
    List3.RemoveItem(index);
    if (List3.ListCount() > 0) List3.setListIndex(std::max(index - 1, 0));
}

}  // namespace kestran
