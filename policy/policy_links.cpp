/*
 * Sorts a link target from the policy pages into a command or a plain navigation. Any target
 * beginning "http" loads as a page. Otherwise its last three letters, compared in any case, pick
 * the command; an unmatched target also navigates.
 */
#include "policy_links.h"

#include <array>

namespace kestran {

PolicyLink classify_policy_link(const QString& url) {
    if (url.startsWith(QLatin1String("http"), Qt::CaseSensitive)) return PolicyLink::Navigate;
    static constexpr std::array<std::pair<const char*, PolicyLink>, 8> kCommands{{
        {"xx1", PolicyLink::OpenProject},
        {"xx2", PolicyLink::NewProject},
        {"xx3", PolicyLink::Notes},
        {"xx4", PolicyLink::Data},
        {"xx5", PolicyLink::Results},
        {"xx6", PolicyLink::Policy},
        {"xx7", PolicyLink::NextRows},
        {"xx8", PolicyLink::PreviousRows},
    }};
    // right(3) returns the whole string when it is shorter, so "xx7" and "function.XX7" both give
    // NextRows.
    const QString suffix = url.right(3);
    for (const auto& [text, link] : kCommands)
        if (suffix.compare(QLatin1String(text), Qt::CaseInsensitive) == 0) return link;
    return PolicyLink::Navigate;
}

}  // namespace kestran
