#include "get_data2.h"

#include <algorithm>
#include <vector>

#include "assessment_run.h"
#include "core_table_keys.h"
#include "factor_lookup.h"
#include "number_text.h"
#include "run_core_data.h"
#include "select.h"
#include "text_routines.h"

namespace kestran {
namespace {

// Whether a ticked class node of the modifier tree has the class ID.
bool class_ticked(const TreeModel& TreeView3, long long class_id) {
    for (int i = 1; i <= TreeView3.Count(); ++i) {
        const TreeModel::Node& node = TreeView3.node(i);
        if (node.Checked && get_dash_part(node.Key, 1).startsWith(QLatin1Char('N')) &&
            parse_number(get_dash_part(node.Key, 2)) == static_cast<double>(class_id))
            return true;
    }
    return false;
}

}  // namespace

FactorLookup get_data2(AssessmentRun& run, const QString& table, long long component_id,
                       const QString& field, long long mod_class, long long impact_category,
                       ListModel& class_list) {
    class_list.Clear();
    std::vector<long long> classes;
    const Select query = core_rows(QStringLiteral("Class-Comp-Tab"))
                             .where(Condition::eq(QStringLiteral("Comp ID"), component_id))
                             .and_(Condition::eq(QStringLiteral("Table"), table));
    for (Recordset rs = run.core->database().OpenRecordset(query); !rs.Eof(); rs.MoveNext()) {
        const long long class_id = rs.whole(QStringLiteral("Class ID"));
        if (!class_ticked(run.wizard.TreeView3(), class_id)) continue;
        class_list.AddItem(QString::number(class_id));
        classes.push_back(class_id);
    }
    std::stable_sort(classes.begin(), classes.end());
    QString key;
    if (!classes.empty()) {
        key = QStringLiteral("-");
        for (long long id : classes) key += QString::number(id) + QLatin1Char('-');
    }
    FactorLookup found =
        get_data3(run, table, component_id, field, mod_class, impact_category, key);
    if (!found.modifiers) found.modifiers = QString();
    return found;
}

}  // namespace kestran
