#include "policy_central_model.h"

#include "data_requirements.h"
#include "dialog_service.h"
#include "program_state.h"
#include "scenario_reading.h"
#include "variation_limits.h"

namespace kestran {

PolicyCentralModel::PolicyCentralModel(PolicyCentralParts parts, PolicyWindowView& view)
    : parts_(std::move(parts)), view_(view), writer_(parts_.stamp) {}

QChar PolicyCentralModel::decimal_separator() const { return parts_.state.decimal_char(); }

PolicyPageContext PolicyCentralModel::page_context() {
    return {parts_.program_folder, writer_, view_};
}

ScenarioBuilderServices PolicyCentralModel::builder_services() {
    ScenarioBuilderServices services;
    services.run_wizard = parts_.openers.run_wizard;
    services.generate_fixed_mod_variations = [this](PolicyProject& p) {
        parts_.calculation.generate_fixed_mod_variations(p);
    };
    services.annual_cost = [this](long long class_id) {
        return parts_.calculation.class_annual_cost(class_id);
    };
    services.show_html_policy = [this](PolicyProject& p) { show_html_policy(p, page_context()); };
    services.writable = parts_.writable;
    services.save_as = [this] { return file_save_as(); };
    return services;
}

void PolicyCentralModel::show_project_page() {
    html_policy_project(project, parts_.state, page_context());
}

void PolicyCentralModel::show_builder_page() { show_html_policy(project, page_context()); }

bool PolicyCentralModel::select_node(const QString& key) {
    if (parts_.calculation.running()) return false;
    // A window without a project (none opened yet, or its open refused) has no scenarios and no
    // data: its totals would be a page of zeros that reads as a result.
    if (key.startsWith(u'R') && parts_.state.policy_project_path.isEmpty()) {
        parts_.dialogs.MsgBox(kNothingToCalculateText, msgbox::OKOnly + msgbox::Exclamation,
                              kCannotProceedTitle);
        // The tree highlights the node whose page still shows.
        view_.refresh();
        return false;
    }
    window.selected_node = key;
    view_.pages.show_first_rows();
    node_click(key);
    return true;
}

void PolicyCentralModel::turn_rows(bool next) {
    const QString& key = window.selected_node;
    if (parts_.calculation.running() || (key != u"R3" && key != u"R4")) return;
    if (next)
        view_.pages.next_rows();
    else
        view_.pages.previous_rows();
    node_click(key);
}

void PolicyCentralModel::node_click(const QString& key) {
    // A results node may calculate first; its page browser shows the waiting page meanwhile, and
    // a close request waits for the end.
    const bool results = key.startsWith(u'R');
    if (results) {
        window.panel = PolicyPanel::Page;
        window.edit_commands_enabled = false;
        view_.pages.calculation_started();
        view_.refresh();
    }
    PolicyNodePanel shown;
    try {
        shown = parts_.calculation.node_click(project, key);
    } catch (...) {
        if (results) view_.pages.calculation_ended();
        throw;
    }
    window.panel = shown.panel;
    window.edit_commands_enabled = shown.edit_commands_enabled;
    const bool close_held = results && view_.pages.calculation_ended();
    view_.refresh();
    if (close_held) view_.close_window();
}

void PolicyCentralModel::toolbar_click(const QString& key) {
    if (key == u"New")
        file_new();
    else if (key == u"Open")
        file_open();
    else if (key == u"Save")
        file_save();
    else if (key == u"Calc")
        select_node(QStringLiteral("R1"));
    else if (key == u"Print")
        print(PrintCommand::Print);
    else if (key == u"Copy")
        copy();
    else if (key == u"Paste")
        paste();
}

}  // namespace kestran
