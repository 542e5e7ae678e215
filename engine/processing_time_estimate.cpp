#include "processing_time_estimate.h"

#include <algorithm>
#include <vector>

#include "assessment_run.h"
#include "core_table_keys.h"
#include "number_text.h"
#include "record_values.h"
#include "run_core_data.h"
#include "text_routines.h"

namespace kestran {
namespace {

const char* const kFactorTables[] = {"Emissions", "Sequestration", "Other impacts"};

// The figures of the estimate are shown as 16-bit whole numbers; one beyond them leaves the
// time unknown.
bool fits_display(double figure) { return figure >= -32768 && figure <= 32767; }

QString time_estimate(double seconds_per_calc, double calcs) {
    const QString lead = QStringLiteral(" Estimated processing time: ");
    if (seconds_per_calc == 0) return lead + QStringLiteral("unknown (first time run)");
    const QString unknown = lead + QStringLiteral("unknown");
    const double t = seconds_per_calc * calcs;
    if (t < 60) {
        double s = round_half_even(t, 0);
        if (s == 0) s = 1;
        if (!fits_display(s)) return unknown;
        const int seconds = static_cast<int>(s);
        return lead + QString::number(seconds) +
               (seconds == 1 ? QStringLiteral(" second") : QStringLiteral(" seconds"));
    }
    const double m = round_half_even(t / 60, 0);
    if (!fits_display(m) || !fits_display(m + 1)) return unknown;
    const int minutes = static_cast<int>(m);
    return lead + QString::number(minutes) + QStringLiteral(" to ") + QString::number(minutes + 1) +
           QStringLiteral(" minutes");
}

// The ticked components of the step-5 list, each once.
void list_ticked_components(ListViewModel& components, ListModel& List9) {
    List9.Clear();
    std::vector<float> seen;
    for (int i = 1; i <= components.Count(); ++i) {
        const ListViewModel::Item& item = components.ListItems(i);
        if (!item.Checked || item.ListSubItems.size() < 5) continue;
        const QString& id_text = item.ListSubItems[4];
        const float id = static_cast<float>(loose_id(id_text));
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
        seen.push_back(id);
        List9.AddItem(id_text);
    }
}

// The trials a component would get per factor table: the product, over the selected modifiers
// linked to it, of how many of the modifier's classes occur in that table for it. A modifier
// with no such class leaves the product alone.
double trials_of_component(RunCoreData& core, const ListModel& modifiers, long long component,
                           const QString& table) {
    double product = 0;
    for (int i = 0; i < modifiers.ListCount(); ++i) {
        if (!modifiers.Selected(i)) continue;
        const long long modifier = modifiers.ItemData(i);
        if (!core.comp_mod_exists(component, modifier)) continue;
        const std::vector<long long>& classes = core.modifier_class_ids(modifier);
        const auto k = std::count_if(classes.begin(), classes.end(), [&](long long class_id) {
            return core.class_comp_tab_exists(component, class_id, table);
        });
        if (k != 0)
            product = product == 0 ? static_cast<double>(k) : product * static_cast<double>(k);
    }
    return product;
}

}  // namespace

void estimate_mitigation_calcs(AssessmentRun& run) {
    const BusyPointer busy(&run.progress);
    ListModel& List9 = run.ctx.components.List9;
    list_ticked_components(run.wizard.ListView1(), List9);

    RunCoreData core(run.state.core_db_path);
    refuse_differing_core_rows(core.database());
    const ListModel& modifiers = run.wizard.List5();
    double calcs = 0;
    for (const char* table_name : kFactorTables) {
        const QString table = QString::fromLatin1(table_name);
        const bool first_table = table_name == kFactorTables[0];
        for (int c = 0; c < List9.ListCount(); ++c) {
            if (first_table) run.progress.let_events_run();
            calcs += trials_of_component(core, modifiers, loose_id(List9.List(c)), table);
        }
    }

    const QString caption = format_number(calcs, run.state.decimal_char()) +
                            QStringLiteral(" potential mitigation calculations. ") +
                            time_estimate(run.state.seconds_per_calc, calcs);
    run.progress.set_caption(QStringLiteral("Label10"), caption);
    QString lines = caption;
    run.progress.set_caption(QStringLiteral("Label5"),
                             replace_text(lines, QStringLiteral(". "), QStringLiteral("\n")));
}

}  // namespace kestran
