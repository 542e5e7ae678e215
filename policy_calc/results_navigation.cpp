#include "results_navigation.h"

#include "calc_policy_impact.h"
#include "policy_project.h"
#include "policy_results_basis.h"
#include "policy_run.h"
#include "program_state.h"
#include "results_pages.h"

namespace kestran {

void TreeView1_NodeClick(PolicyRun& run, const PolicyPageContext& pages, PolicyPanels& panels,
                         const QString& key, const std::function<void()>& before_change) {
    if (run.running) return;
    PolicyProject& project = run.project;
    const bool results =
        key.size() == 2 && key.at(0) == u'R' && key.at(1) >= u'1' && key.at(1) <= u'5';
    // A refusal of the project as it stands would only say the same again; results or a refusal
    // worked from other core data than today's are worked again.
    const bool beside_core = !results || worked_beside_core_now(project, run.state.core_db_path);
    const bool refused = project.recalc_needed == 2 && run.refusal_stands && beside_core;
    const bool calculates = results && !refused && (project.recalc_needed != 0 || !beside_core);
    // What the caller does before a change (setting the project aside, a while on a large one)
    // comes after the waiting page on a click that calculates, so that the page is up at once.
    if (!calculates && before_change) before_change();
    panels = PolicyPanels{false, false, false, false};
    if (key == u"P1") {
        if (!run.state.policy_project_path.isEmpty())
            html_policy_project(project, run.state, pages);
        else
            html_intro(pages);
        panels.WebBrowser1 = true;
    } else if (key == u"Y1") {
        project.FixedModsData_Copy = project.FixedModsData;
        project.FixedModsDataID_Copy = project.FixedModsDataID;
        panels.Frame5 = true;
        show_html_policy(project, pages);
    } else if (key == u"D1") {
        panels.Data_Frame = true;
        panels.copy_paste_enabled = true;
        print_data_grid(project, pages);
    } else if (results) {
        panels.WebBrowser1 = true;
        if (refused) {
            write_out_of_date_page(run.refusal, OutOfDate::UntilEdited, pages);
            return;
        }
        if (calculates) {
            write_waiting_page(pages);
            if (before_change) before_change();
            // The result grids still hold the figures of an earlier project: they are not shown.
            if (!calc_policy_impact(run)) {
                project.recalc_needed = run.refusal_stands ? 2 : 1;
                write_out_of_date_page(run.refusal,
                                       run.refusal_stands ? OutOfDate::UntilEdited
                                                          : OutOfDate::UntilCalculated,
                                       pages);
                return;
            }
            project.recalc_needed = 0;
        }
        write_results_page(project, run.state, key, pages);
    }
}

}  // namespace kestran
