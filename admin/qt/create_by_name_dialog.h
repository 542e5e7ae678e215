#pragma once

#include "create_by_name.h"
#include "dialog_service.h"
#include "program_state.h"
#include "units_add.h"

class QWidget;

namespace kestran {

// The data editor's windows ask for a new data item, case study or mitigation option in their
// own terms; the create-by-name dialog takes the same request in its own.
UnitsAddRequest units_add_request(const CreateByNameRequest& request);

// The create-by-name dialog as the data editor's windows call it, shown over `parent`.
CreateByName create_by_name_dialog(const ProgramState& state, DialogService& dialogs,
                                   QWidget* parent);

}  // namespace kestran
