#pragma once

#include <QDateTime>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

#include "busy_indicator.h"
#include "database.h"
#include "dialog_service.h"
#include "form_opener.h"
#include "grid.h"
#include "list_model.h"
#include "program_state.h"

namespace kestran {

// What the console is given by its window: the program folder (holding `dbases/backups/` and
// `new database/`), dialogs, the window's wait pointer and repaints, the forms it opens, the
// clock of the backup names and the wait before "Pre-processing All" starts its steps.
struct AdminServices {
    QString program_folder;
    DialogService* dialogs = nullptr;
    BusyIndicator* busy = nullptr;
    const FormOpener* forms = nullptr;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    int sequence_delay_ms = 10000;
};

// The administration console without its window: the forms it opens, the backup, the three
// pre-processing steps one at a time or as one sequence on a working copy, and the developer
// tools (the time trials over `ModCls`, the lookup test of `Frame1`).
class Admin {
  public:
    Admin(ProgramState& state, AdminServices services);
    Admin(const Admin&) = delete;
    Admin& operator=(const Admin&) = delete;

    // Whether a form's button can be used: only a registered form can be opened.
    bool can_open(AdminForm form) const;
    // The buttons that open forms (the calculation editor under the wait pointer).
    void open_form(AdminForm form);

    // "Back up database".
    void Command21_click();
    // "Pre-processing All": the working copy, then the steps after `Timer1`'s wait.
    void Command24_click();
    // The tick of `Timer1`: the three steps back to back, once per "Pre-processing All".
    void Timer1_timer();
    // "Pre-processing 1", "2" and "3" on the database at `core_db_path`; false when the step
    // failed, which it has said.
    bool Command9_click();
    bool Command11_click();
    bool Command23_click();

    // "Time trials".
    void Command22_click();
    // The lookups the last trial made.
    long long trial_lookups() const { return trial_lookups_; }
    // The hidden lookup test: the fourteen sample numbers into `MSFlexGrid2` in numeric order.
    void Command12_click();

    // The backup's file for a moment of the clock.
    QString backup_path(const QDateTime& when) const;
    QString working_copy_path() const;

    bool Check1 = false;
    bool Check2 = false;
    bool Check3 = false;
    QTimer Timer1;
    std::array<ListModel, 12> ModCls;
    Grid MSFlexGrid1;
    Grid MSFlexGrid2;

  private:
    bool run_step(int step, const std::function<void(Database&)>& rebuild);

    ProgramState& state_;
    AdminServices services_;
    bool sequence_pending_ = false;
    bool sequence_running_ = false;
    // The wait pointer from "Pre-processing All" to the end of its last step; a console closed
    // while its sequence waits for the tick gives it back.
    std::unique_ptr<BusyPointer> sequence_pointer_;
    long long trial_lookups_ = 0;
};

}  // namespace kestran
