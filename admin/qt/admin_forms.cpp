#include "admin_forms.h"

#include "data3_window.h"
#include "prof_wiz1.h"
#include "reference_editor_dialog.h"
#include "report_window_display.h"

namespace kestran {

void register_admin_forms(FormOpener& forms, ProgramState& state, DialogService& dialogs,
                          SettingsStore& settings, const QString& program_folder, QWidget* parent) {
    forms.register_form(AdminForm::Data3, [&state, &dialogs, &settings, parent] {
        show_data3(state, settings, dialogs, parent);
    });
    forms.register_data3_on([&state, &dialogs, &settings, parent](const QString& component) {
        show_data3(state, settings, dialogs, parent, component);
    });
    forms.register_form(AdminForm::Refs, [&state, &dialogs, parent] {
        show_reference_editor(state, dialogs, parent);
    });
    forms.register_form(AdminForm::ProfWiz1, [&state, &dialogs, &settings, program_folder, parent] {
        ReportWindowDisplay report(state.report_zoom, settings, dialogs, program_folder, parent);
        ProfWiz1 wizard(state, dialogs, settings, &report, parent);
        wizard.exec();
    });
}

}  // namespace kestran
