#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "case_blind_names.h"
#include "qt_print.h"

namespace kestran::test {

// Names whose first letters carry an accent or a stroke, among names of plain letters, in the
// order a table stores them: neither alphabetical nor the order of their characters' codes,
// which puts "ähnlich", "Écart" and "Ørsted" after "zebra".
inline const QStringList& alphabetical_names_as_stored() {
    static const QStringList names{QStringLiteral("zebra"), QStringLiteral("ähnlich"),
                                   QStringLiteral("Écart"), QStringLiteral("Ørsted"),
                                   QStringLiteral("Alpha")};
    return names;
}

// The same names in the one alphabetical order of every sorted list: a letter with an accent or
// a stroke counts as its base letter, so "ähnlich" comes before "Alpha" as "ahnlich" would.
inline const QStringList& alphabetical_names_in_order() {
    static const QStringList names{QStringLiteral("ähnlich"), QStringLiteral("Alpha"),
                                   QStringLiteral("Écart"), QStringLiteral("Ørsted"),
                                   QStringLiteral("zebra")};
    return names;
}

// The names of `alphabetical_names_as_stored` that `entries` hold, in the entries' order: an
// entry holds a name when it is the name, or ends in ": " and the name ("Level: name").
inline QStringList alphabetical_names_in(const QStringList& entries) {
    QStringList found;
    for (const QString& entry : entries)
        for (const QString& name : alphabetical_names_as_stored())
            if (entry == name || entry.endsWith(QStringLiteral(": ") + name)) found << name;
    return found;
}

// Under every locale of `kCaseLocales`, `open` shows a window whose lists were filled from a
// store holding the names of `alphabetical_names_as_stored`, and gives each list by its name with
// the texts of its entries as shown: every list holds the names once each, in alphabetical order.
using ShownLists = std::vector<std::pair<const char*, QStringList>>;
inline void expect_alphabetical_lists(const std::function<ShownLists()>& open) {
    for (const char* locale : kCaseLocales) {
        const UserCLocale user(locale);
        for (const auto& [list, entries] : open()) {
            SCOPED_TRACE(testing::Message() << locale << ", " << list);
            EXPECT_EQ(alphabetical_names_in(entries), alphabetical_names_in_order())
                << entries.join(QStringLiteral(" | ")).toStdString();
        }
    }
}

}  // namespace kestran::test
