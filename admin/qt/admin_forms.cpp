#include "admin_forms.h"

#include "calcs1_window.h"
#include "case1_window.h"
#include "comp_man_dialog.h"
#include "create_by_name_dialog.h"
#include "data3_window.h"
#include "data_items_window.h"
#include "link_tree_dialog.h"
#include "mod_class_window.h"
#include "reference_editor_dialog.h"
#include "typology_dialog.h"
#include "units_add_dialog.h"
#include "units_dialog.h"

namespace kestran {

namespace {

// A new calculation from the calculation editor: its component, class and types.
UnitsAddRequest calculation_request(const NewCalculationRequest& asked) {
    bool component_ok = false;
    const long long component = asked.component_id.toLongLong(&component_ok);
    UnitsAddRequest request =
        new_calculation_request(component_ok && component > 0 ? std::optional(component)
                                                              : std::nullopt,
                                asked.class_id.toLongLong());
    request.label2 = asked.label2;
    request.label3 = asked.label3;
    if (!asked.types.empty()) {
        request.combo1.clear();
        for (const auto& [text, data] : asked.types) request.combo1.push_back({text, data});
        request.combo1_index = 0;
    }
    return request;
}

}  // namespace

void register_admin_forms(FormOpener& forms, ProgramState& state, DialogService& dialogs,
                          SettingsStore& settings, const std::function<void()>& open_wizard,
                          QWidget* parent) {
    const CreateByName create = create_by_name_dialog(state, dialogs, parent);
    const auto data3_on = [&state, &dialogs, &settings, parent, create](const QString& component) {
        show_data3(state, settings, dialogs, parent, component, create);
    };
    const auto data3 = [data3_on] { data3_on(QString()); };
    const auto data_items = [&state, &dialogs, parent, create] {
        show_data_items(state, dialogs, parent, create);
    };

    forms.register_form(AdminForm::Data3, data3);
    forms.register_data3_on(data3_on);
    forms.register_form(AdminForm::DataItems, data_items);
    forms.register_form(AdminForm::Case1, [&state, &dialogs, parent, create] {
        show_case1(state, dialogs, parent, create);
    });
    forms.register_form(AdminForm::Refs, [&state, &dialogs, parent] {
        show_reference_editor(state, dialogs, parent);
    });
    if (open_wizard) forms.register_form(AdminForm::ProfWiz1, open_wizard);
    forms.register_form(AdminForm::CompMan, [&state, &dialogs, parent, data3_on] {
        show_comp_man(state, dialogs, parent, data3_on);
    });
    forms.register_form(AdminForm::CompStructure, [&state, &dialogs, parent] {
        show_comp_structure(state, dialogs, parent);
    });
    forms.register_form(AdminForm::EntMap, [&state, &dialogs, parent] {
        show_ent_map(state, dialogs, parent);
    });
    forms.register_form(AdminForm::Typology, [&state, &dialogs, parent] {
        show_typology(state, dialogs, parent);
    });
    forms.register_form(AdminForm::Units, [&state, &dialogs, parent] {
        show_units(state, dialogs, parent, [&state, &dialogs, parent] {
            show_units_add(state, dialogs, new_unit_request(), parent);
        });
    });
    forms.register_form(AdminForm::ModClass, [&state, &dialogs, parent] {
        show_mod_class(state, dialogs, parent);
    });
    forms.register_form(AdminForm::Calcs1, [&state, &dialogs, parent, data3, data_items] {
        Calcs1Windows windows;
        windows.units_add = [&state, &dialogs, parent](const NewCalculationRequest& asked) {
            show_units_add(state, dialogs, calculation_request(asked), parent);
        };
        windows.data3 = data3;
        windows.data_items = data_items;
        show_calcs1(state, dialogs, parent, std::move(windows));
    });
}

}  // namespace kestran
