#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "busy_indicator.h"
#include "dialog_service.h"
#include "equation_editor.h"
#include "list_model.h"
#include "program_state.h"
#include "tree_model.h"

namespace kestran {

class CalculationListing;

// What New Calculation hands to the create-by-name dialog in its calculation mode ("3"): the
// chosen component and class, the captions and the calculation types to choose from.
struct NewCalculationRequest {
    QString mode = QStringLiteral("3");
    QString component_id;  // `Label4`
    QString class_id;      // `Label5`
    QString label2 = QStringLiteral("Description");
    QString label3 = QStringLiteral("Type");
    std::vector<std::pair<QString, long>> types;  // `Combo1`: text and ItemData, first selected
};

// The windows the calculation editor opens, each shown modal; the program supplies them, tests
// stub them.
struct Calcs1Windows {
    std::function<void(const NewCalculationRequest&)> units_add;
    std::function<void()> data3;
    std::function<void()> data_items;
    // Shows the listing filled by one of its fill operations.
    std::function<void(CalculationListing&)> big_grid;
};

// The calculation editor `Calcs1` without widgets: the component tree and its search, the
// calculation list, the record fields and their commands, and the equation editor.
class Calcs1 {
  public:
    Calcs1(const ProgramState& state, DialogService& dialogs, Calcs1Windows windows,
           BusyIndicator* busy = nullptr);

    // Left pane.
    QString Text3;           // search text
    ListModel Combo3{true};  // "1st" / "2nd"
    TreeModel TreeView1;
    bool tree_visible = true;
    // What the tree's place says until the first search: how to fill it.
    QString tree_hint;
    ListModel ListT1{true};
    ListModel ListM1{true};
    QString Label1;  // Component ID of the chosen second-level component
    QString Label2;  // Class ID of the chosen class, "0" for another node
    QString last_calc_description;

    // Record area.
    ListModel List1;
    bool list1_visible = true;
    int Check1 = 0;
    QString Text1;
    ListModel Combo2;
    ListModel Combo1{true};
    QString Text2;

    EquationEditor equation;

    // The form's load.
    void Form_Load();

    // Search: the button, Enter in the search box, a user's choice of level.
    void Command13_Click();
    void Text3_KeyPress(int key_code);
    void Combo3_Click(bool on_screen);

    // The tree of the components found; the passes below it name its nodes from the tables the
    // search took, so one tree shows one state of the core.
    void TreeComps1(const QString& search_text);
    void TreeComps2(const CoreLookupTables& tables);
    void TreeMods(const CoreLookupTables& tables);
    void TreeModsClasses(const CoreLookupTables& tables);

    // A node chosen by a click or a key: after the question about edits not saved, as Close
    // asks it; false when the edits are kept (Cancel, or a Save that stored nothing), and the
    // node chosen before stays chosen.
    bool TreeView1_NodeClick(int index);
    void compmod();

    void get_calc_details();
    long long get_imp_cat(long long calc_id);

    // Commands; each acts only while enabled.
    bool new_calculation_enabled() const { return !Label1.isEmpty(); }
    bool calculation_selected() const { return List1.ListIndex() >= 0; }
    // New Calculation and the record's Save fill the calculation list afresh, which loads the
    // stored record and equation of the calculation it selects: each asks first as
    // `query_close` does (the record's Save about the equation alone, since it stores the
    // record), and acts on neither Cancel nor a Save that stored nothing.
    void Command4_Click();   // New Calculation
    void Command11_Click();  // Save (record)
    void Command12_Click();  // Delete Calculation
    void Command2_Click();   // Save (equation)
    // A calculation of `List1` chosen by a click or a key: asked about as a node is.
    bool choose_calculation(int index);
    // Before the window closes, another node or calculation is shown or the list is filled
    // afresh: asks whether to save the record fields and the equation changed since they were
    // loaded or saved (an open value box typed over counts). Yes saves each one changed, No
    // shows the record as loaded again. False to keep the edits: Cancel, or a Save that stored
    // nothing.
    bool query_close();
    void Command8_Click();   // Display

    void mnuDataDatabase_Click();
    void mnuDataItems_Click();
    void mnuViewAll_Click();
    void mnuViewDataComp_Click();

    // The selected calculation's rough figure from its stored tokens and the current
    // component's factor rows, shown in a message box; no control runs it.
    void test_evaluate_calculation();

  private:
    // What the record fields show, to tell them from what was loaded.
    struct RecordShown {
        QString description;
        int suspend = 0;
        int calc_type_entry = -1;
        int impact_entry = -1;
        bool operator==(const RecordShown&) const = default;
    };
    RecordShown record_shown() const;
    // Takes what the record's fields show, and what the calculation chosen holds, as filled.
    void remember_record();
    void show_record(const RecordShown& record);
    // `query_close`, asking about the record fields too when `with_record`.
    bool may_refill(bool with_record);
    // The record's Save after its question: false when it stored nothing.
    bool save_record();
    void List1_Click();
    // Runs a write; a database failure is shown as "Save Error" and gives false.
    bool write_reported(const std::function<void()>& write);
    long long selected_calc_id() const;
    // The Calc Type `Combo2` shows; nothing while it shows none.
    std::optional<long long> chosen_calc_type() const;
    void refill_List1();
    // The record fields and the equation as they stand while no calculation is chosen.
    void show_no_calculation();
    void add_nodes(int parent, QChar kind, int image);

    const ProgramState& state_;
    DialogService& dialogs_;
    Calcs1Windows windows_;
    BusyIndicator* busy_;
    // The choice `List1` was last filled for, so that it follows the table after Save and
    // Delete Calculation whatever node is chosen since.
    std::optional<std::pair<long long, long long>> listed_for_;
    // The record as shown when the calculation was chosen or its record saved; Save leaves the
    // stored description while the box still shows this one.
    RecordShown filled_record_;
    QVariantMap loaded_record_;  // the record's stored fields when it was filled
};

}  // namespace kestran
