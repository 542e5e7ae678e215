#include "scenario_fit_notes.h"

#include <algorithm>

#include "data_values.h"
#include "farm_items_not_in_core.h"
#include "one_field_lookups.h"
#include "pass_inputs.h"
#include "policy_project.h"
#include "run_core_data.h"
#include "saved_farm_form.h"

namespace kestran {
namespace {

const QString kScenarioNames[] = {QStringLiteral("Baseline scenario: "),
                                  QStringLiteral("Future scenario: ")};

int typed_values_in(const Grid& data, int col) {
    int typed = 0;
    QString buffer;
    for (int r = 1; r < data.Rows(); ++r)
        if (!data.TextView(r, col, buffer).isEmpty() && !is_untyped_zero(data, r, col)) ++typed;
    return typed;
}

// The components of the core whose calculations read `item`; in a scenario of the earlier
// treated-urea form the mineral N column feeds urea N, as the calculation takes it.
std::vector<long long> readers_of(RunCoreData& core, std::size_t item, bool older_urea_form) {
    std::vector<long long> readers = core.data_comp_calcs_components(static_cast<long long>(item));
    if (older_urea_form && item == static_cast<std::size_t>(kMineralNItem))
        for (long long urea : core.data_comp_calcs_components(kUreaNItem)) readers.push_back(urea);
    return readers;
}

}  // namespace

QStringList listed_components_left_out(const PolicyProject& project, RunCoreData& core,
                                      const CoreLookupTables& tables) {
    QStringList notes;
    struct Pass {
        std::vector<DataColumn> columns;
        std::vector<PassComponent> components;
        bool older_urea_form;
        bool ticks(long long component) const {
            return std::any_of(components.begin(), components.end(),
                               [component](const PassComponent& taking_part) {
                                   return taking_part.id == component;
                               });
        }
    };
    const Pass passes[] = {
        {pass_columns(project, 1),
         pass_components(project, project.CompGridID, project.older_urea_form[0]),
         project.older_urea_form[0]},
        {pass_columns(project, 2),
         pass_components(project, project.CompGridID_Future, project.older_urea_form[1]),
         project.older_urea_form[1]}};
    const auto scenarios_prefix = [](const std::vector<int>& scenarios) {
        return scenarios.size() == 2 ? QStringLiteral("Both scenarios: ")
                                     : kScenarioNames[scenarios.front()];
    };
    // The listed components, each with the scenarios a note has named it for.
    std::vector<std::pair<long long, std::vector<int>>> named;
    for (int i = 0; i < project.List5.ListCount(); ++i) {
        const long long id = project.List5.ItemData(i);
        if (std::none_of(named.begin(), named.end(), [id](const auto& n) { return n.first == id; }))
            named.push_back({id, {}});
    }
    const auto note_named = [&](long long component, const std::vector<int>& scenarios) {
        for (auto& [id, for_scenarios] : named)
            if (id == component)
                for_scenarios.insert(for_scenarios.end(), scenarios.begin(), scenarios.end());
    };

    // Values typed for a listed component a scenario does not tick, which no component it ticks
    // reads either: the note says which values the figures do not use.
    const Grid& data = project.FixedModsData;
    for (int c = 0; data.Rows() >= 2 && c < data.Cols(); ++c) {
        std::vector<int> feeding;
        std::vector<long long> readers;
        bool read = false;
        for (int p = 0; p < 2; ++p) {
            const auto column = std::find_if(passes[p].columns.begin(), passes[p].columns.end(),
                                             [c](const DataColumn& d) { return d.col == c; });
            if (column == passes[p].columns.end()) continue;
            feeding.push_back(p);
            // A ticked code the run does not use is named already, and with it what the totals
            // leave out.
            read = read || !project.scenario_items_not_in_core[static_cast<std::size_t>(p)].isEmpty();
            for (long long reader : readers_of(core, column->item, passes[p].older_urea_form)) {
                readers.push_back(reader);
                read = read || passes[p].ticks(reader);
            }
        }
        if (feeding.empty() || readers.empty() || read) continue;
        const int typed = typed_values_in(data, c);
        if (typed == 0) continue;
        // The column was built for a component the project lists; one that lists none of its
        // readers (a component the core lacks) has that named already.
        const auto listed = std::find_if(readers.begin(), readers.end(), [&](long long reader) {
            return in_list5(project, reader);
        });
        if (listed == readers.end()) continue;
        note_named(*listed, feeding);
        const bool both = feeding.size() == 2;
        notes << scenarios_prefix(feeding) +
                     QStringLiteral("%1 \"%2\", which reads the %3 typed in the data grid's "
                                    "column %4 (\"%5\"), and no component %6 reads them, so "
                                    "they are not used")
                         .arg(both ? QStringLiteral("neither ticks")
                                   : QStringLiteral("it does not tick"),
                              get_component_name(tables, *listed).left(60),
                              typed == 1 ? QStringLiteral("1 value")
                                         : QStringLiteral("%1 values").arg(typed),
                              QString::number(c + 1), data.TextMatrix(0, c).left(60),
                              both ? QStringLiteral("they tick") : QStringLiteral("it ticks"));
    }

    // Every other listed component the baseline does not tick, whatever the data grid holds for
    // it: the project calculates a component its baseline lacks, so the baseline's figures miss
    // its share (and the future's too, when it lacks it as well). A component the future alone
    // has given up is the change the project measures: it is calculated in the baseline pass
    // only, and nothing of it is missing. One the core lacks, and a scenario that ticks codes
    // the run does not use, are named so already.
    const QSet<long long> in_core = core_component_ids(core.database());
    for (const auto& [id, already] : named) {
        if (!in_core.contains(id) || passes[0].ticks(id)) continue;
        std::vector<int> left_out;
        for (int p = 0; p < 2; ++p)
            if (!passes[p].ticks(id) &&
                project.scenario_items_not_in_core[static_cast<std::size_t>(p)].isEmpty() &&
                std::find(already.begin(), already.end(), p) == already.end())
                left_out.push_back(p);
        if (left_out.empty() || left_out.front() != 0) continue;
        notes << scenarios_prefix(left_out) +
                     (left_out.size() == 2
                          ? QStringLiteral("neither ticks \"%1\", which the project lists, so "
                                           "their totals leave it out")
                          : QStringLiteral("it does not tick \"%1\", which the project lists, "
                                           "so its totals leave it out"))
                         .arg(get_component_name(tables, id).left(60));
    }
    return notes;
}

QStringList numbers_future_other_classes(const PolicyProject& project,
                                         const CoreLookupTables& tables) {
    QStringList notes;
    if (!project.is_numbers()) return notes;
    const std::vector<PassComponent> baseline =
        pass_components(project, project.CompGridID, project.older_urea_form[0]);
    const std::vector<PassComponent> future =
        pass_components(project, project.CompGridID_Future, project.older_urea_form[1]);
    for (const PassComponent& in_future : future) {
        const auto in_baseline =
            std::find_if(baseline.begin(), baseline.end(),
                         [&](const PassComponent& b) { return b.id == in_future.id; });
        if (in_baseline == baseline.end()) continue;
        for (long long chosen : in_future.classes) {
            const std::vector<long long>& before = in_baseline->classes;
            if (std::find(before.begin(), before.end(), chosen) != before.end()) continue;
            const long long modifier = get_class_modifier_id(tables, chosen);
            const auto replaced = std::find_if(before.begin(), before.end(), [&](long long c) {
                return get_class_modifier_id(tables, c) == modifier;
            });
            notes << kScenarioNames[1] +
                         QStringLiteral("the project changes numbers only, yet the future "
                                        "chooses \"%1\" of \"%2\" for \"%3\", where the baseline "
                                        "chooses %4, so the future's figures are those of "
                                        "another practice as well")
                             .arg(get_class_name(tables, chosen).left(60),
                                  get_modifier_name(tables, modifier).left(60),
                                  get_component_name(tables, in_future.id).left(60),
                                  replaced == before.end()
                                      ? QStringLiteral("no class of it")
                                      : QStringLiteral("\"%1\"").arg(
                                            get_class_name(tables, *replaced).left(60)));
            break;
        }
    }
    return notes;
}

}  // namespace kestran
