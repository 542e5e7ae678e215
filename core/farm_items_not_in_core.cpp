#include "farm_items_not_in_core.h"

#include <optional>

#include "number_text.h"

namespace kestran {
namespace {

QSet<long long> ids_in(Database& core, const QString& table, const QString& field) {
    QSet<long long> ids;
    for (Recordset rs = core.OpenRecordset(Select(table)); !rs.Eof(); rs.MoveNext())
        if (!rs.is_null(field)) ids.insert(rs.whole(field));
    return ids;
}

}  // namespace

QSet<long long> core_component_ids(Database& core) {
    return ids_in(core, QStringLiteral("Components"), QStringLiteral("Component ID"));
}

QStringList item_codes_not_in_core(const std::vector<QString>& codes, Database& core) {
    QStringList lacking;
    const auto note = [&](const QString& text) {
        if (!lacking.contains(text)) lacking << text;
    };
    std::optional<QSet<long long>> components, classes;
    for (const QString& code : codes) {
        if (code.trimmed().isEmpty()) {
            note(QStringLiteral("a ticked item has no code; it is not used"));
            continue;
        }
        bool whole = false;
        const long long id = code.mid(1).toLongLong(&whole);
        switch (code.at(0).unicode()) {
            case 'C':
            case 'S':
                if (!components) components = core_component_ids(core);
                if (!whole || !components->contains(id))
                    note(QStringLiteral("the ticked component code \"%1\" names no component of "
                                        "the core database; it is not used")
                             .arg(code));
                break;
            case 'N':
                if (!classes)
                    classes = ids_in(core, QStringLiteral("Modifier Classes"),
                                     QStringLiteral("Class ID"));
                if (!whole || !classes->contains(id))
                    note(QStringLiteral("the ticked class code \"%1\" names no class of the core "
                                        "database; it is not used")
                             .arg(code));
                break;
            default:
                break;
        }
    }
    return lacking;
}

QStringList data_items_not_in_core(const std::vector<SavedQuantity>& quantities, Database& core,
                                   QChar decimal_separator) {
    QStringList lacking;
    if (quantities.empty()) return lacking;
    const QSet<long long> items =
        ids_in(core, QStringLiteral("Data Items"), QStringLiteral("Data ID"));
    for (const SavedQuantity& q : quantities)
        if (!items.contains(q.data_id))
            lacking << QStringLiteral(
                           "data item %1 is not in the core database; its quantity (%2) is not "
                           "used")
                           .arg(q.data_id)
                           .arg(format_number(q.value, decimal_separator));
    return lacking;
}

}  // namespace kestran
