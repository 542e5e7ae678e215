#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>

#include "user_c_locale.h"

namespace kestran::test {

// Names whose first letters fold beyond ASCII, and an ASCII one beside them: every filter and
// name check that ignores letter case is tried on these, under each locale of `kCaseLocales`.
inline const QStringList& case_blind_names() {
    static const QStringList names{QStringLiteral("Ähnlich grass"),
                                   QStringLiteral("Écart pasture"),
                                   QStringLiteral("Ørsted barley"), QStringLiteral("Wet diesel")};
    return names;
}

inline constexpr const char* kCaseLocales[] = {"C", "de_DE.UTF-8", "fr_FR.UTF-8"};

// A filter as typed, and the one name of `case_blind_names` it finds (none: it finds none of
// them, since a letter with an accent is another letter, not another case).
struct TypedFilter {
    const char* typed;
    const char* found;
};
inline constexpr TypedFilter kTypedFilters[] = {
    {"ähn", "Ähnlich grass"},  {"ÄHNLICH G", "Ähnlich grass"}, {"ahn", nullptr},
    {"éca", "Écart pasture"},  {"ÉCART", "Écart pasture"},     {"eca", nullptr},
    {"ørs", "Ørsted barley"},  {"ØRSTED", "Ørsted barley"},    {"ors", nullptr},
    {"WET", "Wet diesel"},     {"diESel", "Wet diesel"},
};

// Types every filter of `kTypedFilters` with `type`, under every locale, and expects the texts
// `shown` gives (the entries of the list or tree the filter fills) to hold the name the filter
// finds and none of the other names. An entry holds a name when the name stands in its text.
inline void expect_case_blind_filter(const std::function<void(const QString&)>& type,
                                     const std::function<QStringList()>& shown) {
    for (const char* locale : kCaseLocales) {
        const UserCLocale user(locale);
        for (const TypedFilter& filter : kTypedFilters) {
            SCOPED_TRACE(testing::Message() << locale << ", typed \"" << filter.typed << '"');
            type(QString::fromUtf8(filter.typed));
            const QStringList entries = shown();
            for (const QString& name : case_blind_names()) {
                const bool listed = std::any_of(entries.begin(), entries.end(),
                                                [&](const QString& e) { return e.contains(name); });
                EXPECT_EQ(listed, filter.found && name == QString::fromUtf8(filter.found))
                    << name.toStdString();
            }
        }
    }
}

// A new name as typed beside the names of `case_blind_names`, and whether the name check takes
// it for one of them.
struct TypedName {
    const char* typed;
    bool taken;
};
inline constexpr TypedName kTypedNames[] = {
    {"ÄHNLICH GRASS", true},  {"ähnlich Grass", true},  {"Ahnlich grass", false},
    {"éCART PASTURE", true},  {"ÉCART pasture", true},  {"Ecart pasture", false},
    {"øRSTED BARLEY", true},  {"ØRSTED barley", true},  {"Orsted barley", false},
    {"WET DIESEL", true},     {"wet diesel", true},
};

// Under every locale, `start` makes a fresh store holding the names of `case_blind_names` and
// gives the check: it types a new name through the window and answers whether the name was
// refused as taken. Each name of `kTypedNames` is tried on a store of its own.
inline void expect_case_blind_name_check(
    const std::function<std::function<bool(const QString&)>()>& start) {
    for (const char* locale : kCaseLocales) {
        const UserCLocale user(locale);
        for (const TypedName& name : kTypedNames) {
            SCOPED_TRACE(testing::Message() << locale << ", typed \"" << name.typed << '"');
            EXPECT_EQ(start()(QString::fromUtf8(name.typed)), name.taken);
        }
    }
}

}  // namespace kestran::test
