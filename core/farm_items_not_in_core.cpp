#include "farm_items_not_in_core.h"

#include <QHash>
#include <optional>

#include "component_levels.h"
#include "core_table_keys.h"
#include "number_text.h"

namespace kestran {
namespace {

QSet<long long> ids_in(Database& core, const Select& select, const QString& field) {
    QSet<long long> ids;
    for (Recordset rs = core.OpenRecordset(select); !rs.Eof(); rs.MoveNext())
        if (!rs.is_null(field)) ids.insert(rs.whole(field));
    return ids;
}

QSet<long long> ids_in(Database& core, const QString& table, const QString& field) {
    return ids_in(core, core_rows(table), field);
}

// A kind of item code: its letter and the word naming what its ID stands for.
struct CodeKind {
    char letter;
    const char* word;
};

const CodeKind kKinds[] = {
    {'E', "enterprise"}, {'C', "component"}, {'S', "component"}, {'M', "modifier"}, {'N', "class"},
};

// The components the core holds at the level of `letter` (C first, S second), by their place in
// its structure as the wizard's trees place them.
QSet<long long> components_at_level(Database& core, char letter) {
    const ComponentLevels levels = component_levels(core);
    return core_component_ids(core).intersect(letter == 'C' ? levels.first_level
                                                            : levels.second_level);
}

QSet<long long> held_ids(Database& core, char letter) {
    switch (letter) {
        case 'E':
            return ids_in(core,
                          Select(QStringLiteral("Typology"))
                              .where(Condition::eq(QStringLiteral("Level"),
                                                   QStringLiteral("Enterprise (EID)"))),
                          QStringLiteral("Level ID"));
        case 'C':
        case 'S':
            return components_at_level(core, letter);
        case 'M':
            return ids_in(core, QStringLiteral("Modifiers"), QStringLiteral("Modifier ID"));
        default:
            return ids_in(core, QStringLiteral("Modifier Classes"), QStringLiteral("Class ID"));
    }
}

// What the letter of a component code says of its component's level.
const char* level_word(char letter) {
    return letter == 'C' ? "first-level component" : "sub-component";
}

const CodeKind* kind_of(const QString& code) {
    if (code.isEmpty()) return nullptr;
    for (const CodeKind& k : kKinds)
        if (code.at(0) == QLatin1Char(k.letter)) return &k;
    return nullptr;
}

// The ID of a code written as the program writes it; nothing for any other spelling.
std::optional<long long> written_id(const QString& code) {
    bool whole = false;
    const QString digits = code.mid(1);
    const long long id = digits.toLongLong(&whole);
    if (!whole || id < 0 || digits != QString::number(id)) return std::nullopt;
    return id;
}

}  // namespace

QSet<long long> core_component_ids(Database& core) {
    return ids_in(core, QStringLiteral("Components"), QStringLiteral("Component ID"));
}

TickedCodes ticked_codes(const std::vector<QString>& codes, Database& core) {
    TickedCodes ticked;
    QSet<QString> noted;
    const auto note = [&](const QString& text) {
        if (!noted.contains(text)) ticked.not_used << text;
        noted.insert(text);
    };
    // A component is ticked under the letter of its level: the wizard's trees show a first-level
    // component only under C and a sub-component only under S, and runs calculate the S codes,
    // so a code of the other letter, or of a component the structure places nowhere, would tick
    // nothing and leave its component out unsaid.
    QHash<char, QSet<long long>> held;
    std::optional<QSet<long long>> components;
    for (const QString& code : codes) {
        if (code.trimmed().isEmpty()) {
            note(QStringLiteral("a ticked item has no code; it is not used"));
            continue;
        }
        const CodeKind* kind = kind_of(code);
        const std::optional<long long> id = written_id(code);
        if (!kind || !id) {
            note(QStringLiteral("the ticked item code \"%1\" is not written as the program "
                                "writes its codes (a capital E, C, S, M or N and the ID in "
                                "digits, without blank, sign or leading zero); it is not used")
                     .arg(code));
            continue;
        }
        const char letter = kind->letter;
        if (!held.contains(letter)) held.insert(letter, held_ids(core, letter));
        if (held[letter].contains(*id)) {
            ticked.used.push_back(code);
            continue;
        }
        if (letter == 'C' || letter == 'S') {
            const char other = letter == 'C' ? 'S' : 'C';
            if (!held.contains(other)) held.insert(other, held_ids(core, other));
            if (held[other].contains(*id)) {
                note(QStringLiteral("the ticked code \"%1\" is a %2 code, but component %3 of the "
                                    "core database is a %4 (\"%5%3\"); it is not used")
                         .arg(code, QLatin1String(level_word(letter)), QString::number(*id),
                              QLatin1String(level_word(other)), QChar::fromLatin1(other)));
                continue;
            }
            if (!components) components = core_component_ids(core);
            if (components->contains(*id)) {
                note(QStringLiteral("the ticked code \"%1\" is a %2 code, but the core "
                                    "database's structure lists component %3 under no %4; it is "
                                    "not used")
                         .arg(code, QLatin1String(level_word(letter)), QString::number(*id),
                              letter == 'C' ? QStringLiteral("enterprise")
                                            : QStringLiteral("component")));
                continue;
            }
        }
        note(QStringLiteral("the ticked %1 code \"%2\" names no %3 of the core database; it is "
                            "not used")
                 .arg(QLatin1String(kind->word), code, QLatin1String(kind->word)));
    }
    return ticked;
}

void leave_out_sub_components_off_the_trees(TickedCodes& ticked, Database& core) {
    QSet<long long> enterprises, components, offered;
    for (const QString& code : ticked.used)
        if (code.startsWith(u'E')) enterprises.insert(code.mid(1).toLongLong());
    for (Recordset rs = core.OpenRecordset(core_rows(QStringLiteral("Enterprise Stucture")));
         !rs.Eof(); rs.MoveNext())
        if (enterprises.contains(rs.whole(QStringLiteral("Parent ID"))))
            components.insert(rs.whole(QStringLiteral("Child ID")));
    for (Recordset rs = core.OpenRecordset(core_rows(QStringLiteral("Component Structure")));
         !rs.Eof(); rs.MoveNext())
        if (components.contains(rs.whole(QStringLiteral("Parent ID"))))
            offered.insert(rs.whole(QStringLiteral("Child ID")));
    QStringList off_the_trees;
    std::erase_if(ticked.used, [&](const QString& code) {
        if (!code.startsWith(u'S') || offered.contains(code.mid(1).toLongLong())) return false;
        off_the_trees << QStringLiteral("\"%1\"").arg(code);
        return true;
    });
    if (off_the_trees.isEmpty()) return;
    ticked.not_used
        << (off_the_trees.size() == 1
                ? QStringLiteral("the ticked sub-component code %1 lies under no component of "
                                 "the ticked enterprises, so the wizard does not offer it; it is "
                                 "not used")
                : QStringLiteral("the ticked sub-component codes %1 lie under no component of "
                                 "the ticked enterprises, so the wizard does not offer them; "
                                 "they are not used"))
               .arg(off_the_trees.join(QStringLiteral(", ")));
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
