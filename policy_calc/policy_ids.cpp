#include "policy_ids.h"

#include <algorithm>

namespace kestran {

std::optional<long long> id_in_range(const QString& text, long long max) {
    bool ok = false;
    const long long id = text.trimmed().toLongLong(&ok);
    if (!ok || id < 0 || id > max) return std::nullopt;
    return id;
}

std::vector<long long> classes_of_dash_list(const QString& text, QStringList* refused) {
    std::vector<long long> ids;
    QString inner = text.trimmed();
    if (inner.startsWith(QLatin1Char('-'))) inner.remove(0, 1);
    if (inner.endsWith(QLatin1Char('-'))) inner.chop(1);
    if (inner.isEmpty()) return ids;
    for (const QString& piece : inner.split(QLatin1Char('-'))) {
        const std::optional<long long> id = id_in_range(piece, kMaxComponentOrClassId);
        if (!id) {
            if (refused) refused->append(piece);
            continue;
        }
        if (std::find(ids.begin(), ids.end(), *id) == ids.end()) ids.push_back(*id);
    }
    return ids;
}

}  // namespace kestran
