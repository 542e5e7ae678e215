#include "pass_inputs.h"

#include "policy_ids.h"
#include "policy_project.h"
#include "saved_farm_form.h"

namespace kestran {

std::vector<DataColumn> pass_columns(const PolicyProject& project, int pass) {
    std::vector<DataColumn> columns;
    const Grid& ids = project.FixedModsDataID;
    const bool split = project.project_type == u"2" || project.project_type == u"3";
    const QChar letter = pass == 1 ? QLatin1Char('B') : QLatin1Char('F');
    for (int c = 0; c < ids.Cols(); ++c) {
        QString id = ids.TextMatrix(0, c);
        if (id.isEmpty()) continue;
        if (split) {
            if (!id.startsWith(letter)) continue;
            id.remove(0, 1);
        }
        if (const std::optional<long long> item = id_in_range(id, kMaxDataItemId))
            columns.push_back({c, static_cast<std::size_t>(*item)});
    }
    return columns;
}

bool in_list5(const PolicyProject& project, long long component) {
    for (int i = 0; i < project.List5.ListCount(); ++i)
        if (project.List5.ItemData(i) == component) return true;
    return false;
}

namespace {

bool takes_part(const PolicyProject& project, long long component, bool older_urea_form) {
    if (in_list5(project, component)) return true;
    if (!older_urea_form) return false;
    for (const UreaComponentBeside& pair : kUreaComponentsBeside)
        if (pair.urea_n == component && in_list5(project, pair.mineral_n)) return true;
    return false;
}

}  // namespace

std::vector<PassComponent> pass_components(const PolicyProject& project, const Grid& components,
                                           bool older_urea_form) {
    std::vector<PassComponent> taking_part;
    std::vector<bool> taken(kMaxComponentOrClassId + 1);
    for (int r = 1; r < components.Rows(); ++r) {
        const std::optional<long long> id =
            id_in_range(components.TextMatrix(r, 0), kMaxComponentOrClassId);
        if (!id || taken[static_cast<std::size_t>(*id)] ||
            !takes_part(project, *id, older_urea_form))
            continue;
        taken[static_cast<std::size_t>(*id)] = true;
        taking_part.push_back({*id, classes_of_dash_list(components.TextMatrix(r, 1))});
    }
    return taking_part;
}

}  // namespace kestran
