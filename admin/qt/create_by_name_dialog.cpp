#include "create_by_name_dialog.h"

#include "units_add_dialog.h"

namespace kestran {

UnitsAddRequest units_add_request(const CreateByNameRequest& request) {
    UnitsAddRequest r;
    const int mode = request.mode.toInt();
    if (mode == static_cast<int>(UnitsAddMode::DataItem)) {
        DataItemTemplate shown;
        if (request.shown_item) {
            const DataItemFields& f = *request.shown_item;
            shown = {f.short_text, f.units,         f.units_singular, f.mod_class,
                     f.enterprise_id, f.output, f.component_ids};
        }
        r = new_data_item_request(std::move(shown));
        r.duplicate_visible = request.duplicate_visible;
    } else if (mode == static_cast<int>(UnitsAddMode::CaseStudy)) {
        r = new_case_study_request();
        if (!request.choices.isEmpty()) {
            r.combo1.clear();
            for (const QString& choice : request.choices) r.combo1.push_back({choice, 0});
        }
    } else if (mode == static_cast<int>(UnitsAddMode::MitigationOption)) {
        r = new_mitigation_option_request(request.owner_id > 0
                                              ? std::optional<long long>(request.owner_id)
                                              : std::nullopt);
    } else {
        // Any other code closes the dialog without writing.
        r.mode = 0;
    }
    if (!request.label2.isEmpty()) r.label2 = request.label2;
    if (!request.label3.isEmpty()) r.label3 = request.label3;
    return r;
}

CreateByName create_by_name_dialog(const ProgramState& state, DialogService& dialogs,
                                   QWidget* parent) {
    return [&state, &dialogs, parent](const CreateByNameRequest& request) {
        const UnitsAddResult made =
            show_units_add(state, dialogs, units_add_request(request), parent);
        CreateByNameResult result;
        result.made = made.created;
        result.new_id = made.id;
        return result;
    };
}

}  // namespace kestran
