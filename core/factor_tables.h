#pragma once

#include <QStringList>

namespace kestran {

// The five factor tables of the core database, in the order of their table codes 1 to 5.
inline const QStringList& factor_table_names() {
    static const QStringList names{QStringLiteral("Emissions"), QStringLiteral("Sequestration"),
                                   QStringLiteral("Economic"), QStringLiteral("Other impacts"),
                                   QStringLiteral("Energy")};
    return names;
}

}  // namespace kestran
