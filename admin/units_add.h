#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "dialog_service.h"
#include "list_model.h"
#include "program_state.h"

namespace kestran {

// What the create-by-name dialog makes, by the code its openers pass.
enum class UnitsAddMode {
    Unit = 1,
    DataItem = 2,
    Calculation = 3,
    CaseStudy = 4,
    MitigationOption = 5,
    Bookmark = 6,
};

// The data item shown in the data-item editor, copied by "Duplicate" under the new name.
struct DataItemTemplate {
    QString short_text;
    QString units;
    QString units_singular;
    long long mod_class = 0;
    long long enterprise_id = 0;
    int output = 0;
    std::vector<long long> component_ids;  // the ticked components
};

// The search shown in the search window, stored by a bookmark: its component and one
// (modifier, class) pair per parameter. A component without parameters passes the one pair
// (0, 0), so that the bookmark keeps its component.
struct BookmarkRequest {
    struct Parameter {
        long long mod_id = 0;
        long long class_id = 0;
    };
    long long component_id = 0;
    std::vector<Parameter> parameters;
};

// Everything an opener tells the dialog before showing it: the mode, the captions and which
// boxes show, the parent IDs, and what Duplicate and a bookmark copy.
struct UnitsAddRequest {
    int mode = 0;  // a code other than 1 to 6 closes the dialog without writing
    QString caption = QStringLiteral("Create units");
    QString label2 = QStringLiteral("Label2");
    QString label3 = QStringLiteral("Label3");
    bool label3_visible = true;
    bool text2_visible = true;
    bool combo1_visible = false;
    bool duplicate_visible = false;
    struct Choice {
        QString text;
        long item_data = 0;
    };
    std::vector<Choice> combo1;
    int combo1_index = -1;
    QString text1;
    std::optional<long long> parent_id;  // component (mode 3) or case study (mode 5)
    long long class_id = 0;              // modifier class of a calculation, 0 for none
    DataItemTemplate duplicate_from;
    BookmarkRequest bookmark;
};

// The requests of the openers: the units editor, the data-item editor, the calculation editor
// (its current component, if any, and class), the case-study editor (its selected case study,
// if any) and the search window.
UnitsAddRequest new_unit_request();
UnitsAddRequest new_data_item_request(DataItemTemplate shown_item);
UnitsAddRequest new_calculation_request(std::optional<long long> component_id, long long class_id);
UnitsAddRequest new_case_study_request();
UnitsAddRequest new_mitigation_option_request(std::optional<long long> case_study_id);
UnitsAddRequest new_bookmark_request(const QString& proposed_name, BookmarkRequest bookmark);

struct UnitsAddResult {
    bool created = false;
    long long id = 0;
};

// The create-by-name dialog without its window: the name box `Text1`, the second value in
// `Text2` or `Combo1`, and the three buttons. Names are unique without regard to letter case
// for every letter and are compared as typed, so quotes and wildcard characters are plain
// text. Each record lands whole in one transaction; a failure writes nothing and says why.
class UnitsAdd {
  public:
    UnitsAdd(const ProgramState& state, DialogService& dialogs, UnitsAddRequest request);

    const UnitsAddRequest& request() const { return request_; }

    QString Text1;
    QString Text2;
    ListModel Combo1;

    // "Create".
    void Command1_click();
    // "Cancel".
    void Command2_click() { closed_ = true; }
    // "Duplicate": the data item of the request under the new name.
    void Command3_click();

    // Whether the dialog is done; until then a refused name keeps it open.
    bool closed() const { return closed_; }
    // Set when a refusal puts the focus back into the name box.
    bool focus_name() const { return focus_name_; }
    const UnitsAddResult& result() const { return result_; }

  private:
    void create_core_record(UnitsAddMode mode);
    void create_bookmark();
    void duplicate_data_item();
    bool refuse_name(const QString& message, const QString& title);
    void finish(long long id);
    void report_failure(const QString& what, const QString& reason);

    const ProgramState& state_;
    DialogService& dialogs_;
    UnitsAddRequest request_;
    bool closed_ = false;
    bool focus_name_ = false;
    UnitsAddResult result_;
};

}  // namespace kestran
